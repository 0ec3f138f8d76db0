#pragma once
// How an enemy's health bar shows on screen: never taller than a small share of the screen however
// near the camera it comes, hidden while its enemy is nearer the camera than the player, where it
// would only cover the view, and hidden once empty: a dead enemy shows no bar. Sits on the bar
// object, whose children draw it. Late step.
#include "engine/core/component.h"

namespace rm {

class HealthBarView : public Component {
public:
    float barHeight = 0.32f;         ///< the drawn bar's height at scale 1, units
    float maxScreenShare = 0.035f;   ///< tallest it may show, as a share of the screen's height

    void lateUpdate() override;

    /// Whether the bar shows this frame.
    bool shown() const { return shown_; }

private:
    void show(bool on);
    bool shown_ = true;
};

}  // namespace rm
