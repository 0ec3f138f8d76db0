/*
 * Reduces a gathered scene, one HUD command or a HUD list to a 64-bit number to compare with an
 * earlier one. All three feed a Hasher, whose result depends on the order of the values as well as
 * on the values. A HUD list is hashed from the signatures already held in its footprints, not from
 * the commands again. A new field that affects the picture must be fed in here, or its change goes
 * unnoticed.
 */
#include "engine/render/frame_signature.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace rm {

namespace {

// FNV-1a over the values that decide pixels, fed one field at a time (never padding).
class Hasher {
public:
    void bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        // Meant for plain scalars and pointers: a struct with padding would bring in stray bytes,
        // and equal values could then hash differently.
        bytes(&v, sizeof v);
    }
    void floats(const float* f, size_t n) { bytes(f, n * sizeof(float)); }
    uint64_t result() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

void addCamera(Hasher& h, const Camera& c) {
    // The matrix covers position and rotation and leaves out the object's scale, which does not
    // affect the view.
    glm::mat4 view = c.viewMatrix();
    h.floats(glm::value_ptr(view), 16);
    h.value(c.fieldOfView);
    h.value(c.nearClip);
    h.value(c.farClip);
    h.floats(glm::value_ptr(c.viewport), 4);
    h.value(static_cast<int>(c.clear));
    h.floats(glm::value_ptr(c.clearColor), 4);
    h.floats(glm::value_ptr(c.skyTop), 3);
    h.floats(glm::value_ptr(c.skyHorizon), 3);
    h.value(c.depth);
    h.value(c.cullingMask);
}

}  // namespace

uint64_t hudCommandSignature(const UiDrawCommand& c) {
    Hasher h;
    h.floats(glm::value_ptr(c.topLeft), 2);
    h.floats(glm::value_ptr(c.size), 2);
    h.value(c.rotationDeg);
    h.floats(glm::value_ptr(c.pivot), 2);
    h.floats(glm::value_ptr(c.color), 4);
    h.value(static_cast<int>(c.shape));
    h.value(c.iconId);
    h.value(c.cornerRadius);
    h.value(c.ringThickness);
    h.value(static_cast<int>(c.fill));
    h.value(c.fillAmount);
    h.value(c.fillReversed);
    const UiBitmap* b = c.bitmap.get();
    // The pointer goes in even when null, so a command without a bitmap still feeds a value here.
    h.value(b);
    if (b) {
        h.value(b->id);
        h.value(b->version);
        h.value(b->width);
        h.value(b->height);
    }
    return h.result();
}

uint64_t hudSignature(const std::vector<HudFootprint>& commands) {
    Hasher h;
    h.value(commands.size());
    for (const HudFootprint& c : commands) h.value(c.signature);
    return h.result();
}

uint64_t sceneSignature(const Renderer::Scene& s, int width, int height) {
    Hasher h;
    h.value(width);
    h.value(height);
    for (const Camera* c : s.cameras) addCamera(h, *c);
    h.floats(glm::value_ptr(s.lightDir), 3);
    h.floats(glm::value_ptr(s.lightColor), 3);
    h.floats(glm::value_ptr(s.env.ambient), 3);
    h.value(s.env.fog);
    h.floats(glm::value_ptr(s.env.fogColor), 3);
    h.value(s.env.fogStart);
    h.value(s.env.fogEnd);
    for (const Renderer::Scene::Item& item : s.items) {
        h.value(item.mesh);
        // Vertex data is not hashed, so an edit made in place shows up only through the mesh's
        // version.
        h.value(item.mesh->version());
        h.floats(glm::value_ptr(item.model), 16);
        h.value(item.layer);
        const Material& m = item.renderer->material;
        h.floats(glm::value_ptr(m.baseColor), 4);
        h.floats(glm::value_ptr(m.emissive), 3);
        h.value(m.unlit);
        h.value(m.transparent);
        h.value(m.doubleSided);
    }
    for (const ShadowVertex& v : s.shadows) {
        h.floats(glm::value_ptr(v.position), 3);
        h.floats(glm::value_ptr(v.disc), 3);
    }
    return h.result();
}

}  // namespace rm
