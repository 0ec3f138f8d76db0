#pragma once
// The HUD: routes fingers to widgets right after input is polled, and builds the frame's draw
// list for the renderer. A service and a System; install it once per engine.
//
// Walk order (draw order): live canvases by sortOrder then creation, each tree depth-first in
// child order, skipping inactive objects. Taps go the other way: the last drawn target first.
// While a ModalPanel is up, the top-most one takes every finger that no target drawn after it
// takes, and the back key's edges (see modal_panel.h). Objects whose RectTransform is
// insideSafeArea lay out in the window's safe area (safe_area.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/object_table.h"
#include "engine/core/system.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace rm {

class Canvas;
class Engine;
class GameObject;
class UiTouchTarget;
struct Screen;
struct Touch;

/// Touch routing and draw-list building for every canvas. Main thread only.
class UiSystem : public System {
public:
    UiSystem() = default;
    ~UiSystem() override;

    /// Provides the UiSystem service and registers it as a system; returns the existing one when
    /// already installed. Canvases alive at that moment are picked up.
    static UiSystem& install(Engine& engine);
    /// The installed UiSystem; throws MissingService when absent.
    static UiSystem& of(Engine& engine);

    /// Routes new fingers, marks captured ones and calls every reachable target's touchFrame.
    void afterInput(Engine& engine) override;
    /// Rebuilds drawList() for the current layout. The renderer calls it before drawing.
    void build(Engine& engine);
    /// The draw list of the last build.
    const UiDrawList& drawList() const { return drawList_; }
    /// Window-pixel rect outlined on top of everything at the next builds (a pad's focus), or none.
    void setHighlight(std::optional<Rect> rect) { highlight_ = rect; }

    /// Pixel rect of the object through its parents (RectTransform::rectOf).
    Rect screenRect(GameObject& object) const;
    /// True when the object is active in the hierarchy under a live canvas.
    bool visible(GameObject& object) const;
    /// Pixels per reference unit of the canvas above the object (the screen's when none).
    float scaleOf(GameObject& object) const;

    /// A reachable touch target with its rect, for pad focus.
    struct TargetRect {
        UiTouchTarget* target;
        Rect rect;
        int layer;  ///< position of its canvas in draw order: higher is on top
    };
    /// Every reachable, enabled touch target in draw order (bottom first); while a modal panel is
    /// up, only those drawn from it on.
    std::vector<TargetRect> touchTargets(Engine& engine);

    /// An object drawn this frame, with its rect in pixels; belowModal when a modal panel drawn
    /// later covers it (it takes no touch while that panel is up).
    struct Placed {
        GameObject* object;
        Rect rect;
        bool belowModal;
    };
    /// Every object the HUD would draw now, in draw order.
    std::vector<Placed> placements(Engine& engine);

    /// The finger `target` owns this frame, or nullptr.
    const Touch* touchOf(const UiTouchTarget& target) const;

    /// Font settings and the text renderer shared by every label.
    FontLibrary& fonts() { return fonts_; }

    /// Called by Canvas when it goes live or stops being live.
    void registerCanvas(Canvas& canvas);
    void unregisterCanvas(Canvas& canvas);

private:
    struct Visit {
        GameObject* object;
        Rect rect;
        float scale;
        float alpha;  ///< product of the UiGroupAlpha values on the way down
    };
    struct Owner {
        Handle target;          ///< the widget that owns the finger (may be gone)
        UiTouchTarget* ptr;
        bool captures;
    };
    std::vector<Canvas*> liveRoots();
    void walk(Engine& engine, std::vector<Visit>& out);
    void walkObject(GameObject& object, const Rect& parent, float scale, float alpha, const Screen& screen,
                    std::vector<Visit>& out);

    Engine* engine_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::unordered_map<int, Owner> owners_;  ///< finger id -> owner, for the finger's whole life
    std::vector<Handle> reachedLastFrame_;
    std::vector<UiTouchTarget*> reachedPtrs_;
    std::vector<Visit> scratch_;
    std::vector<UiTouchTarget*> touchables_;               ///< afterInput's, kept for its storage
    std::unordered_set<const GameObject*> touchHolders_;  ///< their objects
    UiDrawList drawList_;
    std::optional<Rect> highlight_;
    FontLibrary fonts_;
};

}  // namespace rm
