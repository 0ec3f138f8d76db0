#pragma once
// Hands work from a network thread to the main thread: any thread posts, the main thread drains
// in its frame step and runs the posted calls in posting order.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace rm::ads {

class MainThreadMailbox {
public:
    /// Any thread: queues `fn` for the next drain.
    void post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(fn));
    }
    /// Main thread: runs everything posted so far; calls posted meanwhile wait for the next drain.
    void drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            batch.swap(queue_);
        }
        for (auto& fn : batch) fn();
    }
    /// Any thread: number of calls waiting.
    size_t pending() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return queue_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace rm::ads
