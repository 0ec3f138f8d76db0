#pragma once
// A scene object: name, tag, layer, active flag, transform and components. Objects are created and
// owned by the World; game code holds them through Ref<GameObject> or plain pointers within a call.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/object_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace rm {

class Component;
class World;
class Engine;

/// The tag every object starts with.
inline constexpr const char* kUntagged = "Untagged";

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Handle handle() const { return handle_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    /// True when the tag is exactly `tag`.
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Engine& engine() const;

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active and every ancestor active: only then do its components run.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own flag; enable/disable hooks run for the subtree whose state changes.
    void setActive(bool active);
    /// True once removal has been requested (it happens at the end of the frame).
    bool destroying() const { return destroying_; }

    /// Adds a component built from `args`; awake/onEnable run now, or when a batched build ends,
    /// or at first activation for an inactive object.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// First component of type T (or derived) on this object, or nullptr.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = as<T>(c.get()); t && !componentDestroying(*c)) return t;
        return nullptr;
    }
    /// Like getComponent but throws MissingReference naming T when absent.
    template <class T>
    T& requireComponent() const;
    /// First T on this object or any descendant (inactive ones included when asked).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().template getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    /// Every T on this object.
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !componentDestroying(*c)) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    // `c` as a T, or nullptr. A class nothing derives from (final) is told by its type alone, which
    // costs a comparison where a dynamic_cast walks the class tree (the UI asks every frame).
    template <class T, class C>  // C is Component, left to deduction so the check waits for its definition
    static T* as(C* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    void attach(std::unique_ptr<Component> component);
    static bool componentDestroying(const Component& c);
    void parentChanged();
    void refreshHierarchy();

    World& world_;
    Handle handle_;
    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool keepOnLoad_ = false;
    bool removed_ = false;
    bool tagIndexed_ = false;  ///< in the world's list of tagged objects
    uint64_t serial_ = 0;      ///< creation order within the world
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rm
