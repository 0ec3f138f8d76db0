#pragma once
// Callback lists: subscribe, unsubscribe, raise in subscription order. Raising works on a snapshot,
// so callbacks may subscribe or unsubscribe; each callback runs through the dispatcher.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dispatch.h"

namespace rm {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    /// `name` appears in the error line when a callback throws.
    explicit Event(std::string name = "event") : name_(std::move(name)) {}

    /// Adds a callback; returns the id to unsubscribe it with.
    uint64_t subscribe(Callback cb) {
        callbacks_.push_back({nextId_, std::move(cb)});
        return nextId_++;
    }
    /// Removes the callback; unknown ids are ignored.
    void unsubscribe(uint64_t id) {
        for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it)
            if (it->first == id) {
                callbacks_.erase(it);
                return;
            }
    }
    void clear() { callbacks_.clear(); }
    size_t size() const { return callbacks_.size(); }
    /// Calls every callback in subscription order; one that throws fails alone.
    void raise(Args... args) const {
        auto snapshot = callbacks_;
        for (auto& entry : snapshot) dispatch(name_, "callback", [&] { entry.second(args...); });
    }

private:
    std::string name_;
    std::vector<std::pair<uint64_t, Callback>> callbacks_;
    uint64_t nextId_ = 1;
};

}  // namespace rm
