#pragma once
// The player's control settings applied to a level's on-screen controls, as a transform on top of
// the HUD's own layout: left-handed mirrors every control across the screen's middle (stick and
// action buttons swap sides), button size scales them about their anchors, opacity fades them,
// turn sensitivity scales the turn strip. While a game controller drives play the controls fade
// out and the pad presses them; a touch brings them back.
#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace rm {

class PressButton;
class UiGroupAlpha;

class HudControlSettings : public Component {
public:
    std::vector<Ref<GameObject>> controlGroups;  ///< the groups whose children are controls
    Ref<GameObject> allPanels{"allPanels"};      ///< while any is up the pad drives menus

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    struct Placed {
        Ref<RectTransform> rect{"rect"};
        glm::vec2 anchorMin, anchorMax, pivot, position, size;  ///< as the HUD laid it out
    };
    void applyLayout();
    void drivePad();
    bool playing();
    void hold(Ref<PressButton>& held, PadButton pad, std::initializer_list<const char*> names);

    std::vector<Placed> placed_;
    std::vector<Ref<UiGroupAlpha>> fades_;
    Ref<PressButton> heldFire_{"heldFire"};
    Ref<PressButton> heldCannon_{"heldCannon"};
    float padFade_ = 1;
    uint64_t subscription_ = 0;
};

}  // namespace rm
