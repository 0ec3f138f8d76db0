#pragma once
// What the UI hands the renderer each frame: flat, back-to-front draw commands in window pixels.
// The UI never touches GL; the renderer never walks UI components.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace rm {

enum class UiShape { Rectangle, RoundedRectangle, Circle, Ring, Triangle, Icon };
enum class FillMethod { None, Horizontal, Vertical, Radial };

/// Pixels of a rendered text or image, RGBA8, rows top to bottom, tightly packed.
struct UiBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 0;  ///< changes whenever the pixels change; renderers cache by (id, version)
    uint64_t id = 0;       ///< stable for the bitmap's owner
};

/// One quad of the HUD.
struct UiDrawCommand {
    glm::vec2 topLeft{0};     ///< window pixels, origin top-left
    glm::vec2 size{0};        ///< window pixels
    float rotationDeg = 0;    ///< about the rect's pivot point
    glm::vec2 pivot{0.5f};    ///< 0..1 inside the rect
    glm::vec4 color{1};       ///< straight alpha; multiplies the bitmap when there is one
    UiShape shape = UiShape::Rectangle;
    int iconId = 0;           ///< which procedural icon, for UiShape::Icon
    float cornerRadius = 0;   ///< pixels, for rounded rectangles
    float ringThickness = 0;  ///< 0..1 of the radius, for rings
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;     ///< 0..1
    bool fillReversed = false;
    std::shared_ptr<const UiBitmap> bitmap;  ///< text or picture; null for a plain shape
};

/// The frame's HUD, in drawing order.
struct UiDrawList {
    std::vector<UiDrawCommand> commands;
};

}  // namespace rm
