#pragma once
// Every scene object and component holds a slot in its engine's table. A slot's generation grows
// when its owner is removed, so a handle (slot, generation) can tell a live owner from a removed
// one without ever touching freed memory. Each table has an id of its own, so a handle kept from
// an engine that is gone is never taken for one of the running engine's owners.
#include <cstdint>
#include <vector>

namespace rm {

/// Identity of a live object or component: table, slot, and the generation it was given.
struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;  ///< 0 never names a live owner
    uint32_t table = 0;       ///< the id of the table that gave it out
    bool operator==(const Handle&) const = default;
};

/// One engine's table of slots, created and torn down with the Engine. Main thread only.
class ObjectTable {
public:
    ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    /// The running engine's table (the latest Engine created that still exists); throws
    /// std::logic_error when no engine runs.
    static ObjectTable& current();
    /// True while the owner of the handle exists in the running engine; false when none runs.
    static bool isAlive(Handle handle) { return running_ && running_->alive(handle); }

    /// Takes a free slot (or a new one) for a new owner.
    Handle acquire();
    /// Marks the owner of the handle removed; later `alive` checks fail.
    void release(Handle handle);
    /// True while the owner of the handle exists.
    bool alive(Handle handle) const {
        return handle.table == id_ && handle.generation != 0 && handle.slot < generations_.size() &&
               generations_[handle.slot] == handle.generation;
    }
    /// Creation serials 1, 2, ... for things ordered by creation across kinds of component.
    uint32_t nextOrder() { return ++order_; }

private:
    friend class Engine;
    static inline ObjectTable* running_ = nullptr;  ///< kept by the Engine: its table while it runs

    uint32_t id_;
    uint32_t order_ = 0;
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> free_;
};

}  // namespace rm
