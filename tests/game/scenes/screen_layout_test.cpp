// Every screen on every window shape: for each scene and each state a player can bring up
// (panels, locked cars, forms), no reachable touch targets overlap or are too small, none covers
// a label a player must read, nothing lies outside the window and every text fits its rect.
// To cover a new scene or panel, add a row to kScreens (scene_tour.h).
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/ui/layout_rules.h"
#include "engine/ui/ui_system.h"
#include "game/level/progress_keys.h"
#include "tests/game/scenes/scene_tour.h"

namespace rm::test {
namespace {

// The six shapes from 4:3 to 21:9, each at two heights.
const Screen kShapes[] = {{1440, 1080}, {1728, 1080}, {1920, 1080}, {2340, 1080}, {2400, 1080}, {2520, 1080},
                          {960, 720},   {1152, 720},  {1280, 720},  {1560, 720},  {1600, 720},  {1680, 720}};

class ScreenLayout : public SceneTour {};

TEST_F(ScreenLayout, EveryScreenFitsEveryShape) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        engine().screen() = kShapes[2];
        bringUp(c);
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
