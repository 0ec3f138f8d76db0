#pragma once
// Meshes of the gun-selection kit and the level's street gadgets: the four selectable guns, the aim
// marker they point at, and the security camera head that sits on street lamps.
#include <memory>

namespace rm {

class Mesh;

/// Gun `index` (0 to 3), barrel along +Z from the origin.
std::shared_ptr<Mesh> gunModel(int index);
/// A camera head looking along +Z, mounted at its origin.
std::shared_ptr<Mesh> securityCamModel();

}  // namespace rm
