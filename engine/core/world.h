#pragma once
// The live scene objects and their components, in creation order, and everything that changes
// that list: creation, activation, removal and scene clearing. Creation appends; removals wait
// for the end of the frame, so no hook ever sees the list change under its iteration.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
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
        for (Component* c : registry<T>())
            if (usable(*c)) return cast<T>(c);
        return nullptr;
    }
    /// Every component of type T on active objects, in creation order.
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        findObjectsOfType(out);
        return out;
    }
    /// As above, into `out` (cleared first), so a caller asking every frame keeps its storage.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (Component* c : registry<T>())
            if (usable(*c)) out.push_back(cast<T>(c));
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
    /// Adds an object that took a tag to tagged_, in creation order (GameObject::setTag).
    void indexTagged(GameObject& object);
    /// The objects a tag search must look at: every object for the default tag, else tagged_.
    template <class Visit>
    void forEachWithTag(const std::string& tag, Visit visit) const;
    // Components of one type, kept as they are created and removed: a type's first query walks
    // every component once, later queries walk only that type's members.
    struct TypeRegistry {
        bool (*matches)(Component*);
        std::vector<Component*> members;  ///< creation order; removed ones leave at compaction
    };
    static size_t nextTypeSlot() {
        static size_t next = 0;
        return next++;
    }
    template <class T>
    static size_t typeSlot() {
        static const size_t slot = nextTypeSlot();
        return slot;
    }
    template <class T>
    static T* cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    const std::vector<Component*>& registry() const {
        const size_t slot = typeSlot<T>();
        if (slot >= registries_.size()) registries_.resize(slot + 1);
        std::unique_ptr<TypeRegistry>& r = registries_[slot];
        if (!r) {
            r = std::make_unique<TypeRegistry>();
            r->matches = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
            for (Component* c : components_)
                if (r->matches(c)) r->members.push_back(c);
        }
        return r->members;
    }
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
    std::vector<GameObject*> tagged_;  ///< objects ever given a tag other than the default, by creation
    uint64_t nextSerial_ = 0;
    std::vector<Component*> components_;
    mutable std::vector<std::unique_ptr<TypeRegistry>> registries_;  ///< by typeSlot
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
