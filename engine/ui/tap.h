#pragma once
// Real taps for tests and UI scripts: they go through Input and the UiSystem's hit test, exactly
// as a finger would.
#include <glm/glm.hpp>
#include <string>

namespace rm {

class Engine;
class GameObject;
struct Screen;

/// Window pixels of a point given in reference units (1080 units = the window height).
glm::vec2 referenceToPixel(const Screen& screen, glm::vec2 reference);
/// A finger lands at `pixel` (window pixels), one frame runs, it lifts there and one more runs.
void tapAt(Engine& engine, glm::vec2 pixel);
/// Taps the centre of the first visible object named `name`; false (and no frames run) when no
/// such object is visible or no UiSystem is installed.
bool tapObject(Engine& engine, const std::string& name);
/// Taps the centre of `object`; false (and no frames run) when it is not visible.
bool tapObject(Engine& engine, GameObject& object);

}  // namespace rm
