// A script's `wait` on the real clock holds the run for its whole time, last line or not.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/script/ui_script.h"

namespace rm::test {
namespace {

TEST(UiScriptWait, RealTimeWaitHoldsTheRunEvenAsTheLastLine) {
    for (const char* text : {"wait 2\n", "frames 1\nwait 2\n"}) {
        SCOPED_TRACE(text);
        Engine engine(Engine::Options{.headless = true, .fixedDt = 0});  // real time
        std::istringstream in(text);
        std::ostringstream out;
        UiScriptRunner script(parseUiScript(in), out);
        double elapsed = 0;
        // The clock is moved by hand, as frames of 0.5 s would move it.
        while (!script.finished() && elapsed < 10) {
            script.beforeFrame(engine);
            if (script.finished()) break;
            engine.time().advance(0.5, 0.5);
            elapsed += 0.5;
        }
        EXPECT_GE(elapsed, 2.0);
        EXPECT_LE(elapsed, 3.0);
    }
}

}  // namespace
}  // namespace rm::test
