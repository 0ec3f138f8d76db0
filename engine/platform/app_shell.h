#pragma once
// The application shell: an SDL2 window with a GL ES 3 context, or a headless loop with neither.
// The caller owns the frame loop:
//
//     AppShell shell(engine, options);
//     while (!engine.quitRequested()) { shell.pumpEvents(); engine.frame(); shell.endFrame(); }
//     shell.writeRequestedScreenshot(engine);
//
// The engine must outlive the shell. Main thread only.
#include <chrono>
#include <memory>
#include <string>

#include "engine/platform/sdl_input_bridge.h"

struct SDL_Window;

namespace rm {

class Engine;
class Renderer;

/// How the shell starts.
struct ShellOptions {
    bool headless = false;     ///< no window, no GL, nothing drawn (screenshots still work)
    int width = 1280;          ///< window width in pixels (landscape: wider than high)
    int height = 720;          ///< window height in pixels
    bool fullscreen = false;   ///< desktop-resolution fullscreen; F11 toggles
    bool vsync = true;         ///< swap on vertical blank where the driver allows
    int frameCap = 60;         ///< frames per second at most; 0 uncapped (the settings use 30/60)
    std::string screenshotPath{};  ///< written by writeRequestedScreenshot when not empty
};

/// Window, GL context and event pump around an Engine.
class AppShell {
public:
    /// Opens the window (unless headless), installs the renderer and sets engine.screen() to the
    /// drawable size (headless: to width × height). Throws std::runtime_error when a window or
    /// GL ES 3 context cannot be had.
    AppShell(Engine& engine, ShellOptions options);
    /// Releases the renderer's GPU resources, the context and the window.
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    /// Before each engine.frame(): SDL events become engine input (keys, the mouse as finger 0,
    /// touches as fingers 1 and up), resizes update engine.screen(), a close asks engine.quit().
    void pumpEvents();
    /// After each engine.frame(): presents the frame and waits out the frame cap. A frame the
    /// renderer found unchanged is not presented; after a few of those in a row the shell idles,
    /// waiting up to kIdlePeriod (less when input comes) before the next frame, unless the
    /// engine runs on a fixed dt.
    void endFrame();
    /// Longest wait between frames while the picture stays still.
    static constexpr std::chrono::milliseconds kIdlePeriod{100};
    /// Unchanged frames in a row, at the frame cap, before the shell idles.
    static constexpr int kStillFramesBeforeIdle = 2;

    /// Draws the current scene once more offscreen at engine.screen() size and writes a PNG.
    /// Headless, a windowless GL context is made for it. False, with one error line, when
    /// impossible.
    bool captureScreenshot(Engine& engine, const std::string& pngPath);
    /// Writes options().screenshotPath if set (true when none was asked for).
    bool writeRequestedScreenshot(Engine& engine);

    /// Switches between windowed and desktop fullscreen.
    void setFullscreen(bool fullscreen);
    /// Whether the window is (or, headless, would be) fullscreen.
    bool fullscreen() const { return fullscreen_; }
    /// Frames per second at most while the picture moves; 0 uncapped. The one place the cap is
    /// set (the settings' frame rate drives it).
    void setFrameCap(int fps) { options_.frameCap = fps < 0 ? 0 : fps; }
    /// The current cap, frames per second; 0 uncapped.
    int frameCap() const { return options_.frameCap; }
    /// True when running without a window.
    bool headless() const { return options_.headless; }
    /// The options in force (sizes corrected, cap as last set).
    const ShellOptions& options() const { return options_; }
    /// The SDL window, or nullptr when headless.
    SDL_Window* window() const { return window_; }
    /// Whether swaps wait for the vertical blank (false headless or when the driver refused).
    bool vsyncActive() const { return vsyncActive_; }

private:
    void openWindow();
    void syncScreenSize();

    Engine& engine_;
    ShellOptions options_;
    Renderer& renderer_;
    SdlInputBridge bridge_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    uint64_t glContextId_ = 0;
    bool fullscreen_ = false;
    bool vsyncActive_ = false;
    std::chrono::steady_clock::time_point nextFrame_{};
    std::chrono::steady_clock::time_point lastFrameEnd_{};
    int stillFrames_ = 0;
    bool presentedOnce_ = false;
};

}  // namespace rm
