#pragma once
// Components: behaviour attached to scene objects. Hooks default to no-ops; the engine calls them
// through the dispatcher, so an exception in one hook fails that call only (see dispatch.h).
// The per-frame hooks' defaults also mark themselves idle, so the world stops calling a frame hook
// that a class does not override (each such call costs a guarded virtual call, every frame). An
// override therefore never calls Component's own fixedUpdate/update/lateUpdate.
//
// Lifecycle, per component:
//   awake()     once, when the object is first active (after a scene or template build ends)
//   onEnable()  each time it becomes active and enabled
//   start()     once, before its first frame step and its first physics step
//   fixedUpdate() each physics step; update() each frame; lateUpdate() after all updates
//   onDisable() each time it stops being active and enabled; onDestroy() once, at removal
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object_table.h"
#include "engine/core/sequence.h"

namespace rm {

class Collider;
struct Collision;
class Engine;
class World;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    virtual void update() { idleHooks_ |= kIdleUpdate; }
    virtual void lateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    Handle handle() const { return handle_; }
    GameObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    Engine& engine() const;
    World& world() const { return object_->world(); }
    /// The class name, as log lines show it.
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables this component alone; onEnable/onDisable follow. Sequences keep running.
    void setEnabled(bool enabled);
    /// Active object and enabled component.
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return started_; }

    /// Starts a timed sequence owned by this component; its body runs now up to the first wait.
    /// Refused with a warning when the object is inactive. Returns an id for stopSequence.
    uint64_t startSequence(Sequence sequence, const char* name = "sequence");
    /// Ends one sequence of this component.
    void stopSequence(uint64_t id);
    /// Ends every sequence of this component.
    void stopAllSequences();
    /// Calls `fn` after `delay` seconds of game time, while this component exists.
    void invoke(const std::string& name, double delay, std::function<void()> fn);
    /// Calls `fn` after `delay`, then every `rate` seconds of game time.
    void invokeRepeating(const std::string& name, double delay, double rate,
                         std::function<void()> fn);
    /// Cancels this component's delayed calls of that name (all when empty).
    void cancelInvoke(const std::string& name = "");
    bool isInvoking(const std::string& name = "") const;

private:
    friend class GameObject;
    friend class World;
    void refreshLive();

    /// Frame hooks found to be the default no-op: the world skips them.
    enum IdleHook : uint8_t { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };

    Handle handle_;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool startQueued_ = false;
    bool awaitingBuild_ = false;  ///< created inside a build that has not ended yet
    bool removed_ = false;
    uint8_t idleHooks_ = 0;  ///< IdleHook bits
    mutable std::string className_;
};

template <class T>
T& GameObject::requireComponent() const {
    if (T* t = getComponent<T>()) return *t;
    throw MissingReference(std::string("component on ") + name_);
}

}  // namespace rm
