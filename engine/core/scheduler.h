#pragma once
// Runs timed sequences and delayed calls, in start order, at step 6 of the frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object_table.h"
#include "engine/core/sequence.h"

namespace rm {

class Component;
struct Time;

/// Owner of every running sequence and pending delayed call. Main thread only.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();

    /// Registers and runs the body up to its first wait; returns its id (0 if it finished at once).
    uint64_t start(Component& owner, Sequence sequence, const char* name);
    /// Ends one sequence; safe from inside any sequence, including itself.
    void stop(uint64_t id);
    /// Ends every sequence of `owner`.
    void stopAll(const Component& owner);
    /// Resumes every sequence whose wait is over, then runs due delayed calls.
    void tick();

    void invoke(Component& owner, const std::string& name, double delay, double rate,
                std::function<void()> fn);
    void cancelInvoke(const Component& owner, const std::string& name);
    bool isInvoking(const Component& owner, const std::string& name) const;
    /// Drops everything owned by `owner` (its removal).
    void forget(const Component& owner);

    /// Clocks the waits compare against.
    double gameClock() const;
    double realClock() const;
    long long frame() const;
    size_t sequenceCount() const;

private:
    struct Entry {
        uint64_t id;
        Sequence::Handle handle;
        Component* owner;
        Handle ownerHandle;
        const char* name;
        bool cancelled = false;
        bool running = false;
    };
    struct Call {
        uint64_t id;
        Component* owner;
        Handle ownerHandle;
        std::string name;
        double dueAt;
        double rate;  ///< <= 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    bool due(const Sequence::promise_type& p) const;
    /// Resumes one entry; returns false when it has ended.
    bool resume(size_t index);
    void reap();

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<Call> calls_;
    uint64_t nextId_ = 1;
    bool ticking_ = false;
    int depth_ = 0;  ///< sequences being resumed right now (they may nest)
    bool busy() const { return ticking_ || depth_ > 0; }
};

}  // namespace rm
