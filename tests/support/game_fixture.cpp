/*
 * Builds a headless game on the base fixture's engine and drives it as a player would, through
 * stored keys, scene loads, taps and stepped frames. The constructor puts the services in place
 * before a test can load a scene that uses them.
 */
#include "tests/support/game_fixture.h"

#include "engine/physics/physics_world.h"
#include "engine/ui/tap.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_statics.h"
#include "game/level/progress_keys.h"
#include "game/scenes/scene_list.h"
#include "game/startup/game_script_values.h"
#include "game/settings/player_settings.h"

namespace rm::test {

GameFixture::GameFixture() {
    // Comes first so that rule lines logged during the setup below are let through too.
    allowRuleErrorLines();
    resetGameStatics();
    store_ = &engine().provide<SettingsStore>(SettingsStore::open(dataDir()));
    // A player who has seen the first-play guide, which holds the level while its cards show;
    // the guide's own tests clear the key.
    store_->setInt(settingKeys::GuideShown, 1);
    UiSystem::install(engine());
    audio_ = &installRecordingAudio(engine());
    haptics_ = &installRecordingHaptics(engine());
    PhysicsWorld::install(engine());
    registerScenes(engine().scenes());
    addGameScriptValues();
}

void GameFixture::startLevel(int level, int levelOpen) {
    setKeyValue(keys::LevelNo, level);
    // A negative levelOpen leaves the stored key as it is; 0 is written.
    if (levelOpen >= 0) setKeyValue(keys::LevelOpen, levelOpen);
    load("Game_Play");
    frames(1);
}

void GameFixture::startLevelPastOpening(int level, int levelOpen) {
    startLevel(level, levelOpen);
    // 5.1 s at 0.02 s a frame is 255 frames, on top of the one startLevel ran.
    seconds(5.1);
}

void GameFixture::tap(const std::string& name) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(tapObject(engine(), name)) << "no visible object named " << name;
}

GameObject& GameFixture::object(const std::string& name) {
    GameObject* o = world().findIncludingInactive(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
}

// A misspelt name throws in object() rather than passing for an inactive object.
bool GameFixture::active(const std::string& name) { return object(name).activeInHierarchy(); }

std::string GameFixture::label(const std::string& name) { return object(name).requireComponent<TextLabel>().text(); }

}  // namespace rm::test
