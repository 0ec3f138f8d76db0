#pragma once
// The desktop keys the chase camera reads (R reloads the level, C steps the views), for the levels
// played with the follow camera: while the chase camera on the same object is off, R reloads the
// scene and C steps the follow camera's views as the CAM button does, in either form. Paused
// (time scale 0), they do nothing.
#include "engine/core/component.h"

namespace rm {

class FollowCameraKeys : public Component {
public:
    void update() override;
};

}  // namespace rm
