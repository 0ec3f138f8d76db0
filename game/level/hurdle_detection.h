#pragma once
// The player's body's sense of harm. Hard contacts cost health at most once a second, the health
// bar follows, running out fails the level, water drowns the player, and a button lifts the body
// out of a tight spot. Every player body carrying one shares the one health value.
#include <cstddef>
#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Image;

class HurdleDetection : public Component {
public:
    Ref<GameObject> gc{"gc"};            ///< the level controller's object, found when first run
    Ref<GameObject> mc{"mc"};            ///< the main camera, found when first run
    int maxHealth = 100;                 ///< full health for the bar
    /// The player's health, 100 full; the level fails at 0 or below.
    static int health;
    /// Health a hard contact costs when the latch is open.
    static constexpr int kHitDamage = 2;
    Ref<Image> healthBar{"healthBar"};   ///< filled to health / maxHealth
    SoundClipPtr crashS;                 ///< crash sound, once per three contact points
    bool once = false;                   ///< true while collision damage is locked out

    static constexpr const char* kCriticalMessage =
        "Player's critically damaged!\n Start over by pressing the RESTART button";
    static constexpr const char* kDrownMessage = "You're Drown!\n Start over by pressing the RESTART button";

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    /// Lowers health by `damage` and fails the level at 0 or below.
    void Hit(int damage);
    /// Lifts the body by 3 units.
    void OnRefreshBtn();

private:
    Sequence WWait();
    Sequence Wait2();
    void drown();
    /// Crash sound once per three contact points, damage unless latched, and the latch's wait.
    void hardContact(size_t contactPoints);
};

}  // namespace rm
