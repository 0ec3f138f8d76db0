#pragma once
// Where eagles that have reached the player wait: places on a ring around it, each held at a
// fixed compass bearing (so an eagle the player turns to face stays put), handed out on the far
// side from the camera, kept apart from each other, and given up for a new one once the camera
// comes round to their side. Several eagles thus spread apart, stay in view and never crowd the
// lens. Bearings are world yaw in degrees (0 along +Z, 90 along +X).
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace rm::eagle_places {

/// The bearing of the camera's view of the player: from `eye` through `player`, on the ground.
float viewBearing(glm::vec3 player, glm::vec3 eye);

/// The world point at `bearing` around `player`, `radius` away at the player's height.
glm::vec3 point(float bearing, glm::vec3 player, float radius);

/// True while a place at `bearing` lies well off the camera's side of the player.
bool inView(float bearing, glm::vec3 player, glm::vec3 eye);

/// The bearing of the free place in view nearest `from`, at least a set angle from every bearing
/// in `taken`, whose point `open` accepts (nothing stands between it and the player); none when
/// there is no such place.
std::optional<float> pick(glm::vec3 from, glm::vec3 player, glm::vec3 eye, float radius,
                          const std::vector<float>& taken, const std::function<bool(glm::vec3)>& open);

/// A unit direction from `at` towards `goal` that bends away from `eye` while within `clearance`
/// of it, so a body flying past the camera goes around the lens instead of through it.
glm::vec3 steerClearOf(glm::vec3 at, glm::vec3 goal, glm::vec3 eye, float clearance);

}  // namespace rm::eagle_places
