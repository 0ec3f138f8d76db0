// GL objects of the renderer: programs, fixed vertex arrays, samplers, and mesh uploads.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_parts.h"
#include "engine/render/shader_program.h"

namespace rm {

namespace {

// Clamping first keeps the result within a byte; rounding turns 0.5 into 128 where a plain cast
// would give 127.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The sky dome: unit directions in rings from the horizon up (closer together near the horizon,
// where the gradient bends most), and its triangles.
void skyDome(std::vector<glm::vec3>& directions, std::vector<uint16_t>& indices) {
    // Degrees above the horizon; the last ring, at 90, puts all its points at the zenith, give or
    // take rounding.
    const float elevations[] = {0, 2, 5, 10, 18, 30, 45, 65, 90};
    // Nine rings of 25 directions make 225 vertices, the first direction of each ring being
    // repeated at its end to close the circle. Eight bands of 24 quads give 1152 indices, and the
    // highest index, 224, fits easily in 16 bits.
    const int segments = 24, rings = sizeof elevations / sizeof elevations[0];
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            float e = glm::radians(elevations[r]), a = glm::two_pi<float>() * s / segments;
            directions.push_back({std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)});
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on one ring, d and c the points above them: ring 1, segment 0
            // gives a = 25, b = 26, d = 50, c = 51.
            uint16_t a = static_cast<uint16_t>(r * (segments + 1) + s), b = a + 1;
            uint16_t d = static_cast<uint16_t>(a + segments + 1), c = d + 1;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
}

}  // namespace

// Needs a linked program in id. A uniform that a variant does not use gets location -1, which
// glUniform calls ignore, so the camera pass can set the same list for lit and unlit programs
// alike.
void MeshProgram::locate() {
    viewProj = glGetUniformLocation(id, "uViewProj");
    lightDir = glGetUniformLocation(id, "uLightDir");
    lightColor = glGetUniformLocation(id, "uLightColor");
    ambient = glGetUniformLocation(id, "uAmbient");
    fog = glGetUniformLocation(id, "uFog");
    fogColor = glGetUniformLocation(id, "uFogColor");
}

void HudProgram::locate() {
    screen = glGetUniformLocation(id, "uScreen");
    texture = glGetUniformLocation(id, "uTexture");
}

void Renderer::releaseGpu() {
    sceneBuffer_.release();
    keptPicture_.release();
    // The kept picture was just released, so it must not count as reusable.
    keptPictureValid_ = false;
    if (!gpu_) return;
    // Object names mean something only in the context that made them. In another context the same
    // numbers may belong to unrelated objects, so the record is then dropped without deleting
    // anything.
    if (gpu_->context == currentGlContext()) {
        for (GLuint p : {gpu_->lit.id, gpu_->litTwoSided.id, gpu_->unlit.id, gpu_->sky, gpu_->shadow})
            if (p) glDeleteProgram(p);
        for (const HudProgram& h : gpu_->hud)
            if (h.id) glDeleteProgram(h.id);
        GLuint vaos[] = {gpu_->skyVao, gpu_->hudVao, gpu_->shadowVao};
        glDeleteVertexArrays(3, vaos);
        GLuint buffers[] = {gpu_->skyVbo, gpu_->skyIbo, gpu_->hudVbo, gpu_->hudIbo, gpu_->shadowVbo, gpu_->instanceVbo};
        glDeleteBuffers(6, buffers);
        for (auto& [key, tex] : gpu_->textures) glDeleteTextures(1, &tex.id);
        glDeleteTextures(1, &gpu_->atlasTexture);
        GLuint samplers[] = {gpu_->nearestSampler, gpu_->linearSampler};
        glDeleteSamplers(2, samplers);
    }
    gpu_.reset();
}

// Returns at once while the context is unchanged; otherwise starts a fresh Gpu record and makes
// the objects that need no shaders. The scene programs come separately from ensureScenePrograms,
// which expects this to have succeeded.
bool Renderer::ensureGpu() {
    uint64_t context = currentGlContext();
    if (context == 0) {
        // The flag stops the message from repeating on every call without a context.
        if (!reportedNoContext_) logError("Renderer: no GL context is current; nothing is drawn");
        reportedNoContext_ = true;
        return false;
    }
    if (gpu_ && gpu_->context == context) return true;
    // A different context: the old objects went (or will go) with their own context.
    gpu_ = std::make_unique<Gpu>();
    gpu_->context = context;

    std::vector<glm::vec3> dome;
    std::vector<uint16_t> domeIndices;
    skyDome(dome, domeIndices);
    gpu_->skyIndices = static_cast<GLsizei>(domeIndices.size());
    glGenVertexArrays(1, &gpu_->skyVao);
    glGenBuffers(1, &gpu_->skyVbo);
    glGenBuffers(1, &gpu_->skyIbo);
    glBindVertexArray(gpu_->skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.size() * sizeof(glm::vec3)), dome.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so it has to happen while skyVao
    // is bound. The GL_ARRAY_BUFFER binding is not stored there; glVertexAttribPointer records
    // that buffer for each attribute.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->skyIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(domeIndices.size() * sizeof(uint16_t)),
                 domeIndices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);

    glGenVertexArrays(1, &gpu_->hudVao);
    glGenBuffers(1, &gpu_->hudVbo);
    glGenBuffers(1, &gpu_->hudIbo);
    glBindVertexArray(gpu_->hudVao);
    // The buffers are still empty, which is fine: attribute pointers record a buffer's name and
    // offsets, and the data can follow later.
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->hudVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->hudIbo);
    struct HudAttribute {
        GLint size;
        size_t offset;
    };
    // The position in this list is the attribute location, so the order has to match the HUD
    // vertex shader's inputs.
    const HudAttribute hudAttributes[] = {
        {2, offsetof(HudVertex, position)}, {2, offsetof(HudVertex, uv)},    {2, offsetof(HudVertex, texCoord)},
        {2, offsetof(HudVertex, size)},     {4, offsetof(HudVertex, shape)}, {4, offsetof(HudVertex, color)}};
    for (GLuint a = 0; a < std::size(hudAttributes); ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, hudAttributes[a].size, GL_FLOAT, GL_FALSE, sizeof(HudVertex),
                              reinterpret_cast<void*>(hudAttributes[a].offset));
    }

    glGenVertexArrays(1, &gpu_->shadowVao);
    glGenBuffers(1, &gpu_->shadowVbo);
    glBindVertexArray(gpu_->shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->shadowVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShadowVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShadowVertex),
                          reinterpret_cast<void*>(offsetof(ShadowVertex, disc)));
    // Unbinding keeps later attribute and element buffer calls from changing the shadow vertex
    // array by accident.
    glBindVertexArray(0);
    glGenSamplers(1, &gpu_->nearestSampler);
    glGenSamplers(1, &gpu_->linearSampler);
    // A bound sampler overrides the texture's own filter and wrap settings, so one texture can be
    // read sharp or smooth without being changed.
    for (GLuint sampler : {gpu_->nearestSampler, gpu_->linearSampler}) {
        GLint filter = sampler == gpu_->nearestSampler ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glGenBuffers(1, &gpu_->instanceVbo);
    // The HUD atlas, white block in its corner.
    const std::vector<uint8_t> white(HudAtlas::kWhiteSize * HudAtlas::kWhiteSize * 4, 255);
    glGenTextures(1, &gpu_->atlasTexture);
    glBindTexture(GL_TEXTURE_2D, gpu_->atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Null data only reserves the storage. Texels outside the white block are undefined until
    // something is uploaded there.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, HudAtlas::kSize, HudAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, HudAtlas::kWhiteSize, HudAtlas::kWhiteSize, GL_RGBA, GL_UNSIGNED_BYTE,
                    white.data());
    // Meshes without colours read this constant instead of attribute 2.
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    return true;
}

bool Renderer::ensureScenePrograms() {
    // Made with the first 3D camera, not before: a first screen of panels and text shows sooner.
    Gpu& g = *gpu_;
    // Building is tried once per Gpu record, so a failing shader is not compiled and logged again
    // on each call. The lit program can answer for the whole set because a failure below sets all
    // five ids to zero.
    if (g.sceneProgramsTried) return g.lit.id != 0;
    g.sceneProgramsTried = true;
    std::string error;
    auto build = [&](const char* vs, const char* fs, const char* defines, const char* name) -> GLuint {
        GLuint p = buildProgram(vs, fs, defines, error);
        if (!p) logError(std::string("Renderer: ") + name + " " + error);
        return p;
    };
    // The three mesh programs share one pair of sources and differ only in the defines.
    g.lit.id = build(shaders::kMeshVertex, shaders::kMeshFragment, "#define LIT 1\n", "lit");
    g.litTwoSided.id =
        build(shaders::kMeshVertex, shaders::kMeshFragment, "#define LIT 1\n#define DOUBLE_SIDED 1\n", "lit two-sided");
    g.unlit.id = build(shaders::kMeshVertex, shaders::kMeshFragment, "", "unlit");
    g.sky = build(shaders::kSkyVertex, shaders::kSkyFragment, "", "sky");
    g.shadow = build(shaders::kShadowVertex, shaders::kShadowFragment, "", "shadow");
    // All or nothing: if one program fails, the ones that did build are deleted too, so callers
    // never meet a partial set.
    if (!g.lit.id || !g.litTwoSided.id || !g.unlit.id || !g.sky || !g.shadow) {
        for (GLuint* p : {&g.lit.id, &g.litTwoSided.id, &g.unlit.id, &g.sky, &g.shadow}) {
            if (*p) glDeleteProgram(*p);
            *p = 0;
        }
        return false;
    }
    g.lit.locate();
    g.litTwoSided.locate();
    g.unlit.locate();
    g.skyViewProj = glGetUniformLocation(g.sky, "uViewProjRotation");
    g.skyTop = glGetUniformLocation(g.sky, "uTop");
    g.skyHorizon = glGetUniformLocation(g.sky, "uHorizon");
    g.shadowViewProj = glGetUniformLocation(g.shadow, "uViewProj");
    return true;
}

// Brings the mesh's GPU copy up to date and returns whether it can be drawn. An unchanged mesh in
// the same context costs only the comparison below, and an invalid one is remembered as such until
// its version or the context changes.
bool uploadMesh(Mesh& mesh, uint64_t context, std::unordered_set<const Mesh*>& reported) {
    Mesh::Gpu& g = mesh.gpu();
    if (g.context == context && g.version == mesh.version()) return !g.invalid;
    // Names from another context are forgotten, not deleted. With the same context and a newer
    // version the record stays, and its existing buffers are refilled.
    if (g.context != context) g = Mesh::Gpu{};
    g.context = context;
    // Set before validation, so a bad mesh is not checked again on the next call.
    g.version = mesh.version();
    std::string problem = mesh.validate();
    g.invalid = !problem.empty();
    if (g.invalid) {
        // insert tells whether this mesh is new to the set, so each one is logged once even if
        // later versions fail as well.
        if (reported.insert(&mesh).second) logError("Renderer: mesh not drawn: " + problem);
        return false;
    }
    std::vector<glm::vec3> computed;
    const std::vector<glm::vec3>* normals = &mesh.normals;
    // The pointer avoids copying normals the mesh already has; computed is declared outside the
    // branch so that the generated ones outlive it.
    if (normals->empty()) normals = &(computed = computeSmoothNormals(mesh));
    std::vector<GpuVertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        GpuVertex& v = vertices[i];
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& n = (*normals)[i];
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        glm::vec4 c = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
        v.color[0] = toByte(c.r), v.color[1] = toByte(c.g), v.color[2] = toByte(c.b), v.color[3] = toByte(c.a);
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    g.hasColors = !mesh.colors.empty();
    if (g.hasColors) {
        glEnableVertexAttribArray(2);
        // GL_TRUE maps the bytes back to 0..1 for the shader, so 255 reads as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                              reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    } else {
        // A reused vertex array may still have colours enabled from an earlier version. Turning
        // the attribute off makes the shader read the constant white set in ensureGpu.
        glDisableVertexAttribArray(2);
    }
    // Attributes 3 to 11 advance once per instance; the camera pass points them at its records.
    for (GLuint a = 3; a <= 11; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    return true;
}

// Expects the mesh's vertex array and the instance buffer to be bound, since it writes into the
// first and refers to the second. byteOffset is where the first record of the run begins.
void pointInstanceAttributes(size_t byteOffset) {
    auto at = [&](size_t field) { return reinterpret_cast<void*>(byteOffset + field); };
    constexpr GLsizei stride = sizeof(MeshInstance);
    // A 4x4 matrix takes four attribute locations, one per column of 16 bytes: column 2 goes to
    // location 5, 32 bytes into the model field.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(3 + c);
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, model) + c * 16));
    }
    // The normal matrix is packed as nine floats, so its columns are 12 bytes apart, without the
    // padding a uniform block would add.
    for (GLuint c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(7 + c);
        glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal) + c * 12));
    }
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, baseColor)));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, emissive)));
}

}  // namespace rm
