#pragma once
// Ref<T>: an editor-set reference to a scene object or a component. Dereferencing an empty or
// removed one throws MissingReference naming the field, which the dispatcher turns into one error
// line; it is never undefined behaviour.
#include <stdexcept>
#include <string>

#include "engine/core/object_table.h"

namespace rm {

/// Thrown when game code uses a reference that is empty or whose target was removed.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& field)
        : std::runtime_error("missing reference: " + field), field_(field) {}
    /// The name of the field that held the reference.
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

/// Anything a Ref can point at exposes its table handle.
template <class T>
concept Referable = requires(const T& t) {
    { t.handle() } -> std::same_as<Handle>;
};

/// Checked handle to a T (a GameObject or a Component type). Copyable, compares by target.
template <class T>
class Ref {
public:
    /// An empty reference for the named field.
    explicit Ref(const char* field = "reference") : field_(field) {}
    Ref(const char* field, T* target) : field_(field) { set(target); }

    /// Points at `target` (nullptr empties); keeps the field name.
    Ref& operator=(T* target) {
        set(target);
        return *this;
    }
    Ref& operator=(T& target) {
        set(&target);
        return *this;
    }
    /// Copies the target, keeping this field's name.
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        handle_ = other.handle_;
        return *this;
    }
    Ref(const Ref& other) = default;

    /// True when the target exists.
    bool valid() const { return ptr_ != nullptr && ObjectTable::isAlive(handle_); }
    explicit operator bool() const { return valid(); }
    /// The target; throws MissingReference when empty or removed.
    T& get() const {
        if (!valid()) throw MissingReference(field_);
        return *ptr_;
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    /// The target or nullptr, for code that tests before use.
    T* tryGet() const { return valid() ? ptr_ : nullptr; }
    const char* field() const { return field_; }
    bool operator==(const T* other) const { return tryGet() == other; }

private:
    void set(T* target) {
        ptr_ = target;
        handle_ = target ? target->handle() : Handle{};
    }
    const char* field_;
    T* ptr_ = nullptr;
    Handle handle_{};
};

}  // namespace rm
