/*
 * Records on the promise what a co_await waits for: wait(1.5) begun at game time 2.0 gives wakeAt
 * 3.5, which Scheduler::due compares.
 */
#include "engine/core/sequence.h"

#include "engine/core/scheduler.h"

namespace rm {

void WaitAwaiter::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.waitKind = kind;
    p.waitFrame = p.scheduler ? p.scheduler->frame() : 0;
    double clock = 0;
    if (p.scheduler) clock = kind == WaitKind::RealTime ? p.scheduler->realClock() : p.scheduler->gameClock();
    p.wakeAt = clock + seconds;
}

}  // namespace rm
