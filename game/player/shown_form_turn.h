#pragma once
// The strip's turn for the level whose forms the animated switcher (CarTransformation) swaps: it
// shows the car without touching the form flag, so the turn that goes to the form the flag names
// would turn the hidden robot. This turns the form on show whenever the flag's own form is hidden.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class ShownFormTurn : public Component {
public:
    Ref<GameObject> robot{"robot"};  ///< the robot form
    Ref<GameObject> car{"car"};      ///< the car in use

    void update() override;
};

}  // namespace rm
