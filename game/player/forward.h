#pragma once
// Holds the rigid body of its own object, looked up when it first runs.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class RigidBody;

class forward : public Component {
public:
    Ref<RigidBody> rb{"rb"};  ///< this object's rigid body

    void start() override;
};

}  // namespace rm
