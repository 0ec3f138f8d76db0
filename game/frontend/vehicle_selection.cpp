/*
 * Shows one car at a time, sells it for XP and passes the choice on in vehicle_no. carNo is the
 * car on display: the arrow buttons change it, CheckCar refreshes lock state, price and arrows,
 * and the wait sequence swaps the models a moment later. XP lives in the settings store rather
 * than in a member, so purchases and rewards read it there, write it back and refresh the label.
 * The subscription to the rewarded video lasts from onEnable to onDisable.
 */
#include "game/frontend/vehicle_selection.h"

#include <climits>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text_label.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"
#include "game/frontend/number_text.h"
#include "game/level/progress_keys.h"

namespace rm {

int VehicleSelection::vehicle_no = 0;

namespace {

constexpr int kLastCar = 4;

// XP only grows by rewards; a long-lived save must not wrap around to a negative balance.
int addSaturated(long long a, long long b) {
    // Adding as long long keeps the sum itself from overflowing; INT_MAX plus 200 then comes back
    // as INT_MAX.
    long long sum = a + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace

Ref<GameObject>& VehicleSelection::carAt(int index) {
    if (index < 0 || index >= static_cast<int>(cars.size()))
        throw std::out_of_range("cars[" + std::to_string(index) + "]");
    return cars[static_cast<size_t>(index)];
}

// CheckCar asks for the price of a locked car, so xps needs an entry for each car that can be
// locked, or browsing to it throws.
int VehicleSelection::priceOf(int index) const {
    if (index < 0 || index >= static_cast<int>(xps.size()))
        throw std::out_of_range("xps[" + std::to_string(index) + "]");
    return xps[static_cast<size_t>(index)];
}

void VehicleSelection::awake() {
    carNo = 0;
    // Car 0 is unlocked on every awake, so there is always a car to select. This must precede
    // CheckCar, which reads the same key.
    setKey(engine(), keys::unLockCar(0), 1);
    CheckCar(0);
}

void VehicleSelection::onEnable() {
    XPText->setText("   " + groupedNumber(getKey(engine(), keys::XP)));
    subscribeReward();
}

void VehicleSelection::start() { XPText->setText("   " + plainNumber(getKey(engine(), keys::XP))); }

void VehicleSelection::onDisable() { unsubscribeReward(); }

void VehicleSelection::CheckCar(int n) {
    if (getKey(engine(), keys::unLockCar(n)) == 1) {
        Lockeddialoge->setActive(false);
        selectButton->setActive(true);
        if (n >= 0 && n <= 2) buyText->setText(plainNumber(priceOf(0)));
    } else {
        logInfo("car number" + std::to_string(n));
        buyText->setText(groupedNumber(priceOf(n)));
        Lockeddialoge->setActive(true);
        selectButton->setActive(false);
    }
    // The arrows disappear at the ends: car 0 has no left one, car 4 no right one.
    right->setActive(n != kLastCar);
    left->setActive(n != 0);
}

void VehicleSelection::OnNextButton() {
    // Stops at the last car: one step further would show a car that does not exist.
    if (carNo < kLastCar) ++carNo;
    CheckCar(carNo);
    startSequence(wait(), "wait");
}

void VehicleSelection::OnBackButton() {
    // Stops at car 0, where a press leaves the number unchanged.
    if (carNo >= 1) --carNo;
    CheckCar(carNo);
    startSequence(wait(), "wait");
}

Sequence VehicleSelection::wait() {
    // Needs the rm:: prefix because inside this class wait names the method itself.
    co_await rm::wait(0.1);
    for (auto& car : cars) car->setActive(false);
    // carNo is read after the delay, so when the arrow is pressed twice quickly both runs show the
    // car reached last. Hiding all cars first leaves just this one visible.
    GameObject& shown = carAt(carNo).get();
    shown.transform().setLocalEulerAngles({0, -140, 0});
    shown.setActive(true);
}

void VehicleSelection::BuyButtonClicked() {
    SettingsStore::Batch batch(prefs(engine()));  // the car and its price are paid together
    int balance = getKey(engine(), keys::XP);
    int price = priceOf(carNo);
    // A balance equal to the price is enough: 5000 XP buys a car at 5000 and leaves 0. The refusal
    // returns before anything is written.
    if (balance < price) {
        startSequence(NotEnoughCash(), "NotEnoughCash");
        return;
    }
    Lockeddialoge->setActive(false);
    selectButton->setActive(true);
    setKey(engine(), keys::unLockCar(carNo), 1);
    setKey(engine(), keys::XP, balance - price);
    XPText->setText(" " + groupedNumber(getKey(engine(), keys::XP)));
}

Sequence VehicleSelection::NotEnoughCash() {
    notEnoughCash->setActive(true);
    co_await rm::wait(3.0);
    notEnoughCash->setActive(false);
}

void VehicleSelection::SelectButton() {
    // A static member, so the choice survives this screen's scene and can be read in the level,
    // where the shark's start uses it to pick a bite point.
    vehicle_no = carNo;
    engine().scenes().loadScene("Level_Selection");
}

void VehicleSelection::baCK() { engine().scenes().loadScene("Start_menu"); }

void VehicleSelection::RewardedVideoComplete() {
    SettingsStore::Batch batch(prefs(engine()));
    // Widened before 500 is added, so a TotalCash near INT_MAX cannot overflow. With TotalCash
    // 1200 and 300 XP, 1700 is earned and the balance becomes 2000.
    long long earned = static_cast<long long>(getKey(engine(), keys::TotalCash)) + 500;
    int balance = addSaturated(getKey(engine(), keys::XP), earned);
    XPText->setText("   " + plainNumber(balance));
    setKey(engine(), keys::XP, balance);
}

void VehicleSelection::onRewardedVideoAdShownEvent() {
    SettingsStore::Batch batch(prefs(engine()));
    // A flat 200 XP, independent of TotalCash and capped like the other reward.
    setKey(engine(), keys::XP, addSaturated(getKey(engine(), keys::XP), 200));
    XPText->setText("   " + groupedNumber(getKey(engine(), keys::XP)));
}

// Unlocks cars 0 to 4 without touching XP, then sets the dialog and select button directly for the
// car on display.
void VehicleSelection::car_Rewawd() {
    SettingsStore::Batch batch(prefs(engine()));
    for (int car = 0; car <= kLastCar; ++car) setKey(engine(), keys::unLockCar(car), 1);
    Lockeddialoge->setActive(false);
    selectButton->setActive(true);
    setKey(engine(), keys::unLockCar(carNo), 1);
}

// --- the ad facade: the only place the showroom talks to it ---

void VehicleSelection::UserOptToWatchAd() {
    // Without an ad facade the button does nothing. The reward is not granted here but in
    // RewardedVideoComplete, through the subscription.
    AdsPlugin* ads = AdsPlugin::Instance();
    if (ads == nullptr) return;
    ads->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    ads->showRewardedVideo();
}

void VehicleSelection::subscribeReward() {
    AdsPlugin* ads = AdsPlugin::Instance();
    if (ads == nullptr) return;
    Ref<VehicleSelection> self("RewardedVideoComplete target", this);
    rewardSubscription_ = ads->onCompleteRewardedVideo.subscribe([self] { self.get().RewardedVideoComplete(); });
    // Kept together with the subscription number, because unsubscribing needs both: the number
    // means something only to the facade that issued it.
    rewardSource_ = ads;
}

void VehicleSelection::unsubscribeReward() {
    // Only from the facade this screen subscribed to; once that is gone there is nothing to undo.
    if (rewardSource_) rewardSource_->onCompleteRewardedVideo.unsubscribe(rewardSubscription_);
    // Clearing both makes a repeated call harmless and lets the next onEnable subscribe afresh.
    rewardSource_ = nullptr;
    rewardSubscription_ = 0;
}

}  // namespace rm
