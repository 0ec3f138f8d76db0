#pragma once
// Every scene object and component holds a slot in one table. A slot's generation grows when its
// owner is removed, so a handle (slot, generation) can tell a live owner from a removed one without
// ever touching freed memory.
#include <cstdint>
#include <vector>

namespace rm {

/// Identity of a live object or component: slot plus the generation it was given.
struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;  ///< 0 never names a live owner
    bool operator==(const Handle&) const = default;
};

/// Process-wide table of slots. Main thread only.
class ObjectTable {
public:
    static ObjectTable& instance();
    /// Takes a free slot (or a new one) for a new owner.
    Handle acquire();
    /// Marks the owner of the handle removed; later `alive` checks fail.
    void release(Handle handle);
    /// True while the owner of the handle exists.
    bool alive(Handle handle) const {
        return handle.generation != 0 && handle.slot < generations_.size() &&
               generations_[handle.slot] == handle.generation;
    }

private:
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> free_;
};

}  // namespace rm
