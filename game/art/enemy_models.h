#pragma once
// Procedural models of the enemies and their effects. Each mesh is built once per process and
// shared; moving parts (wings, tails, jaws) are separate meshes whose origin is their hinge, so a
// pose can turn them in place.
#include <memory>

namespace rm {

class Mesh;

/// An eagle's body, head, beak and tail, centred on the origin, beak towards +Z (about 1.9 long).
std::shared_ptr<Mesh> eagleBodyModel();
/// An eagle's right wing: hinge at the origin, reaching 2.1 units along +X.
std::shared_ptr<Mesh> eagleRightWingModel();
/// The left wing, the mirror image of the right one along -X.
std::shared_ptr<Mesh> eagleLeftWingModel();
/// The eagle's claws, hinged at the origin and hanging below it.
std::shared_ptr<Mesh> eagleTalonsModel();

/// A shark's body with dorsal and side fins, snout towards +Z (about 3.6 long), tail hinge at -Z.
std::shared_ptr<Mesh> sharkBodyModel();
/// A shark's tail: hinge at the origin, reaching 1.4 units along -Z with a forked fin.
std::shared_ptr<Mesh> sharkTailModel();

/// The monster's body: a hunched, spiked creature standing on y = 0, facing +Z (about 3 tall).
std::shared_ptr<Mesh> monsterBodyModel();
/// The monster's lower jaw, hinged at the origin and reaching along +Z.
std::shared_ptr<Mesh> monsterJawModel();
/// One of the monster's tentacle legs: hinge at the origin, hanging along -Y.
std::shared_ptr<Mesh> monsterLegModel();

/// An enemy's glowing shot, 0.5 across.
std::shared_ptr<Mesh> enemyProjectileModel();
/// A burst of fire and smoke puffs, about 3 across, centred on the origin.
std::shared_ptr<Mesh> explosionModel();
/// A unit box for health bars, scaled to size by the bar's objects.
std::shared_ptr<Mesh> healthBarModel();

}  // namespace rm
