#pragma once
// While a full-screen ad or its loading overlay is up the game stands still under it: game time
// stops, the game's sound is muted and no key reaches the game. Holds nest (an overlay hands over
// to the ad it announces); the last release brings back the time scale and the volume that were
// in force at the first hold. Touches are taken by the ad's own TouchBlocker.
#include "engine/core/system.h"

namespace rm {

class Engine;

namespace ads {

class ModalHold final : public System {
public:
    ~ModalHold() override;
    /// Main thread: the engine's hold, installed on first use.
    static ModalHold& of(Engine& engine);

    /// Main thread: stops game time, mutes and swallows keys until the matching release.
    void acquire();
    /// Main thread: ends one hold; the last one restores the time scale and volume.
    void release();
    /// Main thread: whether anything holds the game.
    bool held() const { return holds_ > 0; }
    /// Main thread: the back key was released this frame while held (read before keys are hidden).
    bool backPressed() const { return backPressed_; }

    /// Frame step 1: notes the back press, then hides every key from the game while held.
    void afterInput(Engine& engine) override;

private:
    Engine* engine_ = nullptr;
    int holds_ = 0;
    float savedTimeScale_ = 1;
    float savedVolume_ = 1;
    bool backPressed_ = false;
};

}  // namespace ads
}  // namespace rm
