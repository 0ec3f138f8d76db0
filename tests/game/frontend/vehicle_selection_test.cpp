// The showroom: lock state and arrows per car, buying with XP, the video reward, choosing.
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/ui_system.h"
#include "game/ads/ads_plugin.h"
#include "game/cameras/level_orbit_camera.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/progress_keys.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Drives the "Vehicle" scene by tapping its buttons and letting simulated time pass, then compares
// stored keys, labels and the objects on show. Tests seed XP, cash or owned cars before open(), so
// the showroom starts from those values. goTo() browses by carNo, which is separate from the
// static vehicle_no that a choice writes. Reward tests also need facade() before open() and raise
// the completed-video event by hand. The last two tests exercise the orbit camera's buttons
// instead of the cars.
class Showroom : public GameFixture {
protected:
    // AdsPlugin keeps static state that outlives a test, so it is reset on both sides; otherwise
    // the test that needs no facade could find one left by another.
    Showroom() { AdsPlugin::resetStatics(); }
    ~Showroom() override { AdsPlugin::resetStatics(); }

    void open() {
        load("Vehicle");
        frames(1);
    }
    // Looked up on each call, so a test that opens the scene twice gets the component of the scene
    // now loaded.
    VehicleSelection& showroom() { return object("VehicleSelection").requireComponent<VehicleSelection>(); }
    // Browses with the arrows and lets the model swap happen.
    void goTo(int car) {
        while (showroom().carNo < car) tap("right");
        while (showroom().carNo > car) tap("left");
        // The loops end only when carNo equals car, so car has to lie in 0 to 4.
        seconds(0.2);
    }
    // A facade that outlives scene loads, as the consent screen leaves one.
    AdsPlugin& facade() {
        GameObject& holder = world().createObject("AdsPlugin");
        holder.addComponent<AdsPlugin>();
        frames(1);
        // Instance() is dereferenced without a null check, so it has to be set by the end of that
        // one frame.
        return *AdsPlugin::Instance();
    }
};

TEST_F(Showroom, FreshInstallOwnsCarZeroOnly) {
    open();
    EXPECT_EQ(key(keys::unLockCar(0)), 1);
    for (int car = 1; car <= 4; ++car) EXPECT_EQ(key(keys::unLockCar(car)), 0) << car;
    EXPECT_EQ(label("XPText"), "   0");
    EXPECT_TRUE(active("selectButton"));
    EXPECT_FALSE(active("Lockeddialoge"));
    EXPECT_FALSE(active("left"));
    EXPECT_TRUE(active("right"));
    EXPECT_TRUE(active("cars0"));
    EXPECT_FALSE(active("cars1"));
}

TEST_F(Showroom, ArrowsStopAtTheEndsAndTheModelFollows) {
    setKeyValue(keys::XP, 250000);
    open();
    EXPECT_EQ(label("XPText"), "   250000") << "plain digits once the screen runs";
    goTo(2);
    EXPECT_TRUE(active("Lockeddialoge"));
    EXPECT_FALSE(active("selectButton"));
    EXPECT_EQ(label("buyText"), "3,000");
    EXPECT_TRUE(log().contains(LogLevel::Info, "car number2"));
    EXPECT_TRUE(active("cars2"));
    EXPECT_FALSE(active("cars0"));
    EXPECT_NEAR(object("cars2").transform().localEulerAngles().y, 220.0f, 0.01f);

    goTo(4);
    EXPECT_FALSE(active("right"));
    EXPECT_TRUE(active("left"));
    EXPECT_EQ(label("buyText"), "10,000");
    // Past the last car there is nothing to show: the index stays on it.
    showroom().OnNextButton();
    // The right arrow is hidden on car 4, so the handler was called directly; the wait gives a
    // wrong model swap time to show.
    seconds(0.2);
    EXPECT_EQ(showroom().carNo, 4);
    EXPECT_TRUE(active("cars4"));
    EXPECT_EQ(log().count(LogLevel::Error), 0u);

    goTo(0);
    EXPECT_FALSE(active("left"));
    EXPECT_TRUE(active("right"));
}

TEST_F(Showroom, BuyingWithJustEnoughXpLeavesZero) {
    // Exactly the price of car 2, the boundary case: 3000 - 3000 leaves 0 and the sale still goes
    // through.
    setKeyValue(keys::XP, 3000);
    open();
    goTo(2);
    tap("BuyButtonClicked");
    EXPECT_EQ(key(keys::unLockCar(2)), 1);
    EXPECT_EQ(key(keys::XP), 0);
    // The match is exact: after a purchase the label has one leading space, on opening it has
    // three.
    EXPECT_EQ(label("XPText"), " 0");
    EXPECT_FALSE(active("Lockeddialoge"));
    EXPECT_TRUE(active("selectButton"));
    EXPECT_FALSE(active("notEnoughCash"));

    // Owned now: coming back to it shows select, not the price panel.
    goTo(1);
    goTo(2);
    EXPECT_TRUE(active("selectButton"));
}

TEST_F(Showroom, BuyingWithTooLittleXpWritesNothingAndShowsTheNoticeForThreeSeconds) {
    // One XP short of the 3,000 that car 2 costs.
    setKeyValue(keys::XP, 2999);
    open();
    goTo(2);
    tap("BuyButtonClicked");
    EXPECT_EQ(key(keys::XP), 2999);
    EXPECT_EQ(key(keys::unLockCar(2)), 0);
    EXPECT_TRUE(active("Lockeddialoge"));
    EXPECT_TRUE(active("notEnoughCash"));
    // The two waits bracket the three seconds: still up after 2.8, gone after 2.8 + 0.3 = 3.1.
    seconds(2.8);
    EXPECT_TRUE(active("notEnoughCash"));
    seconds(0.3);
    EXPECT_FALSE(active("notEnoughCash"));
}

TEST_F(Showroom, EachCompletedVideoAddsTheLevelCashAndFiveHundred) {
    AdsPlugin& ads = facade();
    setKeyValue(keys::XP, 100);
    setKeyValue(keys::TotalCash, 400);
    open();
    ads.onCompleteRewardedVideo.raise();
    // 100 held + 400 TotalCash + 500 = 1000. TotalCash is only read, not spent, so the next video
    // adds the same 900 again and gives 1900.
    EXPECT_EQ(key(keys::XP), 1000);
    EXPECT_EQ(key(keys::TotalCash), 400);
    EXPECT_EQ(label("XPText"), "   1000");
    ads.onCompleteRewardedVideo.raise();
    EXPECT_EQ(key(keys::XP), 1900);

    // Once the showroom is left, a late reward lands nowhere.
    tap("baCK");
    frames(1);
    ASSERT_EQ(engine().scenes().activeName(), "Start_menu");
    // The facade outlives the scene, so the showroom has to take its handler off the event when it
    // goes; one left behind would still be called by the raise below.
    EXPECT_EQ(ads.onCompleteRewardedVideo.size(), 0u);
    ads.onCompleteRewardedVideo.raise();
    EXPECT_EQ(key(keys::XP), 1900);
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

TEST_F(Showroom, RewardsStopAtTheLargestBalanceInsteadOfWrappingNegative) {
    AdsPlugin& ads = facade();
    // 100 below the limit, while the reward is 400 + 500 = 900: a plain int sum would overflow by
    // 800.
    setKeyValue(keys::XP, INT_MAX - 100);
    setKeyValue(keys::TotalCash, 400);
    open();
    ads.onCompleteRewardedVideo.raise();
    EXPECT_EQ(key(keys::XP), INT_MAX);
    // Called directly, without the event, with the balance already at the limit: it has to stay
    // there.
    showroom().onRewardedVideoAdShownEvent();
    EXPECT_EQ(key(keys::XP), INT_MAX);
}

TEST_F(Showroom, WithoutAFacadeTheVideoButtonDoesNothing) {
    open();
    tap("UserOptToWatchAd");
    EXPECT_EQ(key(keys::XP), 0);
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

TEST_F(Showroom, SelectKeepsTheCarOnShowAndBackKeepsTheLastChoice) {
    // Car 3 has to be owned beforehand, since a locked car shows the price panel in place of
    // selectButton.
    setKeyValue(keys::unLockCar(3), 1);
    open();
    goTo(3);
    tap("selectButton");
    // The choice is written during the tap itself, before the frame in which the next scene
    // becomes active.
    EXPECT_EQ(VehicleSelection::vehicle_no, 3);
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Level_Selection");

    open();
    EXPECT_EQ(showroom().carNo, 0) << "the showroom opens at car 0 again";
    goTo(1);
    tap("baCK");
    frames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Start_menu");
    // Browsing to car 1 moved carNo only; leaving by the back button does not copy it into the
    // choice.
    EXPECT_EQ(VehicleSelection::vehicle_no, 3);
}

TEST_F(Showroom, CarRewardOwnsEveryCar) {
    open();
    goTo(4);
    // Called while locked car 4 is on show, so the panels must change at once, without browsing
    // away and back.
    showroom().car_Rewawd();
    for (int car = 0; car <= 4; ++car) EXPECT_EQ(key(keys::unLockCar(car)), 1) << car;
    EXPECT_TRUE(active("selectButton"));
    EXPECT_FALSE(active("Lockeddialoge"));
}

// The showroom's camera keeps above the floor however far it tilts, and RESET VIEW brings back
// the framing the showroom opened with.
TEST_F(Showroom, TheCameraStaysAboveTheFloorAndResetReturnsToTheOpeningFraming) {
    load("Vehicle");
    frames(1);
    GameObject& lens = object("Main Camera");
    const glm::vec3 opening = lens.transform().position();
    for (int i = 0; i < 20; ++i) tap("RotateCameraDown");
    tap("ZoomCameraOut");
    tap("ZoomCameraOut");
    tap("RotateCameraClockwise");
    seconds(8);
    EXPECT_GT(lens.transform().position().y, 0.3f) << "below the one-sided floor the set shows its underside";
    // Proves that the taps really moved the camera; without it the floor check and the reset check
    // could both pass on a camera that stood still.
    EXPECT_GT(glm::distance(lens.transform().position(), opening), 1.0f);
    tap("ResetViewCameraToDefaults");
    seconds(20);
    EXPECT_LT(glm::distance(lens.transform().position(), opening), 0.1f);
}

// A camera button held down keeps stepping; a tap is one step.
TEST_F(Showroom, HeldCameraButtonsRepeatAndATapIsOneStep) {
    load("Vehicle");
    frames(1);
    LevelOrbitCamera& orbit = object("LevelOrbitCamera").requireComponent<LevelOrbitCamera>();
    const float step = orbit.ViewCameraRotationYSpeed * 0.1f;
    // Presses at the button's centre with touch 4 and lifts after the given time. The parameter
    // hides the fixture's seconds(), hence this->seconds.
    auto hold = [&](const char* name, double seconds) {
        const glm::vec2 at = UiSystem::of(engine()).screenRect(object(name)).center();
        input().queueTouchDown(4, at);
        this->seconds(seconds);
        input().queueTouchUp(4, at);
        frames(2);
    };
    float before = orbit.DesiredCameraTargetRotationY;
    hold("RotateCameraClockwise", 0.1);
    // Clockwise lowers the target angle, so the earlier value minus the later one is positive.
    EXPECT_NEAR(before - orbit.DesiredCameraTargetRotationY, step, 1e-3f) << "a tap";
    before = orbit.DesiredCameraTargetRotationY;
    hold("RotateCameraClockwise", 1.0);
    // Dividing by the step turns degrees into a count; 7 to 9 steps pass.
    EXPECT_NEAR((before - orbit.DesiredCameraTargetRotationY) / step, 8, 1) << "held a second: about 8 steps";
}

}  // namespace
}  // namespace rm::test
