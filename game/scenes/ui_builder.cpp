/*
 * Turns short descriptions into UI objects by creating an object, adding its components and
 * setting their fields. The functions build on one another: uiButton uses uiImage and uiLabel,
 * which use uiGroup, while uiModal and uiSafeArea extend uiStretch. Objects belong to the world,
 * and callers receive references to adjust afterwards.
 */
#include "game/scenes/ui_builder.h"

#include "engine/ui/canvas.h"
#include "engine/ui/modal_panel.h"
#include "engine/ui/rect_transform.h"

namespace rm {

namespace {
// Expects an object without a RectTransform, since it adds one.
RectTransform& place(GameObject& object, const UiPlace& p) {
    auto& rect = object.addComponent<RectTransform>();
    rect.setRect(p.anchor, p.pivot, p.position, p.size);
    return rect;
}
}  // namespace

GameObject& uiCanvas(World& world, const std::string& name, int sortOrder) {
    GameObject& root = world.createObject(name);
    root.addComponent<Canvas>().sortOrder = sortOrder;
    return root;
}

GameObject& uiGroup(World& world, GameObject& parent, const std::string& name, const UiPlace& p) {
    GameObject& object = world.createObject(name, &parent);
    place(object, p);
    return object;
}

GameObject& uiStretch(World& world, GameObject& parent, const std::string& name, float inset) {
    GameObject& object = world.createObject(name, &parent);
    object.addComponent<RectTransform>().setStretch(inset);
    return object;
}

GameObject& uiSafeArea(World& world, GameObject& parent, const std::string& name) {
    GameObject& object = uiStretch(world, parent, name);
    // The lookup cannot come back empty, because uiStretch has just added the RectTransform.
    object.getComponent<RectTransform>()->insideSafeArea = true;
    return object;
}

GameObject& uiModal(World& world, GameObject& parent, const std::string& name, glm::vec4 dim) {
    GameObject& object = uiStretch(world, parent, name);
    object.addComponent<Image>().color = dim;
    object.addComponent<ModalPanel>();
    return object;
}

Image& uiImage(World& world, GameObject& parent, const std::string& name, const UiPlace& p,
               glm::vec4 color, UiShape shape) {
    GameObject& object = uiGroup(world, parent, name, p);
    auto& image = object.addComponent<Image>();
    image.color = color;
    image.shape = shape;
    // A fifth of the shorter side: a button of 320 by 120 gets a radius of 24. Callers can
    // overwrite it on the returned image.
    if (shape == UiShape::RoundedRectangle) image.cornerRadius = std::min(p.size.x, p.size.y) * 0.2f;
    return image;
}

TextLabel& uiLabel(World& world, GameObject& parent, const std::string& name, const UiPlace& p,
                   const std::string& text, float fontSize, glm::vec4 color, TextAlign align) {
    GameObject& object = uiGroup(world, parent, name, p);
    auto& label = object.addComponent<TextLabel>();
    label.setText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    label.verticalAlignment = TextVerticalAlign::Middle;
    return label;
}

// The face and the button share one object, so callers can fetch the Image from the button's
// object.
Button& uiButton(World& world, GameObject& parent, const std::string& name, const UiPlace& p,
                 const std::string& caption, glm::vec4 color, int iconId, float captionSize) {
    Image& face = uiImage(world, parent, name, p, color);
    GameObject& object = face.gameObject();
    auto& button = object.addComponent<Button>();
    // An icon wins over a caption when both are given. With neither, the button stays a plain face
    // to which a caller can add its own label.
    if (iconId > 0) {
        Image& icon = uiImage(world, object, name + "Icon", {ui::Center, ui::Center, {0, 0}, p.size * 0.6f},
                              glm::vec4(1), UiShape::Icon);
        icon.iconId = iconId;
    } else if (!caption.empty()) {
        // Without a given size, the text is 45 % of the height, capped at 44: a height of 80 gives
        // 36, while 120 would give 54 and is cut to 44.
        uiLabel(world, object, name + "Caption", {ui::Center, ui::Center, {0, 0}, p.size}, caption,
                captionSize > 0 ? captionSize : std::min(p.size.y * 0.45f, 44.0f));
    }
    return button;
}

}  // namespace rm
