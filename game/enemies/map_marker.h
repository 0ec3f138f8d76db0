#pragma once
// An enemy's blip on the level's minimap. The map lives in the HUD and the enemies in the level
// content, so the marker is registered with the scene's Minimap when the enemy first runs, and
// the enemies' on/off switch is kept here until then.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_draw_list.h"

namespace rm {

class Minimap;
class MinimapMarker;

class MapMarker : public Component {
public:
    glm::vec4 color{0.95f, 0.2f, 0.15f, 1};  ///< straight alpha
    UiShape shape = UiShape::Circle;
    float size = 18;                          ///< reference units

    /// Shows or hides the blip (before the map is found too).
    void setActive(bool active);
    /// Whether the blip is switched on.
    bool active() const { return active_; }
    /// The minimap's marker, or nullptr while no map has been found.
    MinimapMarker* marker() const;

    /// Finds the scene's Minimap and adds this object's marker to it.
    void start() override;

private:
    Ref<Minimap> map_{"minimap"};
    MinimapMarker* marker_ = nullptr;  ///< owned by map_, valid while map_ is
    bool active_ = true;
};

}  // namespace rm
