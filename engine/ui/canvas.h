#pragma once
// The root of a HUD tree. Its rect is the whole window; reference units scale with the window
// height (scale = height / referenceResolution.y), so a 1280x720 window maps the 1920x1080
// reference x0.667 and a 2400x1080 phone gets a wider reference width of 2400 units.
// Canvases draw by sortOrder (lower first), ties in creation order; a canvas nested under
// another canvas is drawn as part of that one.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rm {

struct Screen;

/// Root of a HUD tree, scaled to the window height.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};  ///< only the height sets the scale
    int sortOrder = 0;                                ///< higher draws on top and takes taps first

    /// Window pixels per reference unit for this screen.
    float scaleFor(const Screen& screen) const;
    /// Creation serial: the tie-break between canvases of equal sortOrder.
    uint64_t serial() const { return serial_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    uint64_t serial_ = 0;
};

}  // namespace rm
