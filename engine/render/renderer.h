#pragma once
// The GL ES 3 renderer: at frame step 8 it draws every camera in depth order and then the HUD
// draw list. Per camera: clear, opaque surfaces (culled by bounding sphere, sorted by shader and
// mesh, near to far), the sky gradient behind them (drawn after them so covered pixels cost
// nothing, at the far plane so it stays behind), blob shadows, transparent surfaces far to near.
// Lighting and fog are per vertex. Shaders are `#version 300 es` only, so phones and WebGL2 run
// the same code.
//
// A still 3D picture (unchanged for kStillFramesBeforeKeeping frames) is kept in a buffer of the
// renderer's own: a frame that changes only a few HUD commands redraws just the rectangle they
// cover there, and the buffer is copied to the window, whose pixels are never relied on after a
// swap. A moving picture is drawn straight into the window.
//
// Threading: main thread only, with the GL context of the drawing current. GPU resources are made
// lazily in whichever context is current and made again after a context change.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/render_target.h"
#include "engine/render/rgba_image.h"
#include "engine/ui/ui_draw_list.h"

namespace rm {

class Camera;
class Engine;
struct HudFootprint;
struct HudProgram;

/// Counts of the last drawn frame, for tests and the benchmark.
struct RenderStats {
    int cameras = 0;        ///< cameras drawn
    int drawCalls = 0;      ///< all GL draws: sky, meshes, shadows, HUD
    int meshesDrawn = 0;    ///< meshes drawn over all cameras (each copy counted)
    int meshDraws = 0;      ///< draw calls those took: copies of one mesh share an instanced draw
    int meshesCulled = 0;   ///< outside a camera's frustum
    int64_t triangles = 0;  ///< mesh triangles submitted
    int blobShadows = 0;    ///< discs drawn over all cameras
    int hudCommands = 0;    ///< HUD commands drawn
    int hudDraws = 0;       ///< draw calls those took: commands sharing program and texture share a draw
    int textureUploads = 0; ///< HUD bitmaps (re)uploaded this frame
    int sceneWidth = 0;     ///< pixels across the cameras drew into (the render scale applied)
    int sceneHeight = 0;    ///< pixels down the cameras drew into
    int64_t pixelsRedrawn = 0;  ///< of the target: all of it, or the rectangle a partial redraw redrew
};

/// What the player's graphics setting asks of the renderer.
struct RenderQuality {
    float scale = 1;          ///< 0.25..1 of the target's size for the 3D scene; the HUD stays sharp
    bool blobShadows = true;  ///< draw blob shadows
    bool fog = true;          ///< allow the scene's distance fog
};

/// The engine's renderer: a System (render hook) and a service.
class Renderer : public System {
public:
    /// Where the HUD comes from each frame; the reference must stay valid until the call returns.
    using HudSource = std::function<const UiDrawList&(Engine&)>;

    /// The engine's renderer, provided and registered as a system on first use.
    static Renderer& of(Engine& engine);

    /// Makes no GL calls until the first draw.
    Renderer();
    /// Frees GPU resources of the current context (see releaseGpu).
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Frame step 8: draws the frame into the window (see setWindowTarget) at engine.screen()
    /// size, unless the picture is the very one drawn there last (see frameUnchanged).
    void render(Engine& engine) override;
    /// Frames the 3D part must stay unchanged before render() keeps the picture for partial redraws.
    static constexpr int kStillFramesBeforeKeeping = 2;
    /// Where render() draws: the window's default framebuffer (nullptr, the default) or a target
    /// standing in for it, which must outlive its use.
    void setWindowTarget(const RenderTarget* target) { windowTarget_ = target; }
    /// True when the last render() found nothing changed and drew nothing: the window already
    /// shows the frame, so it need not be presented again.
    bool frameUnchanged() const { return unchanged_; }
    /// Makes the next render() draw all of even an unchanged picture (the window lost its pixels:
    /// shown again, resized, a new context).
    void invalidatePresentedFrame() { presentedValid_ = false; }

    /// Sets (or with nullptr clears) the HUD provider. An exception from it skips the HUD of
    /// that frame with one error line.
    void setHudSource(HudSource source) { hudSource_ = std::move(source); }
    /// Draws the scene and the HUD into the bound framebuffer, which is width × height pixels.
    /// Needs a current GL context; logs an error once and draws nothing without one.
    void drawFrame(Engine& engine, int width, int height);
    /// Draws the current scene once more into an offscreen framebuffer and reads it back.
    /// Needs a current GL context; nullopt (with an error line) when drawing is impossible.
    std::optional<RgbaImage> renderOffscreen(Engine& engine, int width, int height);

    /// Sets the quality of later frames (the scale is clamped to 0.25..1).
    void setQuality(const RenderQuality& quality);
    /// The quality in force.
    const RenderQuality& quality() const { return quality_; }

    /// Builds up to `budget` of the programs that later frames will need (the scene's, the HUD's
    /// shapes; icons stay built on first use) ahead of their first use, so a first 3D scene or
    /// a new shape does not stall on a compile. True while some remain; false at once without a
    /// GL context.
    bool warmUpPrograms(int budget);

    /// Counts of the last drawFrame.
    const RenderStats& stats() const { return stats_; }
    /// Deletes GPU resources of the current context; call before destroying that context.
    void releaseGpu();

    /// GL objects of a context and the frame's gathered scene (engine/render/renderer_parts.h).
    struct Gpu;
    struct Scene;

private:
    bool ensureGpu();
    bool ensureScenePrograms();
    const UiDrawList* gather(Engine& engine);
    void drawGathered(const UiDrawList* hud, int width, int height);
    void drawCamera(Camera& camera, Scene& scene, int width, int height);
    void cullAndSort(const Camera& camera, Scene& scene, const glm::mat4& viewProj);
    void drawSky(const Camera& camera, const glm::mat4& projection);
    void drawShadows(const Scene& scene, const glm::mat4& viewProj);
    void drawHudList(const UiDrawList& hud, int width, int height);
    /// The HUD shader variant of a shape family, built on first use (a failure is logged once).
    HudProgram& hudProgram(int family, bool filled);
    void drawCameras(const std::vector<Camera*>& cameras, Scene& scene, int width, int height);
    void drawKept(const UiDrawList* hud, RenderTarget& picture, unsigned window, int width, int height);
    void applyClip() const;

    HudSource hudSource_;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<Scene> scene_;
    RenderStats stats_;
    RenderQuality quality_;
    RenderTargetSlot sceneBuffer_;  ///< the scaled 3D picture, when the scale is below 1
    RenderTargetSlot keptPicture_;  ///< the last presented frame, while the 3D part stands still
    bool keptPictureValid_ = false;  ///< keptPicture_ holds the frame presented last
    const RenderTarget* windowTarget_ = nullptr;
    std::optional<glm::ivec4> clip_;  ///< the only pixels drawing may touch (x, y, w, h), if set
    std::vector<HudFootprint> presentedHud_, gatheredHud_;
    uint64_t presentedScene_ = 0;
    uint64_t presentedHudSignature_ = 0;
    int stillSceneFrames_ = 0;  ///< frame steps in a row with the same 3D part
    bool reportedNoContext_ = false;
    bool reportedHudError_ = false;
    int64_t frameCounter_ = 0;
    bool presentedValid_ = false;
    bool unchanged_ = false;
};

}  // namespace rm
