#pragma once
// A corner map of the HUD: its own rect (usually with an Image background) shows the ground around
// a centre object, `range` units from the middle to the rect's shorter edge. Markers are small
// shapes at the tracked objects' places relative to the centre (x right, z up on the map);
// markers beyond the range sit on the border when clampToEdge, else are not drawn.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui_graphic.h"

namespace rm {

/// One tracked object on a minimap. Owned by its Minimap; references stay valid with it.
class MinimapMarker {
public:
    explicit MinimapMarker(GameObject* tracked, glm::vec4 color);

    glm::vec4 color;                  ///< straight alpha
    float size = 18;                  ///< reference units
    UiShape shape = UiShape::Circle;
    int iconId = 0;                   ///< for UiShape::Icon

    /// Shows or hides the marker.
    void setActive(bool active) { active_ = active; }
    /// True unless hidden with setActive(false).
    bool active() const { return active_; }
    /// The tracked object, or nullptr once it is gone.
    GameObject* tracked() const { return tracked_.tryGet(); }
    /// Follows another object.
    void setTracked(GameObject* tracked) { tracked_ = tracked; }

private:
    Ref<GameObject> tracked_{"tracked"};
    bool active_ = true;
};

/// HUD map of markers around a centre object.
class Minimap : public UiGraphic {
public:
    float range = 60;                 ///< world units from the centre to the rect's shorter edge
    bool rotateWithTarget = false;    ///< turn the map so the centre object's heading points up
    bool clampToEdge = true;          ///< far markers sit on the border instead of vanishing

    /// The object the map is centred on (nullptr: none, markers are not drawn).
    void setCenterTarget(GameObject* target) { center_ = target; }
    /// The centre object, or nullptr when unset or gone.
    GameObject* centerTarget() const { return center_.tryGet(); }
    /// Adds a marker following `tracked`.
    MinimapMarker& addMarker(GameObject* tracked, glm::vec4 color);
    /// Every marker, in the order added (later ones draw on top).
    const std::vector<std::unique_ptr<MinimapMarker>>& markers() const { return markers_; }

    /// Where a world point falls on a map drawn in `rect`, in pixels, before any edge clamping.
    glm::vec2 mapPoint(glm::vec3 world, const Rect& rect) const;

    void appendDrawCommands(UiDrawContext& context) override;

private:
    Ref<GameObject> center_{"centerTarget"};
    std::vector<std::unique_ptr<MinimapMarker>> markers_;
};

}  // namespace rm
