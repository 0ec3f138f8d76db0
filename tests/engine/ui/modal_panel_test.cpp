// Panels that own the screen, the safe area of wide screens, and the layout report scripts print.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/modal_panel.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/tap.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Counts the back-key releases it sees in its frame step.
class BackKeyListener : public Component {
public:
    int seen = 0;
    void update() override {
        // Reads the engine's input like any game component, so a release that a panel has taken
        // does not show up here.
        if (engine().input().backKeyUp()) ++seen;
    }
};

class ModalPanelTest : public EngineFixture {
protected:
    ModalPanelTest() { UiSystem::install(engine()); }
    glm::vec2 px(glm::vec2 reference) { return referenceToPixel(engine().screen(), reference); }
    void pressBack() {
        // Press and release are queued together, and the single frame below delivers both.
        input().queueKey(Key::Escape, true);
        input().queueKey(Key::Escape, false);
        frames(1);
    }
};

TEST_F(ModalPanelTest, APanelThatIsUpTakesEveryTouchBeneathItsOwnButtonsAndTheBackKey) {
    engine().screen() = {1920, 1080};
    GameObject& canvas = makeCanvas(world());
    int beneath = 0, onPanel = 0, above = 0;
    makeButton(world(), canvas, "Beneath", {300, 300}, {300, 300}, beneath);
    // Positions are centres, so the panel covers 660 to 1260 by 340 to 740. Beneath covers 150 to
    // 450 both ways and lies clear of it.
    GameObject& panel = makeRect(world(), canvas, "Panel", {960, 540}, {600, 400});  // smaller than the window
    panel.addComponent<ModalPanel>();
    // Measured from the panel's top-left corner: 660 + 300 and 340 + 200 put the centre at 960,
    // 540, where the second tap lands.
    makeButton(world(), panel, "OnPanel", {300, 200}, {200, 100}, onPanel);
    // Sort order 10 draws this canvas after the panel's, which keeps its button reachable while
    // the panel is up.
    GameObject& overlay = makeCanvas(world(), "Overlay", 10);
    makeButton(world(), overlay, "Above", {1700, 900}, {200, 200}, above);
    auto& listener = world().createObject("Listener").addComponent<BackKeyListener>();
    frames(1);

    tapAt(engine(), px({300, 300}));
    tapAt(engine(), px({960, 540}));
    tapAt(engine(), px({1700, 900}));
    pressBack();
    EXPECT_EQ(beneath, 0) << "outside the panel's rect too";
    EXPECT_EQ(onPanel, 1);
    EXPECT_EQ(above, 1) << "a canvas drawn later is above the panel";
    EXPECT_EQ(listener.seen, 0);

    // With the panel inactive, the same tap and back key must get through. Both counters were 0
    // until now, so 1 proves the panel alone was holding them back.
    panel.setActive(false);
    frames(1);
    tapAt(engine(), px({300, 300}));
    pressBack();
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(listener.seen, 1);
}

TEST_F(ModalPanelTest, WideScreensKeepTheirSidesClearAndTheLayoutReportsReferencePixels) {
    GameObject& canvas = makeCanvas(world());
    GameObject& safe = world().createObject("Safe", &canvas);
    auto& area = safe.addComponent<RectTransform>();
    area.setStretch();
    // Only children of Safe move in from the sides. Caption hangs directly on the canvas and keeps
    // x = 50 on every screen.
    area.insideSafeArea = true;
    int clicks = 0;
    GameObject& corner = world().createObject("Corner", &safe);
    // Hangs from the top right corner: 1920 - 30 - 120 = 1770. At 2400 wide the 90 kept clear
    // comes off too: 2400 - 90 - 30 - 120 = 2160.
    corner.addComponent<RectTransform>().setRect({1, 0}, {1, 0}, {-30, 20}, {120, 120});
    corner.addComponent<Image>();
    corner.addComponent<Button>().onClick.subscribe([&clicks] { ++clicks; });
    makeRect(world(), canvas, "Caption", {200, 100}, {300, 60}).addComponent<TextLabel>().setText("HELLO");
    // Has no text set, and the expected reports below leave it out.
    makeRect(world(), canvas, "Empty", {200, 300}, {300, 60}).addComponent<TextLabel>();

    // Positions are in reference pixels, so 1280x720 reports the same as 1920x1080, and 1600x720
    // the same as 2400x1080.
    struct Case {
        Screen screen;
        const char* layout;
    } cases[] = {
        {{1920, 1080}, "Corner 1770 20 120 120 button\nCaption 50 70 300 60 label\n"},
        {{1280, 720}, "Corner 1770 20 120 120 button\nCaption 50 70 300 60 label\n"},
        {{2400, 1080}, "Corner 2160 20 120 120 button\nCaption 50 70 300 60 label\n"},  // 90 in from the side
        {{1600, 720}, "Corner 2160 20 120 120 button\nCaption 50 70 300 60 label\n"},
    };
    for (const Case& c : cases) {
        // No frame runs between this and the report, so the layout has to follow the current
        // screen size and not one kept from an earlier frame.
        engine().screen() = c.screen;
        std::ostringstream out;
        writeLayout(out, layoutItems(engine()));
        EXPECT_EQ(out.str(), c.layout) << c.screen.width << "x" << c.screen.height;
    }
    EXPECT_EQ(safeArea(Screen{1920, 1080}).size.x, 1920);
    engine().screen() = {2400, 1080};
    frames(1);
    // The reported corner plus half of the 120 size, which is the middle of the button.
    tapAt(engine(), px({2160 + 60, 80}));
    EXPECT_EQ(clicks, 1) << "taps land where the report says";
}

}  // namespace
}  // namespace rm::test
