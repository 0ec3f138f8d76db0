#pragma once
// How scripts find what they tap and read: the UI's own hit rectangles and labels.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rm {

class Engine;

/// The finger id scripted taps use, apart from the mouse (0) and real fingers.
constexpr int kScriptFinger = 9001;

/// Window-pixel centre of the visible UI object of that name, if there is one.
std::optional<glm::vec2> uiCentreOf(Engine& engine, const std::string& name);
/// Window-pixel centre of the n-th (modulo their number) visible interactable button not named in
/// `except`, in world order; none when there is no such button. Random play (scripts/soak) uses it.
std::optional<glm::vec2> anyButtonCentre(Engine& engine, unsigned long long n, const std::vector<std::string>& except);
/// Reference-canvas pixels (1920x1080) to window pixels.
glm::vec2 referenceToPixels(Engine& engine, glm::vec2 reference);
/// The text of the label on the object of that name (active or not), if there is one.
std::optional<std::string> labelTextOf(Engine& engine, const std::string& name);

}  // namespace rm
