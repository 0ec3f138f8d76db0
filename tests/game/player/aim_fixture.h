#pragma once
// The real "Game_Play" with helpers for aiming: the level's eagles parked out of the way, the aim
// pad dragged, an eagle placed on the reticle's ray, light shots fired through their buttons and
// followed in flight.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tests/support/game_fixture.h"

namespace rm {
class AimPoint;
}

namespace rm::test {

class AimFixture : public GameFixture {
protected:
    /// The level's eagles, in creation order.
    std::vector<GameObject*> eagles();
    /// Parks every eagle far off, still and harmless, so that only the ones a test places count.
    void parkEagles();
    /// Drags one finger over "touchField" by `reference` pixels within a frame, then lifts it.
    void dragAimPad(glm::vec2 reference);
    /// The main camera's aim point; fails the test when there is none.
    AimPoint& aim();
    /// Moves `eagle` so that its body's middle sits `distance` along the reticle's ray, plus
    /// `sideways` units to the ray's right and `up` above it.
    void placeUnderReticle(GameObject& eagle, float distance, float sideways = 0, float up = 0);
    /// Fires one light shot through the visible fire button and returns it (nullptr: none).
    GameObject* fire(const std::string& button);
    /// How near the shot comes to `point` while it flies (at most 3 s), in units.
    float closestApproach(GameObject& shot, glm::vec3 point);
};

}  // namespace rm::test
