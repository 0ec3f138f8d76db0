// The browser's frame loop: frames run from the page's animation frame, the page drives the game
// through UI-script lines (the same commands as --script files), and saved progress is written to
// the browser's persistent store after every change of the data directory.
#include "app/frame_loop.h"

#include <emscripten.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/app_focus.h"
#include "engine/platform/web_page.h"
#include "engine/script/ui_script.h"
#include "engine/ui/ui_layout.h"

namespace rm {

namespace {

// UI-script lines sent by the page, run one after the other between frames.
class PageAutomation {
public:
    void queue(const std::string& line) { lines_.push_back(line); }

    void beforeFrame(Engine& engine) {
        while (true) {
            if (runner_) {
                try {
                    runner_->beforeFrame(engine);
                } catch (const ScriptError& e) {
                    output_ << "error: " << e.what() << '\n';
                    runner_.reset();
                }
                if (runner_ && !runner_->finished()) return;
                runner_.reset();
            }
            if (lines_.empty()) return;
            std::istringstream in(lines_.front());
            lines_.pop_front();
            try {
                runner_ = std::make_unique<UiScriptRunner>(parseUiScript(in), output_);
            } catch (const ScriptError& e) {
                output_ << "error: " << e.what() << '\n';
            }
        }
    }

    bool idle() const { return !runner_ && lines_.empty(); }

    std::string takeOutput() {
        std::string text = output_.str();
        output_.str("");
        return text;
    }

private:
    std::deque<std::string> lines_;
    std::unique_ptr<UiScriptRunner> runner_;
    std::ostringstream output_;
};

struct WebLoop {
    Engine* engine = nullptr;
    FrameStep step;
    FrameFinish finish;
    PageAutomation automation;
    bool hidden = false;
    bool done = false;
};

WebLoop* gLoop = nullptr;

// A hidden page, an app in the background or a phone held upright is a lost focus, as the
// desktop's window reports it: a running level pauses and the sound goes quiet until it returns.
void reportAbsence(Engine& engine, bool away) {
    if (away) engine.input().reset();
    AppFocus::of(engine).report(!away);
}

void runOneFrame(void*) {
    WebLoop& loop = *gLoop;
    if (loop.done) return;
    loop.automation.beforeFrame(*loop.engine);
    std::optional<int> status = loop.step();
    web::persistDataIfChanged();
    if (!status) return;
    loop.done = true;
    int exitStatus = loop.finish(*status);
    emscripten_cancel_main_loop();
    web::persistData();
    web::reportExit(exitStatus);
}

}  // namespace

int runFrameLoop(Engine& engine, FrameStep step, FrameFinish finish) {
    static WebLoop loop;  // the page keeps it for as long as it shows the game
    loop.engine = &engine;
    loop.step = std::move(step);
    loop.finish = std::move(finish);
    gLoop = &loop;
    web::onAbsence([](bool away) {
        if (!gLoop || gLoop->done || gLoop->hidden == away) return;
        gLoop->hidden = away;
        reportAbsence(*gLoop->engine, away);
    });
    logInfo("web: frames run from the page's animation frame");
    // 0 frames per second: the browser's animation frame paces the loop. Never returns.
    emscripten_set_main_loop_arg(runOneFrame, nullptr, 0, 1);
    return 0;
}

}  // namespace rm

extern "C" {

/// Queues one UI-script line from the page (see README: UI scripts).
EMSCRIPTEN_KEEPALIVE void roadmorph_script(const char* line) {
    if (rm::gLoop) rm::gLoop->automation.queue(line);
}

/// True when every queued line has run.
EMSCRIPTEN_KEEPALIVE int roadmorph_script_idle() { return rm::gLoop && rm::gLoop->automation.idle() ? 1 : 0; }

/// What the script lines printed since the last call; the page copies it at once.
EMSCRIPTEN_KEEPALIVE const char* roadmorph_script_output() {
    static std::string text;
    text = rm::gLoop ? rm::gLoop->automation.takeOutput() : std::string();
    return text.c_str();
}

/// The name of the button drawn on top at reference pixel (x, y), "" when none: the page presses
/// it again once the layout settles after the touch that entered fullscreen.
EMSCRIPTEN_KEEPALIVE const char* roadmorph_button_at(double x, double y) {
    static std::string name;
    name.clear();
    if (!rm::gLoop) return name.c_str();
    const glm::vec2 point(static_cast<float>(x), static_cast<float>(y));
    for (const rm::LayoutItem& item : rm::layoutItems(*rm::gLoop->engine))
        if (item.button && !item.belowModal && item.rect.contains(point)) name = item.name;  // later ones draw on top
    return name.c_str();
}

}
