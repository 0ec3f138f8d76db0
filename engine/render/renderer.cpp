/*
 * Decides for each frame whether to draw nothing, a part or all of the picture. render() first
 * gathers the world into the reused Scene, then compares signatures of the scene and the HUD with
 * those presented last. A still scene is drawn into a kept buffer and copied to the window, while
 * a moving one goes straight there. Both ways run through drawGathered(), which reads what
 * gather() left behind, so gathering must come first. drawFrame() and renderOffscreen() use the
 * same two steps but bypass the comparison.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/frame_signature.h"
#include "engine/render/gl_context.h"
#include "engine/render/hud_damage.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_parts.h"

namespace rm {

// Registers the renderer both as a service, which later calls find, and as a system, which gets it
// called each frame.
Renderer& Renderer::of(Engine& engine) {
    if (Renderer* r = engine.findService<Renderer>()) return *r;
    Renderer& r = engine.provide(std::make_unique<Renderer>());
    engine.addSystem(&r);
    return r;
}

Renderer::Renderer() : scene_(std::make_unique<Scene>()) {}

Renderer::~Renderer() { releaseGpu(); }

void Renderer::render(Engine& engine) {
    const GLuint window = windowTarget_ ? windowTarget_->framebuffer() : 0;
    if (currentGlContext() != 0) glBindFramebuffer(GL_FRAMEBUFFER, window);
    const int width = engine.screen().width, height = engine.screen().height;
    unchanged_ = false;
    if (width <= 0 || height <= 0 || !ensureGpu()) {
        stats_ = RenderStats{};
        return;
    }
    const UiDrawList* hud = gather(engine);
    uint32_t scaleBits = 0;
    static_assert(sizeof scaleBits == sizeof quality_.scale);
    std::memcpy(&scaleBits, &quality_.scale, sizeof scaleBits);
    // The context is mixed in so that a picture from an old context never passes for the current
    // one. The scale goes in as raw float bits, so any change of it counts as a new scene.
    const uint64_t scene = (sceneSignature(*scene_, width, height) * 31 + gpu_->context) * 31 + scaleBits;
    hudFootprints(hud, gatheredHud_);
    const uint64_t hudSig = hudSignature(gatheredHud_);
    const bool sceneStill = scene == presentedScene_;
    // Counted before the early return, so frames that draw nothing count as well. Three equal
    // scenes in a row give 0, 1 and 2, and the third is the first that may use the kept buffer.
    stillSceneFrames_ = sceneStill ? stillSceneFrames_ + 1 : 0;
    // The window still shows this very picture: nothing to draw or present.
    if (presentedValid_ && sceneStill && hudSig == presentedHudSignature_) {
        unchanged_ = true;
        return;
    }
    RenderTarget* picture = nullptr;
    if (stillSceneFrames_ >= kStillFramesBeforeKeeping)
        picture = keptPicture_.acquire(width, height, "Renderer: partial redraws off: ");
    if (picture) {
        drawKept(hud, *picture, window, width, height);
    } else {
        // A moving picture costs no extra copy, and no buffer's memory.
        keptPicture_.release();
        // A buffer made later starts with undefined pixels, so its first frame must be drawn in
        // full.
        keptPictureValid_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, window);  // freeing or making a buffer unbound it
        drawGathered(hud, width, height);
    }
    presentedScene_ = scene;
    presentedHudSignature_ = hudSig;
    // Swapping hands this frame's footprints to the next comparison and lets the old vector's
    // memory be refilled.
    presentedHud_.swap(gatheredHud_);
    presentedValid_ = true;
}

void Renderer::drawKept(const UiDrawList* hud, RenderTarget& picture, GLuint window, int width, int height) {
    // Over the same 3D picture only the HUD changed: redraw where it did, if that can be told.
    if (keptPictureValid_ && presentedValid_) clip_ = hudDamage(presentedHud_, gatheredHud_, width, height);
    picture.bind();
    drawGathered(hud, width, height);
    clip_.reset();
    keptPictureValid_ = true;
    // A blit obeys the scissor test. The window needs the whole picture even when only a rectangle
    // of it was redrawn.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
}

// GL does not follow clip_, so a change of the field takes hold only when this runs again.
void Renderer::applyClip() const {
    if (!clip_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glScissor(clip_->x, clip_->y, clip_->z, clip_->w);
    glEnable(GL_SCISSOR_TEST);
}

// Leaves the presented signatures alone, so an extra draw does not upset render()'s next
// comparison. The clip is dropped because the bound framebuffer need not hold an earlier picture.
void Renderer::drawFrame(Engine& engine, int width, int height) {
    stats_ = RenderStats{};
    clip_.reset();
    if (width <= 0 || height <= 0 || !ensureGpu()) return;
    drawGathered(gather(engine), width, height);
}

const UiDrawList* Renderer::gather(Engine& engine) {
    Scene& s = *scene_;
    World& world = engine.world();

    // Scene facts shared by every camera.
    s.env = EnvironmentSettings{};
    world.findObjectsOfType(s.environments);
    for (Environment* e : s.environments)
        if (e->enabled()) {
            s.env = e->settings;
            break;
        }
    // Quality can only switch fog off, never add it to a scene without any.
    s.env.fog = s.env.fog && quality_.fog;
    s.lightDir = s.env.sunDirection;
    s.lightColor = s.env.sunColor * s.env.sunIntensity;
    world.findObjectsOfType(s.lights);
    for (Light* l : s.lights)
        if (l->enabled()) {
            // The first enabled light replaces the environment's sun entirely, in direction and in
            // colour.
            s.lightDir = l->direction();
            s.lightColor = l->color * l->intensity;
            break;
        }
    float lightLength = glm::length(s.lightDir);
    // A direction of almost no length cannot be normalised without dividing by about zero, so it
    // becomes straight down.
    s.lightDir = lightLength > 1e-6f ? s.lightDir / lightLength : glm::vec3(0, -1, 0);

    s.items.clear();
    s.shadows.clear();
    world.findObjectsOfType(s.renderers);
    for (MeshRenderer* r : s.renderers) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        Mesh& mesh = *r->mesh;
        if (!uploadMesh(mesh, gpu_->context, gpu_->reportedMeshes) || mesh.triangleCount() == 0) continue;
        const Transform& t = r->transform();
        glm::mat4 model = t.localToWorld();
        const Mesh::Bounds& b = mesh.bounds();
        glm::vec3 scale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                        glm::length(glm::vec3(model[2])));
        // A sphere has one radius, so the largest axis counts: radius 2 under scales of 1, 3 and 2
        // becomes 6.
        float maxScale = std::max(scale.x, std::max(scale.y, scale.z));
        Scene::Item item{r, &mesh, model, glm::vec3(model * glm::vec4(b.center, 1.0f)), b.radius * maxScale,
                         r->gameObject().layer()};
        s.items.push_back(item);

        if (r->castsBlobShadow && quality_.blobShadows) {
            // Under the object's pivot: movers stand on theirs (wheels, feet), flyers hold it centred.
            glm::vec3 pivot(model[3]);
            float height = pivot.y - s.env.shadowGroundHeight;
            // Opacity falls in a straight line with height: at 4 above the ground with a fade
            // height of 10, fade is 0.6, and a strength of 0.5 gives 0.3. A fade height of zero or
            // less means no fading.
            float fade = s.env.shadowFadeHeight > 0 ? 1.0f - height / s.env.shadowFadeHeight : 1.0f;
            float opacity = s.env.shadowStrength * fade;
            if (height >= -1e-3f && opacity > 0.0f) {
                float radius = r->blobShadowRadius;
                // Without a radius of its own, the shadow takes half the wider scaled ground side:
                // a 2 by 1 mesh scaled by 1 and 3 gives 1.5.
                if (radius <= 0)
                    radius = 0.5f * std::max((b.max.x - b.min.x) * scale.x, (b.max.z - b.min.z) * scale.z);
                glm::vec3 c(pivot.x, s.env.shadowGroundHeight + 0.02f, pivot.z);
                // Two triangles sharing a diagonal make the square; each vertex also carries its
                // offset from the centre, from -1 to 1, and the opacity.
                const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
                for (glm::vec2 k : corners)
                    s.shadows.push_back({c + glm::vec3(k.x * radius, 0.0f, k.y * radius), {k.x, k.y, opacity}});
            }
        }
    }

    world.findObjectsOfType(s.cameras);
    s.cameras.erase(std::remove_if(s.cameras.begin(), s.cameras.end(), [](Camera* c) { return !c->enabled(); }),
                    s.cameras.end());
    // A stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(s.cameras.begin(), s.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    if (!hudSource_) return nullptr;
    try {
        // Only the address is kept, and drawGathered() reads it after this method has returned, so
        // the list must live on until the frame is drawn.
        const UiDrawList& hud = hudSource_(engine);
        reportedHudError_ = false;
        return &hud;
    } catch (const std::exception& e) {
        if (!reportedHudError_) logError(std::string("Renderer: HUD skipped: ") + e.what());
        // Holds back repeated error lines until the source succeeds once, after which a new
        // failure is logged again.
        reportedHudError_ = true;
        return nullptr;
    }
}

void Renderer::drawGathered(const UiDrawList* hud, int width, int height) {
    stats_ = RenderStats{};
    ++frameCounter_;
    Scene& s = *scene_;

    glFrontFace(GL_CW);  // see mesh.h: outward faces appear clockwise in our left-handed space
    applyClip();
    glDisable(GL_STENCIL_TEST);
    // Clears obey the colour and depth masks, so both must be open before anything is cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Emptying the list sends a failed build down the path without cameras: a black clear, with
    // the HUD still drawn on top.
    if (!s.cameras.empty() && !ensureScenePrograms()) s.cameras.clear();  // reported once
    if (s.cameras.empty()) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    drawCameras(s.cameras, s, width, height);
    stats_.cameras = static_cast<int>(s.cameras.size());
    if (hud) drawHudList(*hud, width, height);
    glBindVertexArray(0);
    stats_.pixelsRedrawn = clip_ ? static_cast<int64_t>(clip_->z) * clip_->w : static_cast<int64_t>(width) * height;
}

std::optional<RgbaImage> Renderer::renderOffscreen(Engine& engine, int width, int height) {
    if (currentGlContext() == 0) {
        logError("Renderer: cannot render offscreen without a GL context");
        return std::nullopt;
    }
    try {
        RenderTarget target(width, height);
        target.bind();
        drawFrame(engine, width, height);
        RgbaImage image = target.read();
        // The image has been read by now, and the target is destroyed on return, so the default
        // framebuffer is bound again. The handler below does the same after a failure.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return image;
    } catch (const std::exception& e) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        logError(std::string("Renderer: cannot render offscreen: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace rm
