// The gun-selection HUD beside the gameplay HUD in the real "Game_Play": the gun pair on show, the
// car gun's drag aiming, the back key, the delayed car controls and the police car's audio, and
// what it leaves to the gameplay HUD.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/math/space.h"
#include "engine/ui/tap.h"
#include "game/level/game_play_ui_controller.h"
#include "game/level/game_play_ui_controller2.h"
#include "game/level/progress_keys.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class GunHud : public GameFixture {
protected:
    GamePlayUIController2& guns() {
        return object("GamePlayUIController2").requireComponent<GamePlayUIController2>();
    }
    bool policeAudio() { return object("policeCar").requireComponent<AudioSource>().enabled(); }
    glm::vec2 px(glm::vec2 reference) { return referenceToPixel(engine().screen(), reference); }
};

TEST_F(GunHud, ShowsTheStoredGunPairAndAimsWithIt) {
    for (int stored : {-1, 2}) {
        if (stored >= 0) setKeyValue(keys::GunSelected, stored);
        startLevel(1, 1);
        const int shown = stored < 0 ? 0 : stored;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(object("GunList" + std::to_string(i)).activeSelf(), i == shown) << stored << " car gun " << i;
            EXPECT_EQ(object("RoboGunList" + std::to_string(i)).activeSelf(), i == shown) << stored << " robot gun " << i;
        }
        EXPECT_EQ(guns().Gun.tryGet(), &object("GunList" + std::to_string(shown)));
    }
}

TEST_F(GunHud, TheGunButtonStepsThroughTheFourGunsAndTheCarAimsWithTheNewOne) {
    // Until the first press no gun is chosen, and the HUD's frame step misses it.
    expectError("^GamePlayUIController2.update: missing reference: Gun$");
    setKeyValue(keys::GunSelected, 4);  // outside the list: the first press starts again at gun 0
    startLevelPastOpening(1, 1);
    for (int expected : {0, 1, 2, 3, 0}) {
        tap("OnBtnNextGun");
        EXPECT_EQ(key(keys::GunSelected), expected);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(object("GunList" + std::to_string(i)).activeSelf(), i == expected) << expected;
            EXPECT_EQ(object("RoboGunList" + std::to_string(i)).activeSelf(), i == expected) << expected;
        }
        EXPECT_EQ(guns().Gun.tryGet(), &object("GunList" + std::to_string(expected)));
    }
}

TEST_F(GunHud, AnIndexOutsideTheListHidesEveryGun) {
    expectError("^GamePlayUIController2.update: missing reference: Gun$");
    setKeyValue(keys::GunSelected, 4);
    startLevel(1, 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(object("GunList" + std::to_string(i)).activeSelf());
    EXPECT_EQ(guns().Gun.tryGet(), nullptr);
}

TEST_F(GunHud, CarControlsFollowTheCommonOnesAndTheFormFlagIsTheMainHudsAlone) {
    startLevel(1, 1);
    EXPECT_TRUE(GamePlayUIController2::isCarSelected);
    EXPECT_EQ(GamePlayUIController::check, 1) << "the level still starts in robot form";
    EXPECT_TRUE(GamePlayUIController::isTime);
    // The gun HUD switches its own groups on its own clock; they show once the opening view
    // hands the level's controls over.
    auto on = [this](const char* name) { return object(name).activeSelf(); };
    seconds(0.28);
    EXPECT_FALSE(on("gameControls2"));
    seconds(0.04);
    EXPECT_TRUE(on("gameControls2"));
    EXPECT_FALSE(on("CarControls2"));
    seconds(0.3);
    EXPECT_TRUE(on("CarControls2"));
    EXPECT_FALSE(on("roboControls2"));
    EXPECT_FALSE(active("OnBtnNextGun")) << "hidden with the level's controls during the opening view";
    seconds(5);
    EXPECT_TRUE(active("OnBtnNextGun"));
    EXPECT_TRUE(active("touchField"));
    EXPECT_TRUE(policeAudio());
}

TEST_F(GunHud, DraggingOverTheCarAreaTurnsTheGunATenthOfADegreePerPixel) {
    startLevel(1, 1);
    seconds(6);  // past the opening view, the car area is up
    GameObject& gun = object("GunList0");
    const glm::quat before = gun.transform().localRotation();
    const glm::vec2 from = px({960, 400});
    input().queueTouchDown(1, from);
    frames(1);
    input().queueTouchMove(1, from + glm::vec2(50, 0));
    frames(1);
    input().queueTouchUp(1, from + glm::vec2(50, 0));
    frames(1);
    const float turned = angleBetween(before, gun.transform().localRotation());
    EXPECT_NEAR(turned, 5, 0.05f);
    EXPECT_GT((glm::inverse(before) * gun.transform().localRotation()).y, 0) << "to the right, about its up axis";
}

TEST_F(GunHud, TheBackKeyPausesOnceAndResumeBringsEverythingBack) {
    startLevel(1, 1);
    seconds(6);
    input().queueKey(Key::Escape, true);
    input().queueKey(Key::Escape, false);
    frames(1);
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_TRUE(guns().isPaused);
    EXPECT_FALSE(active("CarControls2"));
    EXPECT_FALSE(active("gameControls2"));
    EXPECT_FALSE(policeAudio());
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);

    tap("OnButtonResumeLevel");
    EXPECT_FALSE(guns().isPaused);
    EXPECT_TRUE(policeAudio());
    seconds(0.62);
    EXPECT_TRUE(active("CarControls2"));
    EXPECT_TRUE(active("roboControls")) << "the main HUD resumed with it";
}

TEST_F(GunHud, ItsMenuButtonOpensTheMainMenu) {
    startLevel(1, 1);
    seconds(6);
    engine().time().timeScale = 0.5f;
    tap("OnButtonMainMenu6");
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Main_Menu");
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
}

}  // namespace
}  // namespace rm::test
