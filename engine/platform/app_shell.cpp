/*
 * Runs an engine inside an SDL window with a GL ES 3 context, or with neither when headless. A
 * null window_ marks the headless case, and pumpEvents, endFrame and the destructor then return at
 * once. With a window, pumpEvents feeds queued events to the engine's input before a frame, and
 * endFrame presents the result and decides how long to wait. The stored context id goes with
 * glContext_, and the two are made current together before GPU work outside the normal frame.
 */
#include "engine/platform/app_shell.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_focus.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_context.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"

namespace rm {

// One bad dimension replaces both, so 1920x0 becomes 1280x720 and the aspect ratio stays sensible.
// A headless engine.screen() is set here, because there is no drawable to ask later.
AppShell::AppShell(Engine& engine, ShellOptions options)
    : engine_(engine), options_(std::move(options)), renderer_(Renderer::of(engine)) {
    if (options_.width <= 0 || options_.height <= 0) {
        logWarning("AppShell: bad window size " + std::to_string(options_.width) + "x" +
                   std::to_string(options_.height) + ", using 1280x720");
        options_.width = 1280;
        options_.height = 720;
    }
    options_.frameCap = std::max(options_.frameCap, 0);
    fullscreen_ = options_.fullscreen;
    if (options_.headless) {
        engine_.screen() = Screen{options_.width, options_.height};
        return;
    }
    if (engine_.headless()) logWarning("AppShell: the engine runs headless, so the window stays empty");
    openWindow();
}

void AppShell::openWindow() {
    // Fingers come as finger events and the mouse as a mouse; SDL must not fake one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Android's back button then arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    // Game controllers are optional: without the subsystem the game plays by touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logInfo(std::string("AppShell: no game controllers: ") + SDL_GetError());

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Roadmorph", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    // The first failing step ends the chain, and its message is stored before the cleanup calls
    // can change SDL's error. The version check comes last because epoxy needs a current context,
    // which SDL_GL_CreateContext provides; epoxy reports ES 3.0 as 30.
    std::string failure;
    if (!window_) {
        failure = std::string("cannot open a window: ") + SDL_GetError();
    } else if (!(glContext_ = SDL_GL_CreateContext(window_))) {
        failure = std::string("cannot make a GL ES 3.0 context: ") + SDL_GetError();
    } else if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        failure = std::string("the window's context is not GL ES 3 but ") +
                  reinterpret_cast<const char*>(glGetString(GL_VERSION));
    }
    // The constructor is still running here, so a throw skips the destructor and the window and
    // context must be released by hand.
    if (!failure.empty()) {
        if (glContext_) SDL_GL_DeleteContext(glContext_);
        if (window_) SDL_DestroyWindow(window_);
        glContext_ = nullptr;
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(failure);
    }
    glContextId_ = newGlContextId();
    setCurrentGlContext(glContextId_);
    renderer_.invalidatePresentedFrame();
    if (options_.vsync) {
        // Adaptive sync first (late frames tear instead of waiting a whole refresh), then plain.
        vsyncActive_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    syncScreenSize();
    logInfo(std::string("AppShell: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
            std::to_string(engine_.screen().width) + "x" + std::to_string(engine_.screen().height));
}

// The order matters: the renderer can free its GPU objects only while their context is current,
// and the context must go before its window.
AppShell::~AppShell() {
    if (!window_) return;
    SDL_GL_MakeCurrent(window_, glContext_);
    setCurrentGlContext(glContextId_);
    renderer_.releaseGpu();
    // Meshes still in the world forget their buffers instead of deleting them later.
    setCurrentGlContext(0);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(glContext_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The drawable is measured in pixels and can be larger than the window's size in points on a
// high-density display. A zero size is ignored, so engine.screen() keeps its last usable value.
void AppShell::syncScreenSize() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w > 0 && h > 0) engine_.screen() = Screen{w, h};
}

void AppShell::pumpEvents() {
    if (!window_) return;
    syncScreenSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Shown again, resized, exposed: the window's pixels may be gone, so draw afresh.
        if (event.type == SDL_WINDOWEVENT) renderer_.invalidatePresentedFrame();
        // Mouse positions come in window points. A 1280x720 window with a 2560x1440 drawable gives
        // a scale of 2, so a click at (100, 50) lands on pixel (200, 100). Both sizes are read
        // again for each event, since an earlier event in the same queue may have resized the
        // window.
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        glm::ivec2 drawable(engine_.screen().width, engine_.screen().height);
        glm::vec2 pointScale(1.0f);
        if (windowW > 0 && windowH > 0) pointScale = glm::vec2(drawable) / glm::vec2(windowW, windowH);
        switch (bridge_.handle(event, engine_.input(), drawable, pointScale)) {
            case ShellRequest::Quit: engine_.quit(); break;
            case ShellRequest::Resized: syncScreenSize(); break;
            case ShellRequest::ToggleFullscreen: setFullscreen(!fullscreen_); break;
            case ShellRequest::FocusLost:
                // Keys and fingers released while away would never come back up.
                engine_.input().reset();
                bridge_.reset();
                AppFocus::of(engine_).report(false);
                break;
            case ShellRequest::FocusGained: AppFocus::of(engine_).report(true); break;
            case ShellRequest::None: break;
        }
    }
}

void AppShell::endFrame() {
    if (!window_) return;
    using Clock = std::chrono::steady_clock;
    // An unchanged frame is not swapped, so the picture already on screen stays there.
    const bool drawn = !renderer_.frameUnchanged();
    if (drawn) {
        SDL_GL_SwapWindow(window_);
        stillFrames_ = 0;
        if (!presentedOnce_) {
            logInfo("AppShell: first frame presented");
            Log::instance().flush();  // out now: launchers and the window benchmark wait for it
        }
        presentedOnce_ = true;
    } else {
        ++stillFrames_;
    }
    // In the browser the page's animation frame paces the frames; waiting here would stall the page.
    if (platformKind() == PlatformKind::Web) return;
    // A still picture: the next frame waits for input, or a tenth of a second for a timer or an
    // animation to change something. Deterministic runs (a fixed dt) never wait on the clock.
    if (stillFrames_ >= kStillFramesBeforeIdle && engine_.options().fixedDt <= 0) {
        // The wait is what remains of kIdlePeriod: if the last frame ended 16 ms ago, about 84 ms.
        // Passing nullptr leaves the event that ends the wait in the queue for the next
        // pumpEvents.
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(lastFrameEnd_ + kIdlePeriod - Clock::now());
        if (wait.count() > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.count()));
        lastFrameEnd_ = Clock::now();
        // Restarting the schedule here keeps a deadline from before the idle wait out of the
        // pacing once the picture moves again.
        nextFrame_ = lastFrameEnd_;
        return;
    }
    if (options_.frameCap > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.frameCap));
        auto now = Clock::now();
        // Far behind (a hitch, a breakpoint): start counting afresh instead of racing to catch up.
        if (nextFrame_ == Clock::time_point{} || now > nextFrame_ + period)
            nextFrame_ = now;
        else if (now < nextFrame_)
            std::this_thread::sleep_until(nextFrame_);
        // The deadline advances by a period from the previous deadline, not from now, so small
        // delays don't add up. At 60 frames per second a frame 5 ms late doesn't sleep, and the
        // next one is due about 11.7 ms later instead of 16.7.
        nextFrame_ += period;
    }
    lastFrameEnd_ = Clock::now();
}

void AppShell::setFullscreen(bool fullscreen) {
    // fullscreen_ changes only once SDL has accepted the switch, so a refusal leaves the old state
    // in force. Headless, only the flag changes.
    if (window_ && SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning(std::string("AppShell: cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    syncScreenSize();
}

// The scene is drawn again because a window's back buffer has no defined content after a swap. A
// context must be current first: the window's own, or an offscreen one when there is no window.
bool AppShell::captureScreenshot(Engine& engine, const std::string& pngPath) {
    const Screen size = engine.screen();
    if (size.width <= 0 || size.height <= 0) {
        logError("Screenshot " + pngPath + " not taken: the screen is " + std::to_string(size.width) + "x" +
                 std::to_string(size.height));
        return false;
    }
    if (window_) {
        SDL_GL_MakeCurrent(window_, glContext_);
        setCurrentGlContext(glContextId_);
    } else {
        std::string why;
        if (!OffscreenContext::makeCurrent(&why)) {
            logError("Screenshot " + pngPath + " not taken: " + why);
            return false;
        }
    }
    std::optional<RgbaImage> image = Renderer::of(engine).renderOffscreen(engine, size.width, size.height);
    if (!image) return false;
    return writePng(*image, pngPath);
}

bool AppShell::writeRequestedScreenshot(Engine& engine) {
    if (options_.screenshotPath.empty()) return true;
    return captureScreenshot(engine, options_.screenshotPath);
}

}  // namespace rm
