/*
 * Builds linked GL programs from pairs of GLSL sources and holds the renderer's sources as string
 * constants. buildProgram inserts the defines into both stages, asks the program cache for the
 * resulting texts and, on a miss, compiles both, links them and offers the program back to the
 * cache. The defines are what turn one source into several variants, through the #if blocks inside
 * the strings. Failures come back as 0 with a message in the caller's string, and the GL objects
 * made up to that point are deleted first. One pair of counters is shared by all calls.
 */
#include "engine/render/shader_program.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/render/program_cache.h"

namespace rm {

namespace {

// Splices the defines in behind the first line break, so "#define LIT 1\n" lands between the
// #version line and the first declaration. The defines must end in a line break of their own: the
// rest of the source follows directly, and without it the next source line would become part of
// the last define. Empty defines give the source back unchanged if it has a line break.
std::string withDefines(const char* source, const std::string& defines) {
    std::string s = source;
    // Sources start with their #version line, which must stay first.
    size_t eol = s.find('\n');
    // A source that is one single line has no break to insert behind, so one is added; otherwise
    // the defines would run on from that line's text.
    if (eol == std::string::npos) return s + "\n" + defines;
    // The + 1 keeps the line break with the first half. For "#version 300 es\n" eol is 15, so 16
    // characters go before the defines.
    return s.substr(0, eol + 1) + defines + s.substr(eol + 1);
}

// Reads the log of a shader or a program. GL has separate queries for the two, so `program` must
// match the kind of object passed; with the wrong one the query only raises a GL error, length
// stays 0 and the log reads as empty.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating null and is 0 when there is no log. The buffer therefore
    // has at least one zero byte, so that length 0 still yields a valid empty C string below.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Converted as a C string, which ends at the first null, so the terminator counted in length
    // does not end up inside the message.
    return text.data();
}

// Compiles one stage. The caller owns the returned shader and has to delete it; on failure the
// shader is already gone, the result is 0 and `error` holds the stage and the driver's log. On
// success `error` is not touched.
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it has to be read before the delete below.
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Starts at zero and is not reset here, so it covers the whole run, whichever GL context the
// builds were for.
ProgramBuildCounts counts;

}  // namespace

// The caller owns the returned program. Success leaves `error` as it was, so test the result and
// not the string. A failure is not remembered here: calling again with the same sources repeats
// the whole attempt.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines,
                      std::string& error) {
    // The cache gets the texts with the defines already in them, in load and store alike, so the
    // LIT variant of a shader and its plain one reach it as different sources.
    const std::string vertex = withDefines(vertexSource, defines), fragment = withDefines(fragmentSource, defines);
    ProgramCache& cache = ProgramCache::instance();
    // A hit returns before any shader object is made, and its link status is not queried here: a
    // non-zero result from the cache counts as ready to use.
    if (GLuint program = cache.load(vertex, fragment)) {
        ++counts.loaded;
        return program;
    }
    // Counted before the attempt, so a call whose fragment shader fails still adds 1 to compiled
    // and nothing to loaded.
    ++counts.compiled;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    // The fragment stage is not tried after this, so `error` describes the first stage that failed
    // even if both would.
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // The vertex shader is not attached to a program yet, so nothing else would free it.
        // compile has already deleted the failed fragment shader.
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    // Asked once and kept, so that the hint and the store below agree. The hint only takes effect
    // at the next link, so it has to be set before glLinkProgram, while storing has to wait until
    // the link has succeeded.
    const bool keep = cache.active();
    if (keep) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it together with the program. Doing
    // this before the link status is read covers the success and the failure path at once.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // As with shaders, the log goes away with the object, so it is copied out before the
        // delete.
        error = "program does not link: " + infoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    // Reached only after a successful link, so a failed program is not offered to the cache.
    if (keep) cache.store(program, vertex, fragment);
    return program;
}

// Returns a reference to the live counters: later builds change what it shows. To measure one
// stretch of work, copy the struct first and subtract.
const ProgramBuildCounts& programBuildCounts() { return counts; }

namespace shaders {

// Lighting and fog are per vertex and the fragment stage only passes the colour on: the game's
// meshes are low-poly, and on phones and software rasterisers the pixels are what costs.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Per instance: copies of one mesh go in one draw call.
layout(location = 3) in mat4 aModel;         // model to world
layout(location = 7) in mat3 aNormalMatrix;  // model to world, for normals
layout(location = 10) in vec4 aBaseColor;
layout(location = 11) in vec3 aEmissive;
uniform mat4 uViewProj;
uniform vec3 uLightDir;    // the way the light travels, unit length
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uFog;         // start, end, on (1) or off (0); distances along the view axis
uniform vec3 uFogColor;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0));
    vec4 base = aBaseColor * aColor;
#ifdef LIT
    vec3 n = normalize(aNormalMatrix * aNormal);
    float facing = dot(n, -uLightDir);
#ifdef DOUBLE_SIDED
    facing = abs(facing);  // back faces take the light of their own side
#endif
    vec3 color = base.rgb * (uAmbient + uLightColor * max(facing, 0.0)) + aEmissive;
#else
    vec3 color = base.rgb + aEmissive;
#endif
    // A perspective clip w is the distance along the view axis.
    float fog = uFog.z * clamp((gl_Position.w - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    vColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// The colour arrives already lit and fogged, so LIT and DOUBLE_SIDED change nothing in this stage,
// although the defines are inserted here too. vColor must keep the name and type it has in
// kMeshVertex, or the program does not link.
const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The upper half of a dome around the camera, at the far plane: drawn after the opaque surfaces,
// so only the open sky above the horizon is shaded (below it the horizon colour of the clear
// shows). The gradient is per vertex; the rings crowd towards the horizon where it bends most.
const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 aDirection;  // unit, world space
uniform mat4 uViewProjRotation;             // projection times the view's rotation alone
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec3 vColor;
void main() {
    vColor = mix(uHorizon, uTop, sqrt(clamp(aDirection.y, 0.0, 1.0)));
    vec4 clip = uViewProjRotation * vec4(aDirection, 1.0);
    gl_Position = clip.xyww;
}
)";

// vColor is a vec3 here, not the mesh shader's vec4, so this stage pairs with kSkyVertex and
// cannot be swapped with kMeshFragment. Alpha is fixed at 1.
const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Positions are in world space already: no model matrix is applied, so whoever fills the vertices
// places the discs. Interpolated across the blob, vDisc gives the fragment stage its falloff.
// Halfway out, at (0.5, 0), f is 1 - 0.25 = 0.75, so an opacity of 0.4 gives alpha 0.4 * 0.5625 =
// 0.225; at the rim and in the corners f is 0.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aDisc;  // disc coordinates -1..1, opacity
uniform mat4 uViewProj;
out vec3 vDisc;
void main() {
    vDisc = aDisc;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// No discard: pixels outside the disc blend as fully transparent, and depth tests stay early.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
in vec3 vDisc;
out vec4 fragColor;
void main() {
    float f = clamp(1.0 - dot(vDisc.xy, vDisc.xy), 0.0, 1.0);
    fragColor = vec4(0.0, 0.0, 0.0, vDisc.z * f * f);
}
)";

// HUD geometry comes ready in window pixels (engine/render/hud_batch.h): many commands a draw,
// each vertex carrying its command's size, shape values and colour.
const char* const kHudVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // window pixels
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vTexCoord;
flat out vec2 vSize;
flat out vec4 vShape;
flat out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vTexCoord = aTexCoord;
    vSize = aSize;
    vShape = aShape;
    vColor = aColor;
}
)";

// Shapes are signed distances in pixels (negative inside), so edges stay one pixel soft at any
// size or rotation. Icons are drawn in units of half the rect's shorter side, y down. Each shape
// (and each icon) and filling is its own variant (SHAPE_*, ICON, FILLED):
// software rasterisers run every branch of a shader, so one do-everything shader would cost the
// price of all shapes on every pixel.
const char* const kHudFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec2 vTexCoord;
flat in vec2 vSize;
// Corner radius; inner radius of a ring, 0..1 of the outer (below 0 for a full disc); fill
// amount; fill method (1 horizontal, 2 vertical, 3 radial), plus 4 when reversed.
flat in vec4 vShape;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;

#ifdef SHAPE_ROUNDED
float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
#endif
#if defined(SHAPE_TRIANGLE) || defined(SHAPE_ICON)
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
#endif
#ifdef SHAPE_ICON
float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdSegment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float sdStar5(vec2 p, float r, float rf) {  // point up, y up
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float chevronLeft(vec2 q) {
    return min(sdSegment(q, vec2(0.3, -0.6), vec2(-0.3, 0.0)), sdSegment(q, vec2(-0.3, 0.0), vec2(0.3, 0.6))) - 0.14;
}
// ICON is the icon id: each icon is a variant of its own.
float iconDistance(vec2 q) {
#if ICON == 1
    return sdTriangle(q, vec2(-0.55, -0.7), vec2(0.75, 0.0), vec2(-0.55, 0.7));
#elif ICON == 2
    return min(sdBox(q - vec2(-0.35, 0.0), vec2(0.17, 0.7)), sdBox(q - vec2(0.35, 0.0), vec2(0.17, 0.7)));
#elif ICON == 3
    return min(sdSegment(q, vec2(-0.6), vec2(0.6)), sdSegment(q, vec2(-0.6, 0.6), vec2(0.6, -0.6))) - 0.14;
#elif ICON == 4
    return min(sdSegment(q, vec2(-0.7, 0.0), vec2(0.7, 0.0)), sdSegment(q, vec2(0.0, -0.7), vec2(0.0, 0.7))) - 0.14;
#elif ICON == 5
    return sdSegment(q, vec2(-0.7, 0.0), vec2(0.7, 0.0)) - 0.14;
#elif ICON == 6
    return chevronLeft(q);
#elif ICON == 7
    return chevronLeft(vec2(-q.x, q.y));
#elif ICON == 8
    return chevronLeft(vec2(q.y, q.x));
#elif ICON == 9
    return chevronLeft(vec2(-q.y, q.x));
#elif ICON == 10
    return min(sdSegment(q, vec2(-0.6, 0.0), vec2(-0.15, 0.45)), sdSegment(q, vec2(-0.15, 0.45), vec2(0.65, -0.45))) - 0.14;
#elif ICON == 11
    return sdStar5(vec2(q.x, -q.y + 0.08), 0.95, 0.45);
#else
    return min(min(sdBox(q - vec2(0.0, -0.55), vec2(0.75, 0.12)), sdBox(q, vec2(0.75, 0.12))),
               sdBox(q - vec2(0.0, 0.55), vec2(0.75, 0.12)));
#endif
}
#endif

void main() {
    vec2 halfSize = 0.5 * vSize;
    vec2 p = (vUv - 0.5) * vSize;
    float m = max(min(halfSize.x, halfSize.y), 1e-3);
    float coverage = 1.0;
#if defined(SHAPE_ROUNDED)
    float r = clamp(vShape.x, 0.0, m);
    coverage = clamp(0.5 - (sdBox(p, halfSize - r) - r), 0.0, 1.0);
#elif defined(SHAPE_ELLIPSE)
    float len = length(p / max(halfSize, vec2(1e-3)));
    coverage = clamp(0.5 - max(len - 1.0, vShape.y - len) * m, 0.0, 1.0);
#elif defined(SHAPE_TRIANGLE)
    coverage = clamp(0.5 - sdTriangle(p, vec2(0.0, -halfSize.y), vec2(halfSize.x, halfSize.y), vec2(-halfSize.x, halfSize.y)), 0.0, 1.0);
#elif defined(SHAPE_ICON)
    coverage = clamp(0.5 - iconDistance(p / m) * m, 0.0, 1.0);
#endif
#ifdef FILLED
    int method = int(vShape.w + 0.5);
    bool reversed = method >= 4;
    method -= reversed ? 4 : 0;
    float t;
    if (method == 1) {
        t = reversed ? 1.0 - vUv.x : vUv.x;
    } else if (method == 2) {
        t = reversed ? vUv.y : 1.0 - vUv.y;
    } else {
        // Clockwise from twelve o'clock; reversed runs counter-clockwise.
        float a = fract(atan(p.x, -p.y) / 6.28318531 + 1.0);
        t = reversed ? fract(1.0 - a) : a;
    }
    if (t > vShape.z) coverage = 0.0;
#endif
    // Plain shapes sample a white block: a texel costs less than a variant more to build.
    vec4 color = vColor * texture(uTexture, vTexCoord);
    fragColor = vec4(color.rgb, color.a * coverage);
}
)";

}  // namespace shaders

}  // namespace rm
