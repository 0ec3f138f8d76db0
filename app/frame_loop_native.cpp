/*
 * Blocks its caller, repeating step until a status arrives for finish.
 */
#include "app/frame_loop.h"

namespace rm {

int runFrameLoop(Engine&, FrameStep step, FrameFinish finish) {
    for (;;)
        if (std::optional<int> status = step()) return finish(*status);
}

}  // namespace rm
