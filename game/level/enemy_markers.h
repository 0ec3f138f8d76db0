#pragma once
// The HUD's enemy markers: a ring over the enemy the lock-on holds, and for every living enemy out
// of view an arrow on the border of the HUD's area (the safe area), at the point where the line
// from the area's middle towards the enemy's projection leaves it and turned to point along that
// line; an enemy behind the camera is marked on the side it lies on, towards the bottom edge when
// it is straight behind. Sits on the aiming HUD's group, whose rect it lays the markers out in.
// Late step, after the cameras and the lock-on.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class EnemyMarkers : public Component {
public:
    Ref<GameObject> lockMarker{"lockMarker"};  ///< shown over the locked enemy
    std::vector<Ref<GameObject>> edgeMarkers;  ///< arrows pointing up when unturned, nearest enemy first
    float edgeInset = 60;                      ///< reference pixels from the area's border to an arrow's middle

    /// A living enemy whose body's middle projects inside the HUD's area, in front of the camera.
    struct Seen {
        GameObject* enemy = nullptr;
        glm::vec2 point{0};  ///< reference pixels (1080 tall, origin top left)
    };
    /// A living enemy out of view, and its arrow.
    struct Marked {
        GameObject* enemy = nullptr;
        glm::vec2 point{0};      ///< the arrow's middle, reference pixels
        glm::vec2 direction{0};  ///< unit, screen axes (y down), the way to the enemy
    };

    void lateUpdate() override;

    /// What a player sees as of the latest late step: the enemies on screen, the enemies marked at
    /// the edge (each living enemy is in one of the two; beyond the arrows on hand, in neither).
    const std::vector<Seen>& onScreen() const { return seen_; }
    const std::vector<Marked>& atEdge() const { return marked_; }

    /// The world's enemy markers, or nullptr while the aiming HUD is hidden (the level's opening
    /// view, a pause or result panel) or outside a level.
    static EnemyMarkers* of(World& world);

private:
    void place(GameObject& marker, glm::vec2 pixel, float turnDegrees);

    std::vector<Seen> seen_;
    std::vector<Marked> marked_;
};

}  // namespace rm
