#pragma once
// The live scene objects and their components, in creation order, and everything that changes
// that list: creation, activation, removal and scene clearing. Creation appends; removals wait
// for the end of the frame, so no hook ever sees the list change under its iteration.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rm {

class Engine;
class World;

/// An editor prefab: builds an object tree and returns its root.
using Template = std::function<GameObject&(World&)>;

class World {
public:
    explicit World(Engine& engine) : engine_(engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    /// Creates an active object (under `parent` when given), appended to the object list.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Builds a template at a position and rotation; awake runs once the whole tree exists.
    GameObject& instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                            GameObject* parent = nullptr);
    /// Removes the object and its subtree at the end of the frame, or once `delay` seconds of
    /// game time have passed.
    void destroy(GameObject& object, double delay = 0);
    /// Removes one component at the end of the frame.
    void destroy(Component& component);
    /// Keeps a root object (and its subtree) when the next scenes load.
    void keepOnLoad(GameObject& object);

    /// First active object with the tag, in creation order, or nullptr.
    GameObject* findWithTag(const std::string& tag) const;
    /// Every active object with the tag, in creation order.
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    /// First active object with the name, or nullptr.
    GameObject* find(const std::string& name) const;
    /// First object with the name, active or not (for tools and scripts that report state).
    GameObject* findIncludingInactive(const std::string& name) const;
    /// First component of type T on an active object, or nullptr.
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && usable(*c)) return t;
        return nullptr;
    }
    /// Every component of type T on active objects, in creation order.
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && usable(*c)) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t componentCount() const { return components_.size(); }

    /// Defers awake/onEnable of everything created until the matching endBuild (scene builds).
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    // Frame steps, called by the engine in the documented order.
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    /// Runs the removals that are due: requested this frame, or delayed ones whose time came.
    void flushRemovals();
    /// Removes every object not kept on load, at once (scene change).
    void clearScene();
    /// Removes everything, kept objects included (shutdown).
    void clearAll();

private:
    friend class GameObject;
    friend class Component;
    static bool usable(const Component& c) {
        return !c.destroying_ && c.object_->activeInHierarchy() && !c.object_->destroying();
    }
    void registerComponent(Component& c);
    void queueStart(Component& c);
    void removeNow(GameObject& root);
    void removeComponentNow(Component& c);
    void compact();

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingAwake_;
    std::vector<Handle> pendingStart_;
    std::vector<Component*> pendingStartPtr_;
    struct PendingRemoval {
        Handle object;
        Handle component;  ///< set for a component removal
        Component* componentPtr = nullptr;
        double dueAt = 0;
    };
    std::vector<PendingRemoval> removals_;
    std::unordered_map<uint32_t, GameObject*> objectsByHandle_;  ///< targets of pending removals
    int buildDepth_ = 0;
    bool dirty_ = false;
};

}  // namespace rm
