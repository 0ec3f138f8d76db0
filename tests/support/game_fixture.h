#pragma once
// The engine fixture with the game's services and scenes: a settings store on the temporary data
// directory, the UI, recording audio and haptics and physics, the scene list, and statics reset
// per test. The player has seen the first-play guide.
// The error lines the game's rules ask for (rule_error_lines.txt) are let through; any other
// error line must be declared.
#include <string>

#include "engine/audio/recording_audio_backend.h"
#include "engine/input/recording_haptics.h"
#include "engine/storage/settings_store.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {

class GameFixture : public EngineFixture {
protected:
    GameFixture();

    SettingsStore& store() { return *store_; }
    RecordingAudioBackend& audio() { return *audio_; }
    RecordingHaptics& haptics() { return *haptics_; }
    int key(const std::string& k) { return store_->getInt(k, 0); }
    void setKeyValue(const std::string& k, int v) { store_->setInt(k, v); }

    /// Loads a scene by name now.
    void load(const std::string& scene) { engine().loadSceneNow(scene); }
    /// Stores "LevelNo" (and "LevelOpen" when given) and loads "Game_Play", then runs one frame.
    void startLevel(int level, int levelOpen = -1);
    /// startLevel, then plays through the opening camera view, which keeps the controls hidden.
    void startLevelPastOpening(int level, int levelOpen = -1);
    /// Taps the visible object of that name through the real hit test; fails the test if absent.
    void tap(const std::string& name);
    /// Whether the named object (active or not) is active in the hierarchy.
    bool active(const std::string& name);
    /// The text of the named label.
    std::string label(const std::string& name);
    /// The object of that name, active or not; fails the test when absent.
    GameObject& object(const std::string& name);

private:
    SettingsStore* store_ = nullptr;
    RecordingAudioBackend* audio_ = nullptr;
    RecordingHaptics* haptics_ = nullptr;
};

}  // namespace rm::test
