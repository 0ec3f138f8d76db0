#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/gl_context.h"
#include "engine/render/hud_icons.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/shader_program.h"

namespace rm {

namespace {

// Mesh vertices as the GPU sees them.
struct GpuVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
};

struct ShadowVertex {
    glm::vec3 position;
    glm::vec3 disc;  // -1..1 across the disc, opacity
};

constexpr int kTextureIdleFrames = 300;  // HUD bitmaps unused this long give their texture back

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct MeshProgram {
    GLuint id = 0;
    GLint modelViewProj, normalMatrix, baseColor, emissive, lightDir, lightColor, ambient, fog, fogColor;
    void locate() {
        modelViewProj = glGetUniformLocation(id, "uModelViewProj");
        normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
        baseColor = glGetUniformLocation(id, "uBaseColor");
        emissive = glGetUniformLocation(id, "uEmissive");
        lightDir = glGetUniformLocation(id, "uLightDir");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        fog = glGetUniformLocation(id, "uFog");
        fogColor = glGetUniformLocation(id, "uFogColor");
    }
};

// One variant of the HUD shader (see kHudFragment): a shape family, textured or not, filled or not.
struct HudProgram {
    GLuint id = 0;
    bool failed = false;
    GLint rect, pivot, rotation, screen, size, corner, inner, hullInner, fill, fillAmount, fillReversed, color, texture;
    void locate() {
        rect = glGetUniformLocation(id, "uRect");
        pivot = glGetUniformLocation(id, "uPivot");
        rotation = glGetUniformLocation(id, "uRotation");
        screen = glGetUniformLocation(id, "uScreen");
        size = glGetUniformLocation(id, "uSize");
        corner = glGetUniformLocation(id, "uCorner");
        inner = glGetUniformLocation(id, "uInner");
        hullInner = glGetUniformLocation(id, "uHullInner");
        fill = glGetUniformLocation(id, "uFill");
        fillAmount = glGetUniformLocation(id, "uFillAmount");
        fillReversed = glGetUniformLocation(id, "uFillReversed");
        color = glGetUniformLocation(id, "uColor");
        texture = glGetUniformLocation(id, "uTexture");
    }
};

constexpr int kHudIcons = kIconMenu;
// Rectangle, rounded, ellipse (circle and ring), triangle, then one family per icon.
constexpr int kHudShapeFamilies = 4 + kHudIcons;

int hudShapeFamily(const UiDrawCommand& c) {
    switch (c.shape) {
        case UiShape::Rectangle: return 0;
        case UiShape::RoundedRectangle: return 1;
        case UiShape::Circle:
        case UiShape::Ring: return 2;
        case UiShape::Triangle: return 3;
        case UiShape::Icon: return 3 + c.iconId;
    }
    return 0;
}

std::string hudShapeDefines(int family) {
    switch (family) {
        case 0: return "";
        case 1: return "#define SHAPE_ROUNDED 1\n";
        case 2: return "#define SHAPE_ELLIPSE 1\n";
        case 3: return "#define SHAPE_TRIANGLE 1\n";
        default: return "#define SHAPE_ICON 1\n#define ICON " + std::to_string(family - 3) + "\n";
    }
}

// The sky dome: unit directions in rings from the horizon up (closer together near the horizon,
// where the gradient bends most), and its triangles.
void skyDome(std::vector<glm::vec3>& directions, std::vector<uint16_t>& indices) {
    const float elevations[] = {0, 2, 5, 10, 18, 30, 45, 65, 90};
    const int segments = 24, rings = sizeof elevations / sizeof elevations[0];
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            float e = glm::radians(elevations[r]), a = glm::two_pi<float>() * s / segments;
            directions.push_back({std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)});
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint16_t a = static_cast<uint16_t>(r * (segments + 1) + s), b = a + 1;
            uint16_t d = static_cast<uint16_t>(a + segments + 1), c = d + 1;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
}

// HUD vertices: a quad, then an annulus hull of kHullSegments around the unit circle of uv space.
constexpr int kHullSegments = 32;
constexpr GLint kHullFirst = 6;
constexpr GLsizei kHullCount = kHullSegments * 6;

std::vector<glm::vec3> hudVertices() {
    std::vector<glm::vec3> v = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // The polygon's edges must touch the circle from outside: its corners sit at 1 / cos(pi / n).
    float out = 1.0f / std::cos(glm::pi<float>() / kHullSegments);
    auto at = [&](int i, float inner) {
        float a = glm::two_pi<float>() * i / kHullSegments;
        return glm::vec3(0.5f + 0.5f * out * std::cos(a), 0.5f + 0.5f * out * std::sin(a), inner);
    };
    for (int i = 0; i < kHullSegments; ++i) {
        glm::vec3 o0 = at(i, 0), o1 = at(i + 1, 0), i0 = at(i, 1), i1 = at(i + 1, 1);
        v.insert(v.end(), {o0, o1, i1, o0, i1, i0});
    }
    return v;
}

// Frustum planes (inward normals) of a view-projection matrix.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        glm::vec4 row[4];
        for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
        planes[0] = row[3] + row[0];
        planes[1] = row[3] - row[0];
        planes[2] = row[3] + row[1];
        planes[3] = row[3] - row[1];
        planes[4] = row[3] + row[2];
        planes[5] = row[3] - row[2];
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool intersectsSphere(glm::vec3 c, float r) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

bool onLayerMask(uint32_t mask, int layer) { return layer < 0 || layer > 31 || ((mask >> layer) & 1u); }

}  // namespace

struct Renderer::Gpu {
    uint64_t context = 0;
    MeshProgram lit, litTwoSided, unlit;
    GLuint sky = 0;
    GLint skyViewProj = -1, skyTop = -1, skyHorizon = -1;
    GLuint skyVao = 0, skyVbo = 0;
    GLuint skyIbo = 0;
    GLsizei skyIndices = 0;
    GLuint shadow = 0;
    GLint shadowViewProj = -1;
    HudProgram hud[kHudShapeFamilies * 4];
    GLuint hudVao = 0, hudVbo = 0;
    GLuint nearestSampler = 0, linearSampler = 0;
    GLuint shadowVao = 0, shadowVbo = 0;
    size_t shadowCapacity = 0;
    struct Texture {
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Texture> textures;
    std::unordered_set<int> warnedIcons;
    std::unordered_set<uint64_t> warnedBitmaps;
    std::unordered_set<const Mesh*> reportedMeshes;
};

struct Renderer::Scene {
    struct Item {
        const MeshRenderer* renderer;
        Mesh* mesh;
        glm::mat4 model;
        glm::vec3 center;
        float radius;
        int layer;
    };
    struct Draw {
        const Item* item;
        const MeshProgram* program;
        float depth;       ///< along the camera's forward axis
        float groupDepth;  ///< nearest depth among the draws sharing this one's program and mesh
    };
    std::vector<Item> items;
    std::vector<Draw> draws;
    std::vector<Camera*> cameras;
    std::vector<ShadowVertex> shadows;
    EnvironmentSettings env;
    glm::vec3 lightDir{0, -1, 0};
    glm::vec3 lightColor{1};
};

Renderer& Renderer::of(Engine& engine) {
    if (Renderer* r = engine.findService<Renderer>()) return *r;
    Renderer& r = engine.provide(std::make_unique<Renderer>());
    engine.addSystem(&r);
    return r;
}

Renderer::Renderer() : scene_(std::make_unique<Scene>()) {}

Renderer::~Renderer() { releaseGpu(); }

void Renderer::releaseGpu() {
    sceneBuffer_.reset();
    if (!gpu_) return;
    if (gpu_->context == currentGlContext()) {
        for (GLuint p : {gpu_->lit.id, gpu_->litTwoSided.id, gpu_->unlit.id, gpu_->sky, gpu_->shadow})
            if (p) glDeleteProgram(p);
        for (const HudProgram& h : gpu_->hud)
            if (h.id) glDeleteProgram(h.id);
        GLuint vaos[] = {gpu_->skyVao, gpu_->hudVao, gpu_->shadowVao};
        glDeleteVertexArrays(3, vaos);
        GLuint buffers[] = {gpu_->skyVbo, gpu_->skyIbo, gpu_->hudVbo, gpu_->shadowVbo};
        glDeleteBuffers(4, buffers);
        for (auto& [key, tex] : gpu_->textures) glDeleteTextures(1, &tex.id);
        GLuint samplers[] = {gpu_->nearestSampler, gpu_->linearSampler};
        glDeleteSamplers(2, samplers);
    }
    gpu_.reset();
}

bool Renderer::ensureGpu() {
    uint64_t context = currentGlContext();
    if (context == 0) {
        if (!reportedNoContext_) logError("Renderer: no GL context is current; nothing is drawn");
        reportedNoContext_ = true;
        return false;
    }
    if (gpu_ && gpu_->context == context) return gpu_->lit.id != 0;
    // A different context: the old objects went (or will go) with their own context.
    gpu_ = std::make_unique<Gpu>();
    gpu_->context = context;
    std::string error;
    auto build = [&](const char* vs, const char* fs, const char* defines, const char* name) -> GLuint {
        GLuint p = buildProgram(vs, fs, defines, error);
        if (!p) logError(std::string("Renderer: ") + name + " " + error);
        return p;
    };
    gpu_->lit.id = build(shaders::kMeshVertex, shaders::kMeshFragment, "#define LIT 1\n", "lit");
    gpu_->litTwoSided.id = build(shaders::kMeshVertex, shaders::kMeshFragment,
                                 "#define LIT 1\n#define DOUBLE_SIDED 1\n", "lit two-sided");
    gpu_->unlit.id = build(shaders::kMeshVertex, shaders::kMeshFragment, "", "unlit");
    gpu_->sky = build(shaders::kSkyVertex, shaders::kSkyFragment, "", "sky");
    gpu_->shadow = build(shaders::kShadowVertex, shaders::kShadowFragment, "", "shadow");
    if (!gpu_->lit.id || !gpu_->litTwoSided.id || !gpu_->unlit.id || !gpu_->sky || !gpu_->shadow) {
        releaseGpu();
        gpu_ = std::make_unique<Gpu>();  // remembers the failure for this context
        gpu_->context = context;
        return false;
    }
    gpu_->lit.locate();
    gpu_->litTwoSided.locate();
    gpu_->unlit.locate();
    gpu_->skyViewProj = glGetUniformLocation(gpu_->sky, "uViewProjRotation");
    gpu_->skyTop = glGetUniformLocation(gpu_->sky, "uTop");
    gpu_->skyHorizon = glGetUniformLocation(gpu_->sky, "uHorizon");
    gpu_->shadowViewProj = glGetUniformLocation(gpu_->shadow, "uViewProj");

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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->skyIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(domeIndices.size() * sizeof(uint16_t)),
                 domeIndices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);

    std::vector<glm::vec3> hud = hudVertices();
    glGenVertexArrays(1, &gpu_->hudVao);
    glGenBuffers(1, &gpu_->hudVbo);
    glBindVertexArray(gpu_->hudVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->hudVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(hud.size() * sizeof(glm::vec3)), hud.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);

    glGenVertexArrays(1, &gpu_->shadowVao);
    glGenBuffers(1, &gpu_->shadowVbo);
    glBindVertexArray(gpu_->shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->shadowVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShadowVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShadowVertex),
                          reinterpret_cast<void*>(offsetof(ShadowVertex, disc)));
    glBindVertexArray(0);
    glGenSamplers(1, &gpu_->nearestSampler);
    glGenSamplers(1, &gpu_->linearSampler);
    for (GLuint sampler : {gpu_->nearestSampler, gpu_->linearSampler}) {
        GLint filter = sampler == gpu_->nearestSampler ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Meshes without colours read this constant instead of attribute 2.
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    return true;
}

namespace {

// Uploads (or refreshes) a mesh in the current context; false when it cannot be drawn.
bool uploadMesh(Mesh& mesh, uint64_t context, std::unordered_set<const Mesh*>& reported) {
    Mesh::Gpu& g = mesh.gpu();
    if (g.context == context && g.version == mesh.version()) return !g.invalid;
    if (g.context != context) g = Mesh::Gpu{};
    g.context = context;
    g.version = mesh.version();
    std::string problem = mesh.validate();
    g.invalid = !problem.empty();
    if (g.invalid) {
        if (reported.insert(&mesh).second) logError("Renderer: mesh not drawn: " + problem);
        return false;
    }
    std::vector<glm::vec3> computed;
    const std::vector<glm::vec3>* normals = &mesh.normals;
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
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                              reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    } else {
        glDisableVertexAttribArray(2);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    return true;
}

}  // namespace

void Renderer::render(Engine& engine) {
    if (currentGlContext() != 0) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawFrame(engine, engine.screen().width, engine.screen().height);
}

void Renderer::drawFrame(Engine& engine, int width, int height) {
    stats_ = RenderStats{};
    ++frameCounter_;
    if (width <= 0 || height <= 0 || !ensureGpu()) return;
    Scene& s = *scene_;
    World& world = engine.world();

    // Scene facts shared by every camera.
    s.env = EnvironmentSettings{};
    for (Environment* e : world.findObjectsOfType<Environment>())
        if (e->enabled()) {
            s.env = e->settings;
            break;
        }
    s.env.fog = s.env.fog && quality_.fog;
    s.lightDir = s.env.sunDirection;
    s.lightColor = s.env.sunColor * s.env.sunIntensity;
    for (Light* l : world.findObjectsOfType<Light>())
        if (l->enabled()) {
            s.lightDir = l->direction();
            s.lightColor = l->color * l->intensity;
            break;
        }
    float lightLength = glm::length(s.lightDir);
    s.lightDir = lightLength > 1e-6f ? s.lightDir / lightLength : glm::vec3(0, -1, 0);

    s.items.clear();
    s.shadows.clear();
    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        Mesh& mesh = *r->mesh;
        if (!uploadMesh(mesh, gpu_->context, gpu_->reportedMeshes) || mesh.triangleCount() == 0) continue;
        const Transform& t = r->transform();
        glm::mat4 model = t.localToWorld();
        const Mesh::Bounds& b = mesh.bounds();
        glm::vec3 scale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                        glm::length(glm::vec3(model[2])));
        float maxScale = std::max(scale.x, std::max(scale.y, scale.z));
        Scene::Item item{r, &mesh, model, glm::vec3(model * glm::vec4(b.center, 1.0f)), b.radius * maxScale,
                         r->gameObject().layer()};
        s.items.push_back(item);

        if (r->castsBlobShadow && quality_.blobShadows) {
            // Under the object's pivot: movers stand on theirs (wheels, feet), flyers hold it centred.
            glm::vec3 pivot(model[3]);
            float height = pivot.y - s.env.shadowGroundHeight;
            float fade = s.env.shadowFadeHeight > 0 ? 1.0f - height / s.env.shadowFadeHeight : 1.0f;
            float opacity = s.env.shadowStrength * fade;
            if (height >= -1e-3f && opacity > 0.0f) {
                float radius = r->blobShadowRadius;
                if (radius <= 0)
                    radius = 0.5f * std::max((b.max.x - b.min.x) * scale.x, (b.max.z - b.min.z) * scale.z);
                glm::vec3 c(pivot.x, s.env.shadowGroundHeight + 0.02f, pivot.z);
                const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
                for (glm::vec2 k : corners)
                    s.shadows.push_back({c + glm::vec3(k.x * radius, 0.0f, k.y * radius), {k.x, k.y, opacity}});
            }
        }
    }

    s.cameras.clear();
    for (Camera* c : world.findObjectsOfType<Camera>())
        if (c->enabled()) s.cameras.push_back(c);
    std::stable_sort(s.cameras.begin(), s.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    glFrontFace(GL_CW);  // see mesh.h: outward faces appear clockwise in our left-handed space
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (s.cameras.empty()) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    drawCameras(s.cameras, s, width, height);
    stats_.cameras = static_cast<int>(s.cameras.size());

    if (hudSource_) {
        try {
            const UiDrawList& hud = hudSource_(engine);
            reportedHudError_ = false;
            drawHudList(hud, width, height);
        } catch (const std::exception& e) {
            if (!reportedHudError_) logError(std::string("Renderer: HUD skipped: ") + e.what());
            reportedHudError_ = true;
        }
    }
    glBindVertexArray(0);
}

void Renderer::drawCamera(Camera& camera, Scene& s, int width, int height) {
    Screen screen{width, height};
    glm::ivec4 rect = camera.pixelRect(screen);
    glViewport(rect.x, rect.y, rect.z, rect.w);
    // Clears must stay inside the viewport; a full-screen camera leaves the scissor off, because
    // drivers clear whole targets far faster than rectangles.
    bool partial = rect.x > 0 || rect.y > 0 || rect.z < width || rect.w < height;
    if (partial) {
        glScissor(rect.x, rect.y, rect.z, rect.w);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    glm::mat4 view = camera.viewMatrix();
    glm::mat4 viewProj = camera.projectionMatrix(static_cast<float>(rect.z) / rect.w) * view;
    glm::vec3 eye = camera.transform().position();
    glm::vec3 forward = camera.transform().forward();

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
        case CameraClear::Sky:
            // The gradient itself goes in after the opaque surfaces (see drawSky below).
            glClearColor(camera.skyHorizon.r, camera.skyHorizon.g, camera.skyHorizon.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::SolidColor:
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
    }

    // Cull, then sort: opaque by (shader, mesh) so state changes stay few, and near to far (groups
    // by their nearest member, then within each group) so hidden pixels fail the depth test
    // before shading; transparent far to near.
    Frustum frustum(viewProj);
    auto& draws = s.draws;
    draws.clear();
    for (const Scene::Item& item : s.items) {
        if (!onLayerMask(camera.cullingMask, item.layer)) continue;
        if (!frustum.intersectsSphere(item.center, item.radius)) {
            ++stats_.meshesCulled;
            continue;
        }
        const Material& m = item.renderer->material;
        const MeshProgram* program = m.unlit ? &gpu_->unlit : m.doubleSided ? &gpu_->litTwoSided : &gpu_->lit;
        float depth = glm::dot(item.center - eye, forward);
        draws.push_back({&item, program, depth, depth});
    }
    auto transparent = [](const Scene::Draw& d) { return d.item->renderer->material.transparent; };
    std::sort(draws.begin(), draws.end(), [&](const Scene::Draw& a, const Scene::Draw& b) {
        bool ta = transparent(a), tb = transparent(b);
        if (ta != tb) return tb;
        if (ta) return a.depth > b.depth;
        if (a.program != b.program) return a.program < b.program;
        if (a.item->mesh != b.item->mesh) return a.item->mesh < b.item->mesh;
        return a.depth < b.depth;
    });
    // Then whole (program, mesh) groups go near to far, by their nearest member.
    for (size_t i = 1; i < draws.size(); ++i)
        if (!transparent(draws[i]) && draws[i].program == draws[i - 1].program &&
            draws[i].item->mesh == draws[i - 1].item->mesh)
            draws[i].groupDepth = draws[i - 1].groupDepth;
    std::stable_sort(draws.begin(), draws.end(), [&](const Scene::Draw& a, const Scene::Draw& b) {
        bool ta = transparent(a), tb = transparent(b);
        if (ta != tb) return tb;
        if (ta) return false;
        if (a.program != b.program) return a.program < b.program;
        return a.groupDepth < b.groupDepth;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const MeshProgram* bound = nullptr;
    const Mesh* boundMesh = nullptr;
    int cullState = -1;
    int blendState = -1;
    bool skyAndShadowsDrawn = false;
    auto drawSky = [&] {
        if (camera.clear != CameraClear::Sky) return;
        glm::mat4 rotationOnly = camera.projectionMatrix(static_cast<float>(rect.z) / rect.w) * glm::mat4(glm::mat3(view));
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glUseProgram(gpu_->sky);
        glUniformMatrix4fv(gpu_->skyViewProj, 1, GL_FALSE, glm::value_ptr(rotationOnly));
        glUniform3fv(gpu_->skyTop, 1, glm::value_ptr(camera.skyTop));
        glUniform3fv(gpu_->skyHorizon, 1, glm::value_ptr(camera.skyHorizon));
        glBindVertexArray(gpu_->skyVao);
        glDrawElements(GL_TRIANGLES, gpu_->skyIndices, GL_UNSIGNED_SHORT, nullptr);
        glDepthFunc(GL_LESS);
        ++stats_.drawCalls;
    };
    auto drawShadows = [&] {
        glBindBuffer(GL_ARRAY_BUFFER, gpu_->shadowVbo);
        size_t bytes = s.shadows.size() * sizeof(ShadowVertex);
        if (bytes > gpu_->shadowCapacity) {
            gpu_->shadowCapacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu_->shadowCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.shadows.data());
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        glUseProgram(gpu_->shadow);
        glUniformMatrix4fv(gpu_->shadowViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(gpu_->shadowVao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.shadows.size()));
        glDisable(GL_POLYGON_OFFSET_FILL);
        ++stats_.drawCalls;
        stats_.blobShadows += static_cast<int>(s.shadows.size() / 6);
    };
    // Between the opaque and the transparent surfaces.
    auto drawSkyAndShadows = [&] {
        skyAndShadowsDrawn = true;
        drawSky();
        if (!s.shadows.empty()) drawShadows();
        // Both changed program, vertex array and state behind the loop's back.
        bound = nullptr;
        boundMesh = nullptr;
        cullState = -1;
        blendState = -1;
    };

    for (const Scene::Draw& d : draws) {
        const Material& m = d.item->renderer->material;
        if (m.transparent && !skyAndShadowsDrawn) drawSkyAndShadows();
        int wantBlend = m.transparent ? 1 : 0;
        if (wantBlend != blendState) {
            blendState = wantBlend;
            if (wantBlend) {
                glEnable(GL_BLEND);
                // Colour blends; the frame's alpha stays as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        int wantCull = m.doubleSided ? 0 : 1;
        if (wantCull != cullState) {
            if (wantCull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            cullState = wantCull;
        }
        if (d.program != bound) {
            bound = d.program;
            glUseProgram(bound->id);
            glUniform3fv(bound->lightDir, 1, glm::value_ptr(s.lightDir));
            glUniform3fv(bound->lightColor, 1, glm::value_ptr(s.lightColor));
            glUniform3fv(bound->ambient, 1, glm::value_ptr(s.env.ambient));
            glUniform3f(bound->fog, s.env.fogStart, s.env.fogEnd, s.env.fog ? 1.0f : 0.0f);
            glUniform3fv(bound->fogColor, 1, glm::value_ptr(s.env.fogColor));
        }
        if (d.item->mesh != boundMesh) {
            boundMesh = d.item->mesh;
            glBindVertexArray(boundMesh->gpu().vao);
        }
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(d.item->model));
        glUniformMatrix4fv(bound->modelViewProj, 1, GL_FALSE, glm::value_ptr(viewProj * d.item->model));
        glUniformMatrix3fv(bound->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(bound->baseColor, 1, glm::value_ptr(m.baseColor));
        glUniform3fv(bound->emissive, 1, glm::value_ptr(m.emissive));
        glDrawElements(GL_TRIANGLES, boundMesh->gpu().indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.meshesDrawn;
        stats_.triangles += boundMesh->gpu().indexCount / 3;
    }
    if (!skyAndShadowsDrawn) drawSkyAndShadows();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::drawHud(const UiDrawList& hud, int width, int height) {
    if (width <= 0 || height <= 0 || !ensureGpu()) return;
    drawHudList(hud, width, height);
    glBindVertexArray(0);
}

void Renderer::drawHudList(const UiDrawList& hud, int width, int height) {
    Gpu& g = *gpu_;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.hudVao);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const HudProgram* bound = nullptr;

    for (const UiDrawCommand& c : hud.commands) {
        if (c.size.x <= 0 || c.size.y <= 0 || c.color.a <= 0) continue;
        float fillAmount = std::clamp(c.fillAmount, 0.0f, 1.0f);
        if (c.fill != FillMethod::None && fillAmount <= 0) continue;
        if (c.shape == UiShape::Icon && (c.iconId < 1 || c.iconId > kHudIcons)) {
            if (g.warnedIcons.insert(c.iconId).second)
                logWarning("Renderer: unknown HUD icon id " + std::to_string(c.iconId) + " is not drawn");
            continue;
        }
        bool textured = false;
        if (const UiBitmap* bmp = c.bitmap.get()) {
            size_t expected = static_cast<size_t>(std::max(bmp->width, 0)) * std::max(bmp->height, 0) * 4;
            if (bmp->width <= 0 || bmp->height <= 0 || bmp->rgba.size() != expected) {
                if (g.warnedBitmaps.insert(bmp->id).second)
                    logWarning("Renderer: HUD bitmap " + std::to_string(bmp->id) + " of " + std::to_string(bmp->width) +
                               "x" + std::to_string(bmp->height) + " holds " + std::to_string(bmp->rgba.size()) +
                               " bytes; not drawn");
                continue;
            }
            // Owners give bitmaps stable ids; an unset id falls back to the bitmap's address.
            uint64_t key = bmp->id ? bmp->id : reinterpret_cast<uintptr_t>(bmp) | (uint64_t(1) << 63);
            Gpu::Texture& tex = g.textures[key];
            if (!tex.id) {
                glGenTextures(1, &tex.id);
                glBindTexture(GL_TEXTURE_2D, tex.id);
                tex.version = bmp->version + 1;  // forces the first upload
            } else {
                glBindTexture(GL_TEXTURE_2D, tex.id);
            }
            if (tex.version != bmp->version || tex.width != bmp->width || tex.height != bmp->height) {
                if (tex.width == bmp->width && tex.height == bmp->height)
                    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bmp->width, bmp->height, GL_RGBA, GL_UNSIGNED_BYTE,
                                    bmp->rgba.data());
                else
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bmp->width, bmp->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                 bmp->rgba.data());
                tex.version = bmp->version;
                tex.width = bmp->width;
                tex.height = bmp->height;
                ++stats_.textureUploads;
            }
            tex.lastUsed = frameCounter_;
            textured = true;
            // Pixel for pixel (text, mostly) is sampled exactly: crisper, and far cheaper.
            bool oneToOne = std::abs(c.size.x - bmp->width) < 0.5f && std::abs(c.size.y - bmp->height) < 0.5f &&
                            std::fmod(std::abs(c.rotationDeg), 360.0f) < 1e-3f;
            glBindSampler(0, oneToOne ? g.nearestSampler : g.linearSampler);
        }
        bool filled = c.fill != FillMethod::None && fillAmount < 1.0f;
        int family = hudShapeFamily(c);
        HudProgram& h = g.hud[family * 4 + (textured ? 2 : 0) + (filled ? 1 : 0)];
        if (!h.id && !h.failed) {
            // Variants are made when first needed, so a HUD pays only for the shapes it uses.
            std::string defines = hudShapeDefines(family);
            if (textured) defines += "#define TEXTURED 1\n";
            if (filled) defines += "#define FILLED 1\n";
            std::string error;
            h.id = buildProgram(shaders::kHudVertex, shaders::kHudFragment, defines, error);
            h.failed = !h.id;
            if (h.failed) logError("Renderer: HUD shader " + defines + error);
            else h.locate();
        }
        if (h.failed) continue;
        if (&h != bound) {
            bound = &h;
            glUseProgram(h.id);
            glUniform2f(h.screen, static_cast<float>(width), static_cast<float>(height));
            glUniform1i(h.texture, 0);
        }
        float radians = glm::radians(c.rotationDeg);
        glUniform4f(h.rect, c.topLeft.x, c.topLeft.y, c.size.x, c.size.y);
        glUniform2f(h.pivot, c.pivot.x, c.pivot.y);
        glUniform2f(h.rotation, std::cos(radians), std::sin(radians));
        glUniform2f(h.size, c.size.x, c.size.y);
        glUniform1f(h.corner, c.cornerRadius);
        float inner = c.shape == UiShape::Ring ? 1.0f - std::clamp(c.ringThickness, 0.0f, 1.0f) : -1.0f;
        glUniform1f(h.inner, inner);
        // The hull's inner edge must stay inside the hole: its edges' midpoints sit at cos(pi / n).
        float edge = std::cos(glm::pi<float>() / kHullSegments);
        glUniform1f(h.hullInner, std::max(inner, 0.0f) * edge * edge);
        glUniform1i(h.fill, static_cast<int>(c.fill));
        glUniform1f(h.fillAmount, fillAmount);
        glUniform1i(h.fillReversed, c.fillReversed ? 1 : 0);
        glUniform4fv(h.color, 1, glm::value_ptr(c.color));
        if (family == 2)
            glDrawArrays(GL_TRIANGLES, kHullFirst, kHullCount);
        else
            glDrawArrays(GL_TRIANGLES, 0, 6);
        ++stats_.drawCalls;
        ++stats_.hudCommands;
    }

    glBindSampler(0, 0);
    for (auto it = g.textures.begin(); it != g.textures.end();) {
        if (frameCounter_ - it->second.lastUsed > kTextureIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = g.textures.erase(it);
        } else {
            ++it;
        }
    }
    glDisable(GL_BLEND);
}

std::optional<RgbaImage> Renderer::renderOffscreen(Engine& engine, int width, int height) {
    if (currentGlContext() == 0) {
        logError("Renderer: cannot render offscreen without a GL context");
        return std::nullopt;
    }
    if (!ensureGpu()) {
        logError("Renderer: cannot render offscreen: the shaders are unusable");
        return std::nullopt;
    }
    try {
        RenderTarget target(width, height);
        target.bind();
        drawFrame(engine, width, height);
        RgbaImage image = target.read();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return image;
    } catch (const std::exception& e) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        logError(std::string("Renderer: cannot render offscreen: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace rm
