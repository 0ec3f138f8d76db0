#include "game/scenes/aim_hud.h"

#include "game/scenes/ui_builder.h"

namespace rm {

GameObject& buildAimHud(World& world, GameObject& parent) {
    GameObject& hud = uiStretch(world, parent, "AimHud");
    Image& reticle = uiImage(world, hud, "Reticle", {ui::Center, ui::Center, {0, 0}, {66, 66}}, {1, 1, 1, 0.85f},
                             UiShape::Ring);
    reticle.ringThickness = 0.16f;
    uiImage(world, reticle.gameObject(), "ReticleDot", {ui::Center, ui::Center, {0, 0}, {10, 10}}, {1, 1, 1, 0.9f},
            UiShape::Circle);

    return hud;
}

}  // namespace rm
