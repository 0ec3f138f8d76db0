/*
 * Builds the on-screen pieces of the player's HUD: round hold buttons, the turn strip, the
 * minimap, the damage edges and the shore text. The builders create objects under a given parent,
 * add the component that does the work during play and fill in its references. Where more wiring
 * is needed they return what they made, and buildPlayerRig attaches handlers, markers or
 * visibility rules. The lift button's click handler is attached here instead, so it needs a rig
 * whose robot and cars already exist.
 */
#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/kit/minimap.h"
#include "engine/kit/touch_axis_strip.h"
#include "engine/render/hud_icons.h"
#include "engine/ui/rect_transform.h"
#include "game/level/damage_feedback.h"
#include "game/level/hurdle_detection.h"
#include "game/level/shore_warning.h"
#include "game/scenes/player_parts.h"
#include "game/scenes/player_rig.h"

namespace rm::rig {

PressButton& pressButton(World& world, GameObject& parent, const std::string& name, const UiPlace& place,
                         const std::string& caption, glm::vec4 color) {
    Image& face = uiImage(world, parent, name, place, color, UiShape::Circle);
    // The caption takes 26% of the button's height up to a limit of 40: a height of 120 gives
    // 31.2, while 170 would give 44.2 and is held to 40.
    uiLabel(world, face.gameObject(), name + "Caption", {ui::Center, ui::Center, {0, 0}, place.size}, caption,
            std::min(place.size.y * 0.26f, 40.0f));
    return face.gameObject().addComponent<PressButton>();
}

// The refresh button lifts whichever of the player's bodies is on show.
void bindToShownBodies(Button& button, const PlayerRig& rig) {
    // The click handler captures this list by value, because the rig passed in is a local of
    // buildPlayerRig and must not be referred to later. A car added to the rig after this call is
    // not covered.
    std::vector<Ref<HurdleDetection>> bodies;
    bodies.emplace_back("OnRefreshBtn target", rig.robot->getComponent<HurdleDetection>());
    for (GameObject* car : rig.cars) bodies.emplace_back("OnRefreshBtn target", car->getComponent<HurdleDetection>());
    button.onClick.subscribe([bodies] {
        // A reference that no longer resolves is skipped, and so is a form hidden by itself or
        // through a parent.
        for (const auto& body : bodies)
            if (HurdleDetection* h = body.tryGet(); h && h->gameObject().activeInHierarchy()) h->OnRefreshBtn();
    });
}

GameObject& turnStrip(World& world, GameObject& parent) {
    Image& strip = uiImage(world, parent, "horizontalTouch", {ui::Bottom, ui::Bottom, {0, -34}, {480, 120}},
                           glm::vec4(1, 1, 1, 0.16f));
    // A slide across the whole strip (480 reference pixels) turns the form 192 degrees.
    strip.gameObject().addComponent<TouchAxisStrip>().pixelGain = 4;
    Image& left = uiImage(world, strip.gameObject(), "TurnLeftIcon", {ui::Left, ui::Left, {20, 0}, {80, 80}},
                          glm::vec4(1, 1, 1, 0.6f), UiShape::Icon);
    left.iconId = kIconArrowLeft;
    Image& right = uiImage(world, strip.gameObject(), "TurnRightIcon", {ui::Right, ui::Right, {-20, 0}, {80, 80}},
                           glm::vec4(1, 1, 1, 0.6f), UiShape::Icon);
    right.iconId = kIconArrowRight;
    uiLabel(world, strip.gameObject(), "TurnCaption", {ui::Center, ui::Center, {0, 0}, {400, 60}}, "SLIDE TO TURN", 30,
            glm::vec4(1, 1, 1, 0.6f));
    return strip.gameObject();
}

Minimap& buildMinimap(World& world, GameObject& canvas) {
    GameObject& frame = world.createObject("MinimapFrame", &canvas);
    frame.addComponent<RectTransform>().setRect(ui::TopRight, {1, 0}, {-30, 150}, {280, 280});
    Image& back = frame.addComponent<Image>();
    back.shape = UiShape::Circle;
    back.color = {0.05f, 0.08f, 0.12f, 0.55f};
    GameObject& map = world.createObject("mccScript", &frame);
    map.addComponent<RectTransform>().setStretch(10);
    // The map leaves here without a centre or markers; buildPlayerRig sets both.
    Minimap& minimap = map.addComponent<Minimap>();
    minimap.range = 150;
    return minimap;
}

DamageFeedback& buildDamageFeedback(World& world, GameObject& canvas, Image& healthBar) {
    GameObject& holder = uiStretch(world, canvas, "DamageFeedback");
    auto& feedback = holder.addComponent<DamageFeedback>();
    holder.addComponent<AudioSource>();
    feedback.warningSound = synthLowHealth();
    feedback.healthBar = &healthBar;
    // Alpha is 0, so the strips start out invisible although their objects are active.
    const glm::vec4 red{0.95f, 0.05f, 0.04f, 0};
    // Wider than the widest screen, so the top and bottom strips span any of them.
    const UiPlace places[DamageFeedback::kEdges] = {{ui::Left, ui::Left, {0, 0}, {120, 1080}},
                                                    {ui::Right, ui::Right, {0, 0}, {120, 1080}},
                                                    {ui::Top, ui::Top, {0, 0}, {2800, 110}},
                                                    {ui::Bottom, ui::Bottom, {0, 0}, {2800, 110}}};
    // Names, places and feedback.edges share one index, so their orders must stay in step: index 2
    // is the top strip, named DamageEdgeAhead.
    const char* names[DamageFeedback::kEdges] = {"DamageEdgeLeft", "DamageEdgeRight", "DamageEdgeAhead",
                                                 "DamageEdgeBehind"};
    for (int e = 0; e < DamageFeedback::kEdges; ++e)
        feedback.edges[e] = &uiImage(world, holder, names[e], places[e], red, UiShape::Rectangle);
    return feedback;
}

void buildShoreWarning(World& world, GameObject& canvas) {
    GameObject& holder = uiStretch(world, canvas, "ShoreWarning");
    auto& watch = holder.addComponent<ShoreWarning>();
    TextLabel& text = uiLabel(world, holder, "warning", {ui::Top, ui::Top, {0, 250}, {900, 80}},
                              "WATER AHEAD - TURN BACK", 50, {1, 0.35f, 0.25f, 1});
    // Only the text is switched off. The watch sits on the holder, which stays active, and reaches
    // the text through its reference.
    text.gameObject().setActive(false);
    watch.warning = &text.gameObject();
}

}  // namespace rm::rig
