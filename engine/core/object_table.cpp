#include "engine/core/object_table.h"

namespace rm {

ObjectTable& ObjectTable::instance() {
    static ObjectTable table;
    return table;
}

Handle ObjectTable::acquire() {
    if (!free_.empty()) {
        uint32_t slot = free_.back();
        free_.pop_back();
        return {slot, generations_[slot]};
    }
    generations_.push_back(1);
    return {static_cast<uint32_t>(generations_.size() - 1), 1};
}

void ObjectTable::release(Handle handle) {
    if (!alive(handle)) return;
    uint32_t& gen = generations_[handle.slot];
    gen = gen + 1 == 0 ? 1 : gen + 1;
    free_.push_back(handle.slot);
}

}  // namespace rm
