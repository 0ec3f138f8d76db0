// Every screen on every window shape: for each scene and each state a player can bring up
// (panels, locked cars, forms), no reachable touch targets overlap or are too small, none covers
// a label a player must read, nothing lies outside the window and every text fits its rect.
// To cover a new scene or panel, add a row to kScreens.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/ui/layout_rules.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class ScreenLayout : public GameFixture {
public:
    using GameFixture::frames;
    using GameFixture::object;
    using GameFixture::seconds;
    using GameFixture::tap;
    GamePlayController& level() { return object("GameController").requireComponent<GamePlayController>(); }
};

struct ScreenCase {
    const char* name;
    const char* scene;
    std::function<void(ScreenLayout&)> bringUp;  // after the scene has loaded and run a frame
};

void nothing(ScreenLayout&) {}

const ScreenCase kScreens[] = {
    {"consent question", "Consent", nothing},
    {"start menu", "Start_menu", nothing},
    {"start menu exit question", "Start_menu", [](ScreenLayout& t) { t.object("exit").setActive(true); }},
    {"main menu", "Main_Menu", nothing},
    {"main menu exit question", "Main_Menu", [](ScreenLayout& t) { t.tap("OnBtnExitApp"); }},
    {"showroom, owned car", "Vehicle", nothing},
    {"showroom, locked car", "Vehicle", [](ScreenLayout& t) { t.tap("right"); }},
    {"showroom, not enough XP", "Vehicle",
     [](ScreenLayout& t) {
         t.tap("right");
         t.tap("BuyButtonClicked");
     }},
    {"level selection", "Level_Selection", nothing},
    {"level selection, mission open", "Level_Selection", [](ScreenLayout& t) { t.tap("missionBtnContent0"); }},
    {"briefing", "Objective_Scene", [](ScreenLayout& t) { t.seconds(8); }},
    {"level, robot", "Game_Play", [](ScreenLayout& t) { t.seconds(5.1); }},
    {"level, car", "Game_Play",
     [](ScreenLayout& t) {
         t.seconds(5.1);
         t.tap("OncarClick");
         t.seconds(3);
     }},
    {"level, paused", "Game_Play",
     [](ScreenLayout& t) {
         t.seconds(5.1);
         t.tap("OnButtonPause");
     }},
    {"level, won", "Game_Play",
     [](ScreenLayout& t) {
         t.seconds(5.1);
         t.level().Win();
         t.frames(1);
     }},
    {"level, failed", "Game_Play",
     [](ScreenLayout& t) {
         t.seconds(5.1);
         t.level().Failed("You fell into the water and drowned. Try again!");
         t.frames(1);
     }},
    {"level, crashed", "Game_Play",
     [](ScreenLayout& t) {
         t.seconds(5.1);
         t.level().Crashed();
         t.frames(1);
     }},
    {"level, time over", "Game_Play",
     [](ScreenLayout& t) {
         t.seconds(5.1);
         t.object("TimeOverPanel").setActive(true);
         t.frames(1);
     }},
    {"sandbox", "Sandbox", nothing},
};

// The six shapes from 4:3 to 21:9, each at two heights.
const Screen kShapes[] = {{1440, 1080}, {1728, 1080}, {1920, 1080}, {2340, 1080}, {2400, 1080}, {2520, 1080},
                          {960, 720},   {1152, 720},  {1280, 720},  {1560, 720},  {1600, 720},  {1680, 720}};

TEST_F(ScreenLayout, EveryScreenFitsEveryShape) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        engine().screen() = kShapes[2];
        setKeyValue(keys::LevelNo, 1);
        setKeyValue(keys::LevelOpen, 1);
        load(c.scene);
        frames(1);
        c.bringUp(*this);
        // Each broken rule once, with the shapes it breaks on.
        std::map<std::string, std::string> faults;
        for (const Screen& shape : kShapes) {
            engine().screen() = shape;
            const float width = 1080.0f * static_cast<float>(shape.width) / static_cast<float>(shape.height);
            const bool readText = shape.height == 1080;  // reference units are the same at 720
            std::vector<LayoutItem> items = layoutItems(engine());
            EXPECT_FALSE(items.empty());
            for (const std::string& f : layoutFaults(items, width, readText ? &UiSystem::of(engine()).fonts() : nullptr))
                faults[f] += " " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
        }
        std::ostringstream report;
        for (const auto& [fault, shapes] : faults) report << "\n  " << fault << " on" << shapes;
        EXPECT_TRUE(faults.empty()) << report.str();
    }
}

}  // namespace
}  // namespace rm::test
