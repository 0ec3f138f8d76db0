#pragma once
// Rumble in the player's hands: the game controller's motors, the phone's vibration. A service:
// install one back end (installDeviceHaptics for a real run, installRecordingHaptics for tests and
// headless runs). Requests are clamped and gated here, so every back end sees the same rules: a
// disabled service (the player's setting) passes nothing on. A new rumble replaces one still
// going, as pads and phones do. Main thread only.

namespace rm {

class Engine;
class RecordingHaptics;

/// Starts and stops rumbles; the service game code talks to.
class Haptics {
public:
    virtual ~Haptics() = default;

    /// Longest rumble one request can ask for, seconds; longer ones are cut to it.
    static constexpr double kLongestRumble = 2.0;

    /// Rumbles at `strength` (0..1, clamped) for `seconds` (cut to kLongestRumble). Nothing
    /// happens while disabled, or when either is 0 or not a number.
    void rumble(float strength, double seconds);
    /// Disabling stops a rumble still going and keeps later ones from starting; enabling again
    /// starts nothing by itself. Enabled until set.
    void setEnabled(bool enabled);
    /// Whether requests reach the back end.
    bool enabled() const { return enabled_; }

    /// The installed service, or nullptr (game code then rumbles nothing).
    static Haptics* find(Engine& engine);

protected:
    /// A request that passed the gate: strength in (0, 1], seconds in (0, kLongestRumble].
    virtual void start(float strength, double seconds) = 0;
    /// Ends whatever rumble is going.
    virtual void stop() = 0;

private:
    bool enabled_ = true;
};

/// Installs a RecordingHaptics (replacing any back end).
RecordingHaptics& installRecordingHaptics(Engine& engine);

}  // namespace rm
