// The start menu and the main menu: balances, Play, web links, exit confirmation, back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/open_url.h"
#include "engine/ui/button.h"
#include "engine/ui/tap.h"
#include "engine/ui/ui_system.h"
#include "game/ads/build_settings.h"
#include "game/level/progress_keys.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Runs the start menu and the main menu in their real scenes and checks labels, log lines, click
// sounds, panels and the quit request. Web links never reach a browser: the fixture swaps the URL
// opener for one that records each address in opened, so tests compare that list in order.
// Addresses come from the build settings, which the fixture resets before and after each test, so
// a test that needs them applies its own before loading the scene.
class Menus : public GameFixture {
protected:
    Menus() {
        setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        applyBuildSettings(BuildSettings{});
    }
    ~Menus() override {
        // The installed opener captures this fixture, so it must be removed before the fixture
        // goes away.
        setUrlOpener(nullptr);
        applyBuildSettings(BuildSettings{});
    }
    // With release false the key stays down after the frame, and the caller must queue the release
    // before the next press can count as a new one.
    void pressBack(bool release) {
        input().queueKey(Key::Escape, true);
        if (release) input().queueKey(Key::Escape, false);
        frames(1);
    }
    // Counts over the whole test, since the list of played clips carries on across scene loads.
    size_t clicks() {
        auto played = audio().playedClips();
        return static_cast<size_t>(std::count(played.begin(), played.end(), "click"));
    }
    size_t logged(const std::string& text) {
        auto lines = log().texts(LogLevel::Info);
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
    }
    std::vector<std::string> opened;
};

TEST_F(Menus, StartMenuShowsTheXpReadAtOpeningGroupedByThousands) {
    load("Start_menu");
    frames(1);
    EXPECT_EQ(label("XPText"), "   0") << "fresh install";

    setKeyValue(keys::XP, 1234567);
    // The new balance needs a fresh load to show, as the menu reads it only on opening.
    load("Start_menu");
    frames(1);
    EXPECT_EQ(label("XPText"), "   1,234,567");
    setKeyValue(keys::XP, 5);
    frames(3);
    EXPECT_EQ(label("XPText"), "   1,234,567") << "read once, when the menu opens";
}

TEST_F(Menus, StartMenuBackKeyOnlyAsksAndTheAnswerDecides) {
    load("Start_menu");
    frames(1);
    ASSERT_FALSE(active("exit"));
    pressBack(false);  // the panel opens on the key going down
    EXPECT_TRUE(active("exit"));
    // Lets go of the key held since the first press, so that the next one is a real second press.
    input().queueKey(Key::Escape, false);
    frames(1);
    pressBack(true);
    EXPECT_TRUE(active("exit")) << "a second press keeps it open";
    EXPECT_FALSE(engine().quitRequested());

    tap("no");
    EXPECT_FALSE(active("exit"));
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(engine().scenes().activeName(), "Start_menu");

    pressBack(true);
    tap("yes");
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(Menus, StartMenuPlayShowsLoadingAndOpensTheShowroom) {
    load("Start_menu");
    frames(1);
    object("play").requireComponent<Button>().onClick.raise();  // the handler's own frame
    EXPECT_TRUE(active("load"));
    EXPECT_TRUE(engine().scenes().hasPendingLoad());
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Vehicle");
}

TEST_F(Menus, StartMenuLinksOpenTheBuildsAddresses) {
    BuildSettings settings;
    settings.developerPage = "https://example.org/dev";
    settings.privacyPolicy = "https://example.org/privacy";
    settings.gameStorePage = "https://example.org/store";
    applyBuildSettings(settings);
    load("Start_menu");
    frames(1);
    tap("moreGame");
    tap("PrivacyButton");  // the consent question, with the policy link under it
    tap("privacy");
    // Answers the consent question before going on to the rating button; the answer itself adds no
    // address to the list.
    tap("OnClickYes");
    tap("Rateus");
    EXPECT_EQ(opened, (std::vector<std::string>{settings.developerPage, settings.privacyPolicy,
                                                settings.gameStorePage}));
    EXPECT_EQ(engine().scenes().activeName(), "Start_menu");
}

TEST_F(Menus, AnUnsetAddressIsReportedByItsFieldAndOpensNothing) {
    // No settings are applied here, so the address is still the empty default from the fixture's
    // constructor.
    expectError("web.privacyPolicy is not set");
    load("Start_menu");
    frames(1);
    tap("PrivacyButton");
    tap("privacy");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log().contains(LogLevel::Error, "web.privacyPolicy is not set"));
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Start_menu");
}

TEST_F(Menus, MainMenuCashFollowsTheStoreInPlainDigits) {
    load("Main_Menu");
    frames(1);
    EXPECT_EQ(label("coinText"), "0");
    setKeyValue(keys::TotalCash, 1234567);
    // One frame is enough without a reload, unlike the XP label of the start menu, and the digits
    // are not grouped.
    frames(1);
    EXPECT_EQ(label("coinText"), "1234567");
    EXPECT_GE(logged("TotalCash   1234567"), 1u);
}

TEST_F(Menus, MainMenuBackKeyOnlyLogs) {
    load("Main_Menu");
    frames(1);
    pressBack(true);
    // The count is exact: one press and release within a single frame gives two lines.
    EXPECT_EQ(logged("ecs"), 2u);
    EXPECT_FALSE(active("exitPanel"));
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(engine().scenes().activeName(), "Main_Menu");
}

TEST_F(Menus, MainMenuButtonsClickAndDoTheirPart) {
    BuildSettings settings;
    settings.developerPage = "https://example.org/dev";
    settings.feedbackPage = "https://example.org/feedback";
    applyBuildSettings(settings);
    load("Main_Menu");
    frames(1);
    tap("OnBtnMoreApps");
    tap("OnBtnFeedBack");
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(opened, (std::vector<std::string>{settings.developerPage, settings.feedbackPage}));

    tap("OnBtnPlay");
    EXPECT_EQ(clicks(), 3u);
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Level_Selection");

    load("Main_Menu");
    frames(1);
    tap("OnBtnExitApp");
    EXPECT_TRUE(active("exitPanel"));
    tap("OnBtnNo");
    EXPECT_FALSE(active("exitPanel"));
    EXPECT_FALSE(engine().quitRequested());
    tap("OnBtnExitApp");
    tap("OnBtnYes");
    EXPECT_TRUE(engine().quitRequested());
    // Two links, Play, and then exit, no, exit and yes make 2 + 1 + 4 = 7, so every button clicked
    // exactly once.
    EXPECT_EQ(clicks(), 7u);
}

// With an exit question up, the menu beneath takes no tap and the back key changes nothing else.
TEST_F(Menus, ExitQuestionsOwnTheScreen) {
    const struct {
        const char* scene;
        const char* panel;
        const char* play;
        const char* no;
    } menus[] = {{"Start_menu", "exit", "play", "no"}, {"Main_Menu", "exitPanel", "OnBtnPlay", "OnBtnNo"}};
    for (const auto& m : menus) {
        SCOPED_TRACE(m.scene);
        load(m.scene);
        frames(1);
        // The position is taken while the menu is uncovered. Tapping a point rather than a named
        // object lets whatever lies on top receive the tap.
        const glm::vec2 playAt = UiSystem::of(engine()).screenRect(object(m.play)).center();
        // Opened directly because the back key brings up the question only in the start menu, and
        // this loop treats both menus alike.
        object(m.panel).setActive(true);
        frames(1);
        tapAt(engine(), playAt);
        pressBack(true);
        frames(1);
        EXPECT_EQ(engine().scenes().activeName(), m.scene);
        EXPECT_TRUE(active(m.panel));
        tap(m.no);
        // The same point now reaches Play, which also proves that the earlier tap was aimed
        // correctly and was held off by the panel.
        tapAt(engine(), playAt);
        frames(1);
        EXPECT_NE(engine().scenes().activeName(), m.scene) << "the menu takes taps again";
    }
}

}  // namespace
}  // namespace rm::test
