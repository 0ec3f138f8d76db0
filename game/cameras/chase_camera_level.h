#pragma once
// The level played with the chase camera: there the main camera's follow camera gives way to its
// chase camera, and the HUD's switch buttons go to the animated switcher (CarTransformation),
// which is handed the car in use, as is the strip's turn of the form on show. In every other
// level the chase camera, those buttons and that turn rest.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class CarTransformation;
class ShownFormTurn;
class SmoothFollow;
class VehicleCamera;

class ChaseCameraLevel : public Component {
public:
    int level = 2;                                ///< the level played with the chase camera
    Ref<SmoothFollow> follow{"follow"};            ///< the main camera's follow camera
    Ref<VehicleCamera> chase{"chase"};             ///< the main camera's chase camera
    Ref<CarTransformation> carSwitch{"carSwitch"};  ///< the animated switcher
    Ref<ShownFormTurn> shownTurn{"shownTurn"};     ///< turns the form on show in that level
    std::vector<Ref<GameObject>> followOnly;      ///< shown everywhere but in that level
    std::vector<Ref<GameObject>> chaseOnly;       ///< shown only in that level

    void start() override;
};

}  // namespace rm
