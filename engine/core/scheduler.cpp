/*
 * Drives coroutines and delayed calls from tick: each entry whose wait is over is resumed up to
 * its next wait, then due calls run. Code run this way may start, stop or cancel others, so
 * stopping only sets cancelled, and reap frees frames and erases entries once busy() is false.
 * Until then the vectors only grow, which keeps indexes valid, while a reference may dangle after
 * a push_back.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/dispatch.h"
#include "engine/core/time.h"

namespace rm {

namespace {
// Waits are often given in float seconds (0.1f is 0.1 + 1.5e-9): a microsecond of slack keeps
// such a wait from slipping a whole frame. No frame is shorter than that.
constexpr double kClockSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

double Scheduler::gameClock() const { return time_.time; }
double Scheduler::realClock() const { return time_.realtime; }
long long Scheduler::frame() const { return time_.frameCount; }

size_t Scheduler::sequenceCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& e) { return !e.cancelled; });
}

uint64_t Scheduler::start(Component& owner, Sequence sequence, const char* name) {
    Sequence::Handle h = sequence.release();
    // A moved-from Sequence holds no frame. Ids start at 1, so 0 can stand for nothing left to
    // stop.
    if (!h) return 0;
    // Must be set before the first resume, since the first co_await reads the frame and the clocks
    // through it.
    h.promise().scheduler = this;
    uint64_t id = nextId_++;
    entries_.push_back(Entry{id, h, &owner, owner.handle(), name});
    size_t index = entries_.size() - 1;
    if (!resume(index)) {
        // Finished (or failed) before its first wait.
        if (!busy()) reap();
        return 0;
    }
    return id;
}

bool Scheduler::resume(size_t index) {
    entries_[index].running = true;
    Sequence::Handle h = entries_[index].handle;
    ++depth_;
    h.resume();
    --depth_;
    // The body may have started other sequences: re-fetch by index.
    Entry& e = entries_[index];
    e.running = false;
    auto& p = h.promise();
    // An exception from the body was stored in the promise; rethrowing it here gives its text for
    // the report. Only this sequence ends, the others keep running.
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            reportFault(e.owner->className(), e.name, ex.what());
        } catch (...) {
            reportFault(e.owner->className(), e.name, "unknown exception");
        }
        p.error = nullptr;
        e.cancelled = true;
        return false;
    }
    if (h.done()) {
        e.cancelled = true;
        return false;
    }
    // A sequence that stopped itself while running counts as ended, although it is suspended at a
    // wait.
    return !e.cancelled;
}

void Scheduler::stop(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) e.cancelled = true;
    if (!busy()) reap();
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.cancelled = true;
    if (!busy()) reap();
}

bool Scheduler::due(const Sequence::promise_type& p) const {
    if (frame() <= p.waitFrame) return false;
    switch (p.waitKind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return gameClock() + kClockSlack >= p.wakeAt;
        case WaitKind::RealTime: return realClock() + kClockSlack >= p.wakeAt;
        case WaitKind::None: return true;
    }
    return false;
}

void Scheduler::tick() {
    ticking_ = true;
    // Sequences started during this loop lie past count; start has already run them to their first
    // wait.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || e.running || !ObjectTable::isAlive(e.ownerHandle)) continue;
        if (!due(e.handle.promise())) continue;
        resume(i);
    }
    // Counted after the sequences ran, so a call they add with delay 0 runs in this same tick,
    // while one added by a callback waits for a later tick.
    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls_[i].cancelled || !ObjectTable::isAlive(calls_[i].ownerHandle)) continue;
        if (gameClock() + kClockSlack < calls_[i].dueAt) continue;
        // Copy what the call needs: the callback may add calls and move the vector.
        std::function<void()> fn = calls_[i].fn;
        Component* owner = calls_[i].owner;
        std::string name = calls_[i].name;
        // Settled before the callback runs, so isInvoking no longer reports a one-time call inside
        // it. A repeat steps from dueAt, not from now: due at 1.0 with rate 0.5 and run at 1.02,
        // it is next due at 1.5. A call runs at most once per tick, so missed repeats catch up one
        // tick at a time.
        if (calls_[i].rate > 0)
            calls_[i].dueAt += calls_[i].rate;
        else
            calls_[i].cancelled = true;
        dispatch(owner->className(), name.c_str(), fn);
    }
    ticking_ = false;
    if (!busy()) reap();
}

void Scheduler::reap() {
    auto dead = [](const Entry& e) { return e.cancelled && !e.running; };
    // A null handle marks an entry for the erase below, so no destroyed frame is looked at again;
    // erasing keeps the start order.
    for (auto& e : entries_)
        if (dead(e)) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.handle; }),
                   entries_.end());
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

void Scheduler::invoke(Component& owner, const std::string& name, double delay, double rate,
                       std::function<void()> fn) {
    calls_.push_back(Call{nextId_++, &owner, owner.handle(), name, gameClock() + delay, rate, std::move(fn)});
}

void Scheduler::cancelInvoke(const Component& owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == &owner && (name.empty() || c.name == name)) c.cancelled = true;
    if (!busy()) reap();
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &owner && (name.empty() || c.name == name);
    });
}

void Scheduler::forget(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.cancelled = true;
    for (auto& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
    if (!busy()) reap();
}

}  // namespace rm
