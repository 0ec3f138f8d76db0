#pragma once
// The start-up splash's progress bar: while the first scene waits for the stored consent answer
// to take effect and the ad services and remote configuration to start, the bar fills over the
// time that start-up takes (real time, so a frozen time scale cannot stall it). While the consent
// question is up nothing is loading, so the bar is hidden and its clock stands still.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Image;

class SplashProgress : public Component {
public:
    Ref<GameObject> indicator{"indicator"};  ///< the bar with its caption, hidden while asking
    Ref<Image> bar{"bar"};                 ///< filled from 0 to 1
    Ref<GameObject> question{"question"};  ///< the consent question; optional
    float expectedSeconds = 3;             ///< the first scene's waits before the next scene

    void update() override;

private:
    double loadingFor_ = 0;
};

}  // namespace rm
