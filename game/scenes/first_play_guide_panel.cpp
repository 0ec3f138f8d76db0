/*
 * Builds the guide as a fading root on a canvas of its own, with an outline and a text card as its
 * children, then hands the guide component its steps and the objects it works with.
 */
#include "game/scenes/first_play_guide_panel.h"

#include "engine/ui/ui_group_alpha.h"
#include "game/scenes/ui_builder.h"
#include "game/settings/first_play_guide.h"

namespace rm {

FirstPlayGuide& buildFirstPlayGuide(World& world, GameObject* panels) {
    GameObject& canvas = uiCanvas(world, "GuideCanvas", 400);
    GameObject& root = uiStretch(world, canvas, "FirstPlayGuide");
    // Zero alpha on the root keeps the outline and card unseen at first, though both exist and are
    // active.
    root.addComponent<UiGroupAlpha>().alpha = 0;
    FirstPlayGuide& guide = root.addComponent<FirstPlayGuide>();
    guide.steps = levelGuideSteps();
    Image& frame = uiImage(world, root, "GuideFrame", {ui::TopLeft, ui::TopLeft, {0, 0}, {100, 100}},
                           {1.0f, 0.85f, 0.2f, 0.35f});
    Image& card = uiImage(world, root, "GuideCard", {ui::TopLeft, ui::TopLeft, {0, 0}, {620, 130}},
                          {0.08f, 0.10f, 0.16f, 0.92f});
    card.cornerRadius = 24;
    // A child of the card, centred in it, so it follows the card; 580 of 620 wide leaves 20 on
    // each side.
    TextLabel& text = uiLabel(world, card.gameObject(), "GuideText", {ui::Center, ui::Center, {0, 0}, {580, 120}}, "", 38,
                              {1.0f, 0.85f, 0.2f, 1});
    text.wrap = true;
    guide.frame = &frame.gameObject();
    guide.card = &card.gameObject();
    guide.hintText = &text;
    guide.panels = panels;
    return guide;
}

}  // namespace rm
