#pragma once
// Building blocks for scene builders' HUDs: the objects an editor would lay out, with their
// RectTransform, Image, TextLabel and Button set. Positions are reference units (1920x1080), y down.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace rm {

/// Where a HUD object sits: anchor point in the parent (0..1, top-left origin), its pivot,
/// position from the anchor and size.
struct UiPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0};
    glm::vec2 size{100};
};

namespace ui {
inline constexpr glm::vec2 TopLeft{0, 0}, Top{0.5f, 0}, TopRight{1, 0}, Left{0, 0.5f}, Center{0.5f, 0.5f},
    Right{1, 0.5f}, BottomLeft{0, 1}, Bottom{0.5f, 1}, BottomRight{1, 1};
}  // namespace ui

/// A canvas root object.
GameObject& uiCanvas(World& world, const std::string& name, int sortOrder = 0);
/// An empty HUD object placed in its parent.
GameObject& uiGroup(World& world, GameObject& parent, const std::string& name, const UiPlace& place);
/// An empty HUD object filling its parent.
GameObject& uiStretch(World& world, GameObject& parent, const std::string& name, float inset = 0);
/// A group filling its parent clipped to the screen's safe area: widgets anchored to the window's
/// edges go under it so that no notch or rounded corner cuts them.
GameObject& uiSafeArea(World& world, GameObject& parent, const std::string& name);
/// A full-screen panel in `dim` that owns the screen while it is up: it takes every touch that
/// lands beneath its own widgets, and the back key (ModalPanel).
GameObject& uiModal(World& world, GameObject& parent, const std::string& name, glm::vec4 dim);
/// A coloured shape.
Image& uiImage(World& world, GameObject& parent, const std::string& name, const UiPlace& place,
               glm::vec4 color, UiShape shape = UiShape::RoundedRectangle);
/// A text label.
TextLabel& uiLabel(World& world, GameObject& parent, const std::string& name, const UiPlace& place,
                   const std::string& text, float fontSize, glm::vec4 color = glm::vec4(1),
                   TextAlign align = TextAlign::Center);
/// A button with a rounded face and a caption (an icon when `iconId` is above 0). The caption's
/// size is `captionSize` when above 0, else it follows the button's height.
Button& uiButton(World& world, GameObject& parent, const std::string& name, const UiPlace& place,
                 const std::string& caption, glm::vec4 color, int iconId = 0, float captionSize = 0);

/// Calls `handler` on `target` when the button is clicked; a removed target is a missing reference.
template <class T>
void bindClick(Button& button, T& target, void (T::*handler)()) {
    Ref<T> ref("onClick target", &target);
    button.onClick.subscribe([ref, handler] { (ref.get().*handler)(); });
}

}  // namespace rm
