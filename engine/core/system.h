#pragma once
// Engine systems (physics, UI, rendering, audio) plug into fixed points of the frame.
namespace rm {

class Engine;

/// A service driven by the frame loop. Every hook is optional; all run on the main thread.
class System {
public:
    virtual ~System() = default;
    /// Step 1, after input is polled: widgets take their touches, kits read keys.
    virtual void afterInput(Engine&) {}
    /// Step 4, once per physics step after every fixedUpdate: advance the simulation by `dt`.
    virtual void physicsStep(Engine&, double dt) {}
    /// Step 8: draw the frame (not called when headless).
    virtual void render(Engine&) {}
    /// Step 9, after removals and before a scene load is applied.
    virtual void endFrame(Engine&) {}
};

}  // namespace rm
