#pragma once
// The player's control settings applied to a level's on-screen controls, as a transform on top of
// the HUD's own layout (see control_layout.h): left-handed swaps the stick and the action buttons
// to the other sides, button size scales the controls as far as they fit, opacity fades them,
// turn sensitivity scales the turn strip. While a game controller drives play the controls fade
// out and the pad presses them; a touch brings them back.
#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/settings/control_layout.h"

namespace rm {

class PressButton;
class UiGroupAlpha;

class HudControlSettings : public Component {
public:
    std::vector<Ref<GameObject>> layoutGroups;  ///< groups whose children size and side follow the settings
    std::vector<Ref<GameObject>> fadeGroups;    ///< groups faded by the opacity setting and for a pad
    std::vector<Ref<GameObject>> fixedGroups;   ///< groups of HUD items the controls must keep clear of
    Ref<GameObject> allPanels{"allPanels"};      ///< while any is up the pad drives menus

    /// The button scale in force: the player's, or less where the controls would not fit.
    float buttonScale() const { return scale_; }

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Placed {
        Ref<RectTransform> rect{"rect"};
        ControlPlace place;  ///< as the HUD laid it out
    };
    void applyLayout();
    void drivePad();
    bool playing();
    void hold(Ref<PressButton>& held, PadButton pad, std::initializer_list<const char*> names);

    std::vector<Placed> placed_;
    std::vector<ControlPlace> fixedItems_;
    std::vector<Ref<UiGroupAlpha>> fades_;
    Ref<PressButton> heldFire_{"heldFire"};
    Ref<PressButton> heldCannon_{"heldCannon"};
    float padFade_ = 1;
    float scale_ = 1;
    uint64_t subscription_ = 0;
};

}  // namespace rm
