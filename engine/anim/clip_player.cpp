/*
 * Keeps one clip's clock and hands its time to the pose on each update until the clip ends, is
 * stopped or is replaced by play().
 */
#include "engine/anim/clip_player.h"

#include <cmath>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"

namespace rm {

void ClipPlayer::addClip(const std::string& name, PoseFunction pose, float length, bool loop) {
    clips_[name] = Clip{std::move(pose), length, loop};
}

void ClipPlayer::play(const std::string& name) {
    if (!hasClip(name)) {
        logWarning("ClipPlayer on " + gameObject().name() + ": no clip '" + name + "'");
        return;
    }
    current_ = name;
    time_ = 0;
    playing_ = true;
    justStarted_ = true;
}

void ClipPlayer::stop() { playing_ = false; }

void ClipPlayer::update() {
    if (!playing_) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) {
        playing_ = false;
        return;
    }
    const Clip clip = it->second;  // the pose may replace clips
    if (!justStarted_) time_ += engine().time().deltaTime;
    justStarted_ = false;
    float t = time_;
    if (clip.length > 0) t = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
    // For length 1 and time 1.2, t is already clamped to 1, so the end is still posed below. A
    // non-looping clip of length 0 is posed once at 0 and ends.
    if (!clip.loop && time_ >= clip.length) {
        time_ = clip.length;
        // Cleared before the pose runs, so a play() made from inside the pose stays in effect.
        playing_ = false;
    }
    if (clip.pose) dispatch(className(), "pose", [&] { clip.pose(gameObject(), t); });
}

}  // namespace rm
