#pragma once
// The vehicle showroom: browse the five cars one at a time, buy locked ones with XP, top XP up
// with a rewarded video, and pick the car to drive. The pick leaves the scene in `vehicle_no`.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class AdsPlugin;
class TextLabel;

class VehicleSelection : public Component {
public:
    /// Arrow to the previous car; hidden at car 0.
    Ref<GameObject> left{"left"};
    /// Arrow to the next car; hidden at car 4.
    Ref<GameObject> right{"right"};
    /// One model per car; only the one on show is active.
    std::vector<Ref<GameObject>> cars;
    /// The XP balance.
    Ref<TextLabel> XPText{"XPText"};
    /// Lock panel with the price and the buy button.
    Ref<GameObject> Lockeddialoge{"Lockeddialoge"};
    /// Chooses the car on show; shown for an owned car only.
    Ref<GameObject> selectButton{"selectButton"};
    /// Index of the car on show.
    int carNo = 0;
    /// The chosen car, 0..4; kept for the whole run.
    static int vehicle_no;
    /// Price of each car in XP.
    std::vector<int> xps;
    /// The price label.
    Ref<TextLabel> buyText{"buyText"};
    /// Notice shown for 3 seconds when the balance is too small.
    Ref<GameObject> notEnoughCash{"notEnoughCash"};

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    /// Right arrow: the next car.
    void OnNextButton();
    /// Left arrow: the previous car.
    void OnBackButton();
    /// Buy, inside the lock panel: pays the car on show with XP when the balance covers it.
    void BuyButtonClicked();
    /// Chooses the car on show and moves on to level selection.
    void SelectButton();
    /// Back to the start menu.
    void baCK();
    /// Asks the ad facade for a rewarded video and shows it.
    void UserOptToWatchAd();
    /// The facade's reward: XP grows by the level cash total plus 500.
    void RewardedVideoComplete();
    /// Adds 200 XP; bound to nothing by default.
    void onRewardedVideoAdShownEvent();
    /// Makes every car owned; bound to nothing by default.
    void car_Rewawd();
    /// Shows the lock state, price and arrows for car `n`.
    void CheckCar(int n);

private:
    Sequence wait();
    Sequence NotEnoughCash();
    Ref<GameObject>& carAt(int index);
    int priceOf(int index) const;
    void subscribeReward();
    void unsubscribeReward();

    Ref<AdsPlugin> rewardSource_{"rewardSource"};
    uint64_t rewardSubscription_ = 0;
};

}  // namespace rm
