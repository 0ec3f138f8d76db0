#pragma once
// Drives a player car, a dynamic body, from the stick handed to it: throttle and brake on the
// stick's y, steering on its x, grip that keeps the car going where it points, and wheels that
// spin with the speed. The body's rotation locks keep the car on its wheels.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class VirtualJoystick;

class CarDrive : public Component {
public:
    Ref<VirtualJoystick> stick{"stick"};     ///< the stick driving this car; none: it rolls to a stop
    float maxSpeed = 26;                     ///< units per second at full throttle
    float reverseSpeed = 8;                  ///< units per second in reverse
    float acceleration = 12;                 ///< units per second squared
    float braking = 28;                      ///< units per second squared, against the motion
    float rolling = 3;                       ///< slowing per second with no throttle
    float steerRate = 80;                    ///< degrees per second at full lock and speed
    float fullSteerSpeed = 6;                ///< below this speed steering fades out
    float grip = 9;                          ///< sideways slip lost per second
    float wheelRadius = 0.38f;               ///< for the wheel spin
    float steerAngle = 28;                   ///< front wheel turn at full lock, degrees
    std::vector<Ref<GameObject>> wheels;     ///< wheels with a tyrerotate, spun by the speed
    std::vector<Ref<GameObject>> steerPivots;  ///< front wheel pivots, turned by the steering

    /// Speed along the car's heading, units per second (negative in reverse).
    float forwardSpeed() const { return forwardSpeed_; }

    void onEnable() override;
    void fixedUpdate() override;
    void update() override;

private:
    float forwardSpeed_ = 0;
    float steer_ = 0;
};

}  // namespace rm
