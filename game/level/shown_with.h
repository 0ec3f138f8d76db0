#pragma once
// Keeps `follower` shown exactly while `leader` is active in the hierarchy, for a HUD group that
// must show and hide with another one without sharing its fading (the aiming HUD stays opaque
// while the controls fade for a game controller). Sits on an object that stays active. Frame step.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class ShownWith : public Component {
public:
    Ref<GameObject> leader{"leader"};      ///< the object whose showing is followed
    Ref<GameObject> follower{"follower"};  ///< the object shown and hidden with it

    void update() override;
};

}  // namespace rm
