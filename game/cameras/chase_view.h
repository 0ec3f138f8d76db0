#pragma once
// What the two chase cameras share: the heading spring, the fixed-pitch placement behind a chase
// point, and the line-of-sight pull-in against a layer mask.
#include <glm/glm.hpp>

#include "engine/physics/layers.h"

namespace rm {

class Engine;
class Transform;

/// Distance to put the camera at along `direction` from `origin`: the first blocking hit on
/// `mask` within `distance`, else `distance`. An empty mask never blocks.
float lineOfSight(Engine& engine, glm::vec3 origin, glm::vec3 direction, float distance, LayerMask mask);

/// Settings of one chase step.
struct ChaseSettings {
    float smooth = 0.3f;     ///< smoothing time of the heading spring, seconds
    float height = 1;        ///< chase point above the target's position
    float angle = 20;        ///< fixed pitch, degrees down
    float yawOffset = 0;     ///< added to the target's heading
};

/// Turns `camera` towards the target's heading through the critically damped spring (velocity in
/// `yVelocity`), pitches it by the angle and places it behind the chase point at the distance
/// `fit` returns for that point and the camera's backward direction.
template <class Fit>
void chaseStep(Transform& camera, const Transform& target, float& yVelocity, const ChaseSettings& s,
               float dt, Fit&& fit);

/// The heading spring alone: the short way round, no speed limit, never past the wanted heading.
float chaseHeading(float current, float wanted, float& velocity, float smooth, float dt);

}  // namespace rm

#include "engine/core/transform.h"
#include "engine/math/space.h"

namespace rm {

template <class Fit>
void chaseStep(Transform& camera, const Transform& target, float& yVelocity, const ChaseSettings& s,
               float dt, Fit&& fit) {
    float heading = chaseHeading(yawOf(camera.rotation()), yawOf(target.rotation()) + s.yawOffset, yVelocity,
                                 s.smooth, dt);
    camera.setRotation(eulerToQuat({s.angle, heading, 0.0f}));
    glm::vec3 back = -camera.forward();
    glm::vec3 chasePoint = target.position() + glm::vec3(0.0f, s.height, 0.0f);
    camera.setPosition(chasePoint + back * fit(chasePoint, back));
}

}  // namespace rm
