#pragma once
// Small HUD builders shared by the UI and kit tests.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace rm::test {

/// A canvas root object.
inline GameObject& makeCanvas(World& world, const std::string& name = "Canvas", int sortOrder = 0) {
    GameObject& root = world.createObject(name);
    root.addComponent<Canvas>().sortOrder = sortOrder;
    return root;
}

/// A UI object centred at `center` (reference units from the top-left) with `size`.
inline GameObject& makeRect(World& world, GameObject& parent, const std::string& name,
                            glm::vec2 center, glm::vec2 size) {
    GameObject& o = world.createObject(name, &parent);
    o.addComponent<RectTransform>().setRect({0, 0}, {0.5f, 0.5f}, center, size);
    return o;
}

/// A button with an Image, counting its clicks into `clicks`.
inline Button& makeButton(World& world, GameObject& parent, const std::string& name,
                          glm::vec2 center, glm::vec2 size, int& clicks) {
    GameObject& o = makeRect(world, parent, name, center, size);
    o.addComponent<Image>();
    Button& b = o.addComponent<Button>();
    b.onClick.subscribe([&clicks] { ++clicks; });
    return b;
}

}  // namespace rm::test
