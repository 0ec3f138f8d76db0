#pragma once
// The mech that the robot form and the transformation object are made of: six parts (torso, head,
// two legs with the front wheels, two arms with the rear wheels) that fold between a compact car
// (fold 0: hood = thighs, cabin = chest, trunk = arms) and a standing robot (fold 1).
#include <glm/glm.hpp>

namespace rm {

class GameObject;
class World;

/// Names of the parts under a mech root, as buildMechParts makes them.
namespace mech {
inline constexpr const char* Torso = "Torso";
inline constexpr const char* Head = "Head";
inline constexpr const char* LegL = "LegL";
inline constexpr const char* LegR = "LegR";
inline constexpr const char* ArmL = "ArmL";
inline constexpr const char* ArmR = "ArmR";
}  // namespace mech

/// Adds the six parts (each named with `suffix`) under `root`, posed at `fold`. The left arm
/// carries the cannon. Returns nothing: the parts are found again by name.
void buildMechParts(World& world, GameObject& root, const char* suffix, float fold);
/// Poses the parts under `root` for `fold` (clamped to 0..1): 0 car, 1 robot, staged in between,
/// all raised by `lift` (the leap out of the car a transformation makes).
void poseMech(GameObject& root, float fold, float lift = 0);
/// A direct child of `root` whose name starts with `prefix`, or nullptr.
GameObject* mechPart(GameObject& root, const char* prefix);

}  // namespace rm
