#pragma once
// The renderer's own pieces, shared by its passes (renderer.cpp gathers the scene, camera_pass.cpp
// draws each camera, hud_pass.cpp the HUD, gpu_resources.cpp makes the GL objects). Internal to
// engine/render.
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/environment.h"
#include "engine/render/hud_atlas.h"
#include "engine/render/hud_batch.h"
#include "engine/render/hud_icons.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace rm {

class Camera;
class Environment;
class Light;
class Mesh;
class MeshRenderer;

/// Mesh vertices as the GPU sees them.
struct GpuVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
};

/// One drawn copy of a mesh: what the mesh shader reads per instance (attributes 3 to 11).
struct MeshInstance {
    float model[16];     ///< model to world
    float normal[9];     ///< model to world for normals (inverse transpose)
    float baseColor[4];  ///< the material's colour
    float emissive[3];   ///< the material's glow
};

/// A blob shadow's corner.
struct ShadowVertex {
    glm::vec3 position;
    glm::vec3 disc;  ///< -1..1 across the disc, opacity
};

/// One variant of the mesh shader and its uniforms.
struct MeshProgram {
    GLuint id = 0;
    GLint viewProj, lightDir, lightColor, ambient, fog, fogColor;
    void locate();
};

/// One variant of the HUD shader (see kHudFragment): a shape family, filled or not.
struct HudProgram {
    GLuint id = 0;
    bool failed = false;
    GLint screen = -1, texture = -1;
    void locate();
};

inline constexpr int kHudIcons = kIconMenu;
/// Box (rectangle, rounded), ellipse (circle and ring), triangle, then one family per icon.
inline constexpr int kHudShapeFamiliesWithoutIcons = 3;
inline constexpr int kHudShapeFamilies = kHudShapeFamiliesWithoutIcons + kHudIcons;
/// HUD bitmaps unused this many frames give their texture back.
inline constexpr int kTextureIdleFrames = 300;

/// GL objects of one context.
struct Renderer::Gpu {
    uint64_t context = 0;
    MeshProgram lit, litTwoSided, unlit;
    bool sceneProgramsTried = false;  ///< mesh, sky and shadow programs built (or failed) once
    GLuint sky = 0;
    GLint skyViewProj = -1, skyTop = -1, skyHorizon = -1;
    GLuint skyVao = 0, skyVbo = 0;
    GLuint skyIbo = 0;
    GLsizei skyIndices = 0;
    GLuint shadow = 0;
    GLint shadowViewProj = -1;
    HudProgram hud[kHudShapeFamilies * 2];
    HudAtlas atlas;              ///< where small HUD bitmaps and the white block sit in atlasTexture
    GLuint atlasTexture = 0;
    GLuint hudVao = 0, hudVbo = 0, hudIbo = 0;  ///< the frame's HUD geometry, streamed
    std::vector<HudItem> hudItems;
    HudBatcher hudBatcher;
    GLuint nearestSampler = 0, linearSampler = 0;
    GLuint shadowVao = 0, shadowVbo = 0;
    size_t shadowCapacity = 0;
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    struct Texture {
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Texture> textures;  ///< HUD bitmaps too big for the atlas
    std::unordered_set<int> warnedIcons;
    std::unordered_set<uint64_t> warnedBitmaps;
    std::unordered_set<const Mesh*> reportedMeshes;
};

/// What every camera of a frame shares: the visible meshes, the light, the shadows.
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
    std::vector<MeshInstance> instances;
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<Environment*> environments;
    std::vector<Light*> lights;
    std::vector<ShadowVertex> shadows;
    EnvironmentSettings env;
    glm::vec3 lightDir{0, -1, 0};
    glm::vec3 lightColor{1};
};

/// Uploads (or refreshes) a mesh in the current context; false when it cannot be drawn (reported
/// once per mesh in `reported`).
bool uploadMesh(Mesh& mesh, uint64_t context, std::unordered_set<const Mesh*>& reported);
/// Points the bound mesh vertex array's instance attributes at `byteOffset` of the bound
/// GL_ARRAY_BUFFER holding MeshInstance records.
void pointInstanceAttributes(size_t byteOffset);

}  // namespace rm
