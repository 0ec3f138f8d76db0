#pragma once
// Procedural models of a level's props. Each is built once per process and shared.
#include <glm/glm.hpp>
#include <memory>

namespace rm {

class Mesh;

/// A street light about 6 units tall, its foot at the origin, the lamp arm over +Z.
std::shared_ptr<Mesh> streetLightModel();
/// A parked car about 4.2 units long along Z, wheels on y = 0, in the given paint; cars of one
/// paint share the mesh.
std::shared_ptr<Mesh> trafficCarModel(glm::vec3 paint);
/// A digger about 6 units long along Z, tracks on y = 0.
std::shared_ptr<Mesh> diggerModel();
/// A building of unit footprint and height, foot at y = 0, with window bands; scale to size.
std::shared_ptr<Mesh> buildingModel();
/// A wedge ramp of unit size rising along +Z, foot at y = 0; scale to size.
std::shared_ptr<Mesh> rampModel();
/// A stand-in robot about 2.4 units tall, feet at y = 0, facing +Z.
std::shared_ptr<Mesh> simpleRobotModel();

}  // namespace rm
