#pragma once
// Plays named procedural clips on its object, one at a time, in game time. A clip that does not
// loop poses its last moment and ends after `length` seconds; a looping one plays until another
// clip or stop().
#include <string>
#include <unordered_map>

#include "engine/anim/pose.h"
#include "engine/core/component.h"

namespace rm {

/// Plays one named procedural clip at a time.
class ClipPlayer : public Component {
public:
    /// Adds (or replaces) a clip of `length` seconds.
    void addClip(const std::string& name, PoseFunction pose, float length, bool loop = false);
    /// Starts the clip from its beginning (restarting it when it plays). Unknown names are refused
    /// with a warning.
    void play(const std::string& name);
    /// Ends the current clip where it is.
    void stop();
    /// True while a clip plays.
    bool isPlaying() const { return playing_; }
    /// The clip playing or played last ("" before any).
    const std::string& currentClip() const { return current_; }
    /// Seconds into the current clip.
    float time() const { return time_; }
    /// True when a clip of that name was added.
    bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }

    void update() override;

private:
    struct Clip {
        PoseFunction pose;
        float length = 0;
        bool loop = false;
    };
    std::unordered_map<std::string, Clip> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool justStarted_ = false;  ///< the next update poses time 0
};

}  // namespace rm
