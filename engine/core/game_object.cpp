/*
 * Keeps each object's cached active-in-hierarchy flag in step with its own flag and its parent's,
 * and passes every change on to its components and children. Both setActive and parentChanged end
 * in refreshHierarchy, which stops where nothing changed. Construction takes a slot in the
 * engine's object table and destruction gives it back.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace rm {

GameObject::GameObject(World& world, std::string name)
    : world_(world), handle_(world.engine().objects().acquire()), name_(std::move(name)), transform_(*this) {}

// Runs before the members are destroyed, so the handle already reads as dead while the components
// go.
GameObject::~GameObject() { world_.engine().objects().release(handle_); }

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    // The flag keeps a retagged object from being listed twice.
    if (!tagIndexed_ && tag_ != kUntagged) world_.indexTagged(*this);
}

Engine& GameObject::engine() const { return world_.engine(); }

bool GameObject::componentDestroying(const Component& c) { return c.destroying_; }

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchy();
}

void GameObject::parentChanged() { refreshHierarchy(); }

void GameObject::refreshHierarchy() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    // Stored before the children are visited, because each child reads it through its parent.
    activeInHierarchy_ = now;
    if (now) {
        // Entering runs top-down: the parent's components before its children's.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
        for (size_t i = 0; i < transform_.children().size(); ++i)
            transform_.children()[i]->gameObject().refreshHierarchy();
    } else {
        // Leaving runs in reverse: children first, then this object's components last to first.
        for (size_t i = transform_.children().size(); i-- > 0;)
            transform_.children()[i]->gameObject().refreshHierarchy();
        for (size_t i = components_.size(); i-- > 0;) components_[i]->refreshLive();
    }
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before registering, so the world receives a component that knows its object.
    c.object_ = this;
    components_.push_back(std::move(component));
    world_.registerComponent(c);
}

}  // namespace rm
