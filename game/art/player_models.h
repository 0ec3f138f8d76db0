#pragma once
// Procedural models of the player: the five cars (body and wheels apart, so the wheels can spin),
// the parts of the mech that both the robot and the transformation object are made of, the
// headlight beams, and the projectiles and their effects. Each is built once and shared.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace rm {

class Mesh;

/// What sets one of the five cars apart.
struct CarLook {
    std::string name;          ///< shown nowhere; for object names
    glm::vec3 size;            ///< overall width, height, length
    float wheelRadius;
    float wheelWidth;
    float wheelTrack;          ///< x of the wheel centres
    float frontAxle, rearAxle; ///< z of the axles
    glm::vec3 muzzle;          ///< light-fire muzzle on the front, car space
    glm::vec3 headlights;      ///< centre of the two headlights, car space (x: half spacing)
};

/// Car index 0..4: coupe, van, pickup, off-roader, rally hatch.
const CarLook& carLook(int index);
/// The body of car 0..4 without wheels: origin on the ground, facing +Z.
std::shared_ptr<Mesh> carBodyModel(int index);
/// A wheel of `radius` and `width` with its axle along X and a spoked hub that shows the spin.
std::shared_ptr<Mesh> wheelModel(float radius, float width);
/// Two glowing beams reaching forward along +Z from their lamps `halfSpacing` apart.
std::shared_ptr<Mesh> headlightBeamModel(float halfSpacing);

/// Mech parts, each in its own joint space (see mech_rig.h for how they fold).
std::shared_ptr<Mesh> mechTorsoModel();
std::shared_ptr<Mesh> mechHeadModel();
/// A leg hanging down from the hip along -Y.
std::shared_ptr<Mesh> mechLegModel();
/// An arm reaching forward from the shoulder along +Z; the heavy one ends in a cannon.
std::shared_ptr<Mesh> mechArmModel(bool heavy);

/// The light projectile: a glowing slug along +Z.
std::shared_ptr<Mesh> lightShotModel();
/// The heavy projectile: a larger shell along +Z.
std::shared_ptr<Mesh> heavyShotModel();
/// A spark: a small bright star.
std::shared_ptr<Mesh> sparkModel();
/// The impact flash of a heavy shot.
std::shared_ptr<Mesh> impactModel();

}  // namespace rm
