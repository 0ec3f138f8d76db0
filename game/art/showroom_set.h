#pragma once
// The look the front-end screens share: their palette, and the lit showroom set (camera, floor,
// turntable pad and the display cars) that sits behind the menus.
#include <glm/glm.hpp>
#include <string>

namespace rm {

class GameObject;
class World;

namespace menu {
/// Card and badge backing.
inline constexpr glm::vec4 Panel{0.07f, 0.09f, 0.15f, 0.9f};
/// Veil behind a confirmation.
inline constexpr glm::vec4 Dim{0, 0, 0, 0.6f};
/// Go-ahead buttons.
inline constexpr glm::vec4 Green{0.20f, 0.68f, 0.32f, 1};
/// Secondary buttons.
inline constexpr glm::vec4 Blue{0.18f, 0.45f, 0.85f, 1};
/// Leaving and warnings.
inline constexpr glm::vec4 Red{0.80f, 0.22f, 0.20f, 1};
/// Titles, currency and rings.
inline constexpr glm::vec4 Gold{0.95f, 0.75f, 0.20f, 1};
/// Back and minor buttons.
inline constexpr glm::vec4 Grey{0.32f, 0.36f, 0.44f, 1};
/// Loading overlays.
inline constexpr glm::vec4 Backdrop{0.03f, 0.04f, 0.07f, 1};
}  // namespace menu

/// The showroom: a camera looking at a turntable pad at the origin, its floor and lights.
/// `cameraPosition` and `cameraEuler` frame it for the screen on top.
void buildShowroomSet(World& world, glm::vec3 cameraPosition, glm::vec3 cameraEuler);
/// Car `index` (0..4) with its wheels, standing on the pad, yawed by `yaw` degrees.
GameObject& buildDisplayCar(World& world, int index, const std::string& name, float yaw);

}  // namespace rm
