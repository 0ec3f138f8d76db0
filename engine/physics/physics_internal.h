#pragma once
// Internals shared by the physics sources (not for game code): conversions between glm and the
// simulation's types, what a collider's shape build produces, and the world's entries.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_table.h"
#include "engine/physics/physics_world.h"

namespace rm {

class Collider;
class RigidBody;

namespace physics_detail {

inline btVector3 toBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

/// One collider's shape as built for the world, with the storage the shape points into.
struct ShapeBuild {
    glm::vec3 scale{1.0f};     ///< in: lossy scale of the collider's object
    bool convexOnly = false;   ///< in: the shape goes into a rigid body, so no concave meshes
    glm::vec3 offset{0.0f};    ///< out: shape origin from the object's origin, object axes, scaled
    // Storage first: the shape below points into it and must go before it.
    std::vector<btScalar> vertexData;
    std::vector<int> indexData;
    std::vector<float> heightData;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;  ///< out; empty when there is nothing to collide with
};

}  // namespace physics_detail

/// One object in the simulation: a rigid body (with all of its colliders), a static collider or a
/// trigger volume. Its Bullet user index is its slot, user index 2 its creation order.
struct PhysicsWorld::Entry {
    enum class Kind : uint8_t { Dynamic, Kinematic, Static, Trigger };
    struct Part {
        Collider* collider;
        Handle handle;
    };

    Kind kind = Kind::Static;
    int slot = -1;
    int livePos = -1;          ///< position in the world's list of live entries
    uint32_t order = 0;
    GameObject* object = nullptr;  ///< the object whose transform it follows
    Handle objectHandle;
    RigidBody* body = nullptr;     ///< for bodies
    Handle bodyHandle;
    std::vector<Part> colliders;   ///< by compound child index; one for a standalone collider
    bool compound = false;

    // Shapes before the object that uses them, so the object goes first.
    std::vector<std::unique_ptr<physics_detail::ShapeBuild>> parts;
    std::unique_ptr<btCompoundShape> compoundShape;
    std::unique_ptr<btCollisionObject> object3d;

    // Last pose handed to (or taken from) the simulation, to tell when game code moved it.
    glm::vec3 pos{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int layer = 0;
    glm::vec3 offset{0.0f};           ///< standalone shapes: origin from the object's origin
    glm::vec3 preStepVelocity{0.0f};  ///< dynamic bodies: velocity before the current step
    bool inWorld = false;

    btRigidBody* rigid() const { return btRigidBody::upcast(object3d.get()); }
};

}  // namespace rm
