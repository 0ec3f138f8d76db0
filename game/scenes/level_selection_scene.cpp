/*
 * Builds the level selection screen: mission cards, a hidden panel of level buttons for each
 * mission, a back button and a loading cover. The LevelSelection component is created first and
 * receives references to these parts as they are made, so its fields are complete only when the
 * builder returns. Clicks go back to that component with mission and level numbers counted from 1,
 * while its lists are indexed from 0. Panels, level buttons and the loading cover start inactive,
 * and the cards start disabled.
 */
#include "game/scenes/level_selection_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/render/hud_icons.h"
#include "game/art/showroom_set.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/locked_level_slots.h"
#include "game/scenes/ui_builder.h"

namespace rm {

namespace {

// The layout below is fitted to these counts: two cards at -340 and 340, and five buttons spread
// from -500 to 500 in a panel 1340 wide. A third mission would land on the second card, and a
// sixth level at 750 would fall outside the panel. Together they give levels 1 to 10.
constexpr int kMissions = 2;
constexpr int kLevelsPerMission = 5;

// A button whose first child is its blinking ring and whose second its caption. Level buttons
// are round with the ring around them; mission cards carry the ring as a badge in a corner.
Button& ringButton(World& world, GameObject& parent, const std::string& name, const UiPlace& place,
                   const UiPlace& ringPlace, const std::string& caption, float fontSize, glm::vec4 color,
                   UiShape shape) {
    // The ring has to be created before the caption, since their places as first and second child
    // are what identify them.
    Image& face = uiImage(world, parent, name, place, color, shape);
    Image& ring = uiImage(world, face.gameObject(), name + "Ring", ringPlace, menu::Gold, UiShape::Ring);
    ring.ringThickness = shape == UiShape::Circle ? 0.14f : 0.5f;
    uiLabel(world, face.gameObject(), name + "Caption", {ui::Center, ui::Center, {0, 0}, place.size}, caption,
            fontSize);
    return face.gameObject().addComponent<Button>();
}

// A locked level: a dim disc with the level's number over a padlock (its shackle a ring, half
// hidden by the body).
GameObject& lockedSlot(World& world, GameObject& panel, int level, glm::vec2 at) {
    // Offsets grow downwards, so the number at -38 sits above the padlock. The shackle spans 10 to
    // 62 and the body 39 to 85, which hides the shackle's lower part; the body is created later so
    // that it lies on top.
    const std::string n = std::to_string(level);
    Image& disc = uiImage(world, panel, "LockedSlot" + n, {ui::Center, ui::Center, at, {200, 200}},
                          {0.2f, 0.22f, 0.28f, 1}, UiShape::Circle);
    GameObject& slot = disc.gameObject();
    const glm::vec4 dim{0.62f, 0.65f, 0.72f, 1};
    uiLabel(world, slot, "LockedNumber" + n, {ui::Center, ui::Center, {0, -38}, {120, 80}}, n, 64, dim);
    Image& shackle = uiImage(world, slot, "LockedShackle" + n, {ui::Center, ui::Center, {0, 36}, {46, 52}}, dim,
                             UiShape::Ring);
    shackle.ringThickness = 0.26f;
    Image& body = uiImage(world, slot, "LockedBody" + n, {ui::Center, ui::Center, {0, 62}, {66, 46}}, dim,
                          UiShape::RoundedRectangle);
    body.cornerRadius = 8;
    return slot;
}

}  // namespace

void buildLevelSelectionScene(Engine& engine) {
    World& world = engine.world();
    buildShowroomSet(world, {4.5f, 3.2f, -10.0f}, {12, -22, 0});

    GameObject& controllerObject = world.createObject("LevelSelection");
    auto& selection = controllerObject.addComponent<LevelSelection>();
    controllerObject.addComponent<AudioSource>();
    selection.missionOpen = kMissions;
    selection.bsound = synthClick();

    GameObject& canvas = uiCanvas(world, "LevelSelectionCanvas");
    GameObject& bg = uiStretch(world, canvas, "bg");
    // Only partly opaque, so the showroom stays visible behind the menu.
    bg.addComponent<Image>().color = {0.02f, 0.03f, 0.06f, 0.55f};
    uiLabel(world, bg, "Title", {ui::Top, ui::Top, {0, 50}, {1000, 110}}, "SELECT MISSION", 84, menu::Gold);

    GameObject& scroll = uiGroup(world, bg, "scroll", {ui::Center, ui::Center, {0, 60}, {1340, 560}});
    scroll.addComponent<Image>().color = menu::Panel;
    scroll.getComponent<Image>()->shape = UiShape::RoundedRectangle;
    scroll.getComponent<Image>()->cornerRadius = 40;
    GameObject& buttons = uiStretch(world, bg, "buttons");

    for (int m = 1; m <= kMissions; ++m) {
        // Mission 2 starts at (2 - 1) * 5 + 1 = 6, which makes its caption "LEVELS 6-10".
        const int first = (m - 1) * kLevelsPerMission + 1;
        const std::string caption = "MISSION " + std::to_string(m) + "\nLEVELS " + std::to_string(first) + "-" +
                                    std::to_string(first + kLevelsPerMission - 1);
        Button& mission = ringButton(world, buttons, "missionBtnContent" + std::to_string(m - 1),
                                     {ui::Center, ui::Center, {(m == 1 ? -340.0f : 340.0f), 0}, {600, 400}},
                                     {ui::TopRight, ui::Center, {-50, 50}, {80, 80}}, caption, 64,
                                     m == 1 ? menu::Blue : glm::vec4(0.55f, 0.25f, 0.7f, 1),
                                     UiShape::RoundedRectangle);
        mission.interactable = false;  // the screen enables the open missions
        Ref<LevelSelection> target("onClick target", &selection);
        // The reference and the number are captured by value because both locals are gone by the
        // time of a click. Capturing m by reference would leave it dangling.
        mission.onClick.subscribe([target, m] { target.get().onBtnMission(m); });
        selection.missionBtnContent.emplace_back("missionBtnContent", &mission.gameObject());
    }

    for (int m = 1; m <= kMissions; ++m) {
        const std::string name = "missionPanels" + std::to_string(m - 1);
        // Same place and size as `scroll`, so an open panel covers exactly the area of the mission
        // backdrop.
        GameObject& panel = uiGroup(world, bg, name, {ui::Center, ui::Center, {0, 60}, {1340, 560}});
        Image& face = panel.addComponent<Image>();
        face.color = menu::Panel;
        face.shape = UiShape::RoundedRectangle;
        face.cornerRadius = 40;
        uiLabel(world, panel, name + "Title", {ui::Top, ui::Top, {0, 30}, {900, 90}}, "MISSION " + std::to_string(m),
                64, menu::Gold);
        // Back from a panel; the second panel's copy takes a suffix.
        Button& back = uiButton(world, panel, m == 1 ? "OnBtnBackLevels" : "OnBtnBackLevels" + std::to_string(m),
                                {ui::TopLeft, ui::TopLeft, {30, 25}, {120, 120}}, "", menu::Grey, kIconArrowLeft);
        // Both panels' arrows share this handler, which is separate from OnBtnBack on the screen's
        // own corner button.
        bindClick(back, selection, &LevelSelection::OnBtnBackLevels);
        auto& locks = panel.addComponent<LockedLevelSlots>();
        for (int k = 0; k < kLevelsPerMission; ++k) {
            // Numbering runs on across the panels: m = 2 with k = 0 gives level 6, whose button is
            // named levelBtn5.
            const int level = (m - 1) * kLevelsPerMission + k + 1;
            // Steps of 250 from -500 centre the row: -500, -250, 0, 250, 500.
            const glm::vec2 at{-500.0f + k * 250.0f, 50};
            // The padlocked disc and the real button share one spot and size. The disc starts
            // visible and the button hidden, so a level looks locked until something swaps them.
            GameObject& slot = lockedSlot(world, panel, level, at);
            Button& button = ringButton(world, panel, "levelBtn" + std::to_string(level - 1),
                                        {ui::Center, ui::Center, at, {200, 200}},
                                        {ui::Center, ui::Center, {0, 0}, {236, 236}}, std::to_string(level), 96,
                                        menu::Green, UiShape::Circle);
            button.interactable = false;
            button.gameObject().setActive(false);  // unlocked levels are shown by the screen
            Ref<LevelSelection> target("onClick target", &selection);
            button.onClick.subscribe([target, level] { target.get().OnBtnLevel(level); });
            // Filled across both panels in level order, so level n is at index n - 1. The panel's
            // own `locks.slots` starts afresh for each mission and is indexed by k.
            selection.levelBtn.emplace_back("levelBtn", &button.gameObject());
            locks.slots.emplace_back(Ref<GameObject>("slot", &slot), Ref<GameObject>("button", &button.gameObject()));
        }
        // The last child: shown when the panel opens.
        GameObject& hint = uiLabel(world, panel, name + "Hint", {ui::Bottom, ui::Bottom, {0, -30}, {900, 70}},
                                   "Tap an unlocked level to start", 42, glm::vec4(0.85f, 0.88f, 0.95f, 1))
                               .gameObject();
        // Anything added to the panel has to be created before the hint, or the hint is no longer
        // the last child.
        hint.setActive(false);
        panel.setActive(false);
        selection.missionPanels.emplace_back("missionPanels", &panel);
    }

    // Hangs under the canvas and not under `bg`, so hiding `bg` leaves this button in place.
    Button& back = uiButton(world, uiSafeArea(world, canvas, "LevelSelectionSafeArea"), "OnBtnBack",
                            {ui::TopLeft, ui::TopLeft, {40, 40}, {120, 120}}, "",
                            menu::Grey, kIconArrowLeft);
    bindClick(back, selection, &LevelSelection::OnBtnBack);

    // Created after the other canvas children so that it lies over them, the corner back button
    // included.
    GameObject& loading = uiModal(world, canvas, "loading", menu::Backdrop);
    uiLabel(world, loading, "loadingText", {ui::Center, ui::Center, {0, 0}, {800, 120}}, "LOADING...", 72);
    loading.setActive(false);

    selection.loading = &loading;
    selection.bg = &bg;
    selection.scroll = &scroll;
    selection.buttons = &buttons;
}

}  // namespace rm
