/*
 * Hands out slots and reuses released ones, last released first. Table ids start at 1, so a
 * default Handle, with table 0, does not match a new table.
 */
#include "engine/core/object_table.h"

#include <atomic>
#include <stdexcept>


namespace rm {

namespace {
// Ids only: nothing to reset between engines.
std::atomic<uint32_t> nextTableId{1};
}  // namespace

ObjectTable::ObjectTable() : id_(nextTableId++) {}

ObjectTable& ObjectTable::current() {
    if (!running_) throw std::logic_error("no engine is running: scene objects and components need one");
    return *running_;
}

Handle ObjectTable::acquire() {
    if (!free_.empty()) {
        uint32_t slot = free_.back();
        free_.pop_back();
        return {slot, generations_[slot], id_};
    }
    generations_.push_back(1);
    return {static_cast<uint32_t>(generations_.size() - 1), 1, id_};
}

void ObjectTable::release(Handle handle) {
    if (!alive(handle)) return;
    uint32_t& gen = generations_[handle.slot];
    // Old handles to the slot stop matching here, before it can be reused. After 0xffffffff the
    // count goes to 1, as 0 never names an owner.
    gen = gen + 1 == 0 ? 1 : gen + 1;
    free_.push_back(handle.slot);
}

}  // namespace rm
