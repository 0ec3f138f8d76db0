// The player's settings: storage rules, what each setting reaches, the settings screen's reset
// and consent, interruptions, the first-play guide and the game controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/audio/audio_source.h"
#include "engine/platform/app_focus.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_touch_target.h"
#include "game/ads/mediation_settings.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/level/game_play_controller.h"
#include "game/level/progress_keys.h"
#include "game/settings/control_layout.h"
#include "game/settings/hud_control_settings.h"
#include "game/settings/progress_reset.h"
#include "game/settings/settings_service.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

// Drives the settings as the game does: edits go through the service, and the tests then look at
// the audio, renderer, layout, store or panels that the change should reach.
class Settings : public GameFixture {
protected:
    // Called many times within a test, so a repeated install has to hand back the same service
    // with its settings intact. Some tests call it only to have the service in place before a
    // level starts.
    PlayerSettingsService& service() { return PlayerSettingsService::install(engine()); }
    template <class Edit>
    void edit(Edit change) {
        // Edits a copy and hands it back whole, so the fields the caller does not touch keep their
        // current values.
        PlayerSettings s = service().settings();
        change(s);
        service().change(s);
    }
    Rect rectOf(const std::string& name) { return UiSystem::of(engine()).screenRect(object(name)); }
    // Judged by the centre of the control against the current screen width, so the answer follows
    // a change of window shape.
    bool onLeftHalf(const std::string& name) { return rectOf(name).center().x < engine().screen().width / 2.0f; }
    // A running total for the whole log; compare it before and after a step to learn what that
    // step added.
    size_t warnings() { return log().texts(LogLevel::Warning).size(); }
    // Looks at the volume of the two kinds, not at single voices, so it gives an answer even when
    // nothing is playing.
    bool silent() {
        return audio().kindVolume(SoundKind::Music) == 0 && audio().kindVolume(SoundKind::Effects) == 0;
    }
};

// Covers loading from an empty store, from a store full of bad values, and from a fresh directory
// after a save.
TEST_F(Settings, AbsentKeysAreDefaultsOutOfRangeValuesAreClampedWithAWarningAndChangesSurviveARestart) {
    store().clearAll();
    EXPECT_EQ(PlayerSettings::load(store()), PlayerSettings{});
    EXPECT_FALSE(store().hasKey(settingKeys::MusicVolume)) << "loading writes no defaults";

    // Each row has a value outside its range and the nearest allowed one: 250 becomes 100, -5
    // becomes 0. Switches are stored as 0 or 1, so 3 becomes 1 and -3 becomes 0.
    const struct {
        const char* key;
        int stored, loaded;
    } cases[] = {{settingKeys::MusicVolume, 250, 100}, {settingKeys::EffectsVolume, -5, 0},
                 {settingKeys::Quality, 7, 2},         {settingKeys::FrameCap, 1000, 60},
                 {settingKeys::ButtonSize, 10, 80},    {settingKeys::ControlsOpacity, 0, 30},
                 {settingKeys::TurnSensitivity, 900, 200}, {settingKeys::LeftHanded, 3, 1},
                 {settingKeys::Rumble, -3, 0}};
    for (const auto& c : cases) store().setInt(c.key, c.stored);
    size_t before = warnings();
    PlayerSettings loaded = PlayerSettings::load(store());
    // One warning for each bad key: nine rows, nine warnings.
    EXPECT_EQ(warnings() - before, std::size(cases));
    // The corrected value is written back to the store, so a second load would find nothing to
    // warn about. The fallback of -1 is in no row, so a missing key would show.
    for (const auto& c : cases) EXPECT_EQ(store().getInt(c.key, -1), c.loaded) << c.key;
    EXPECT_EQ(loaded.musicVolume, 100);
    EXPECT_EQ(loaded.quality, GraphicsQuality::High);
    EXPECT_TRUE(loaded.leftHanded);
    // Stored as -3, which a plain test for non-zero would have read as on; clamping comes first.
    EXPECT_FALSE(loaded.rumble);

    // A separate directory, so the keys found there at the end come from this save alone.
    TempDir dir;
    PlayerSettings changed;
    changed.effectsVolume = 40;
    changed.quality = GraphicsQuality::Low;
    changed.frameCap = 30;
    changed.save(*SettingsStore::open(dir.path()));
    EXPECT_EQ(PlayerSettings::load(*SettingsStore::open(dir.path())), changed) << "read back after a reopen";
    for (const auto& [key, value] : SettingsStore::open(dir.path())->all())
        EXPECT_EQ(key.rfind("Settings.", 0), 0u) << key << " is not a settings key";
}

// Follows two voices that are already sounding, one of each kind, so a change must reach them in
// mid-play and not only the sounds started later.
TEST_F(Settings, VolumesReachPlayingSourcesByKindAndMuteSilencesAll) {
    GameObject& o = world().createObject("Speakers");
    auto& music = o.addComponent<AudioSource>();
    music.kind = SoundKind::Music;
    // One second of sound, looped, so the voice lasts through the whole test. The shot below is
    // five seconds long for the same reason.
    music.clip = SoundClip::fromFloat("music", 22050, std::vector<float>(22050, 0.1f));
    music.loop = true;
    // Its kind is left at the default, which the volumes expected below show to be Effects.
    auto& effects = o.addComponent<AudioSource>();
    frames(1);
    music.play();
    effects.playOneShot(SoundClip::fromFloat("shot", 22050, std::vector<float>(22050 * 5, 0.1f)));
    // The records are in order of play: the music first, the shot second. A sound played earlier
    // in this test would shift both indexes.
    VoiceId musicVoice = audio().records().at(0).voice, shotVoice = audio().records().at(1).voice;

    edit([](PlayerSettings& s) {
        s.musicVolume = 30;
        s.effectsVolume = 60;
    });
    frames(1);
    // Settings hold percentages and voices hold fractions, so 30 becomes 0.3.
    EXPECT_FLOAT_EQ(audio().voiceVolume(musicVoice), 0.3f);
    EXPECT_FLOAT_EQ(audio().voiceVolume(shotVoice), 0.6f);
    effects.playOneShot(SoundClip::fromFloat("click", 22050, std::vector<float>(100, 0.1f)), 0.5f);
    // The one-shot's own 0.5 is multiplied by the effects volume of 0.6, giving 0.3.
    EXPECT_FLOAT_EQ(audio().records().back().volume, 0.3f) << "a new one-shot starts at its kind's volume";

    edit([](PlayerSettings& s) { s.muteAll = true; });
    frames(1);
    EXPECT_EQ(audio().voiceVolume(musicVoice), 0.0f);
    EXPECT_EQ(audio().voiceVolume(shotVoice), 0.0f);
    // Mute leaves the stored volumes alone, so lifting it brings the music back to 0.3 with no
    // further edit.
    edit([](PlayerSettings& s) { s.muteAll = false; });
    frames(1);
    EXPECT_FLOAT_EQ(audio().voiceVolume(musicVoice), 0.3f);
    EXPECT_EQ(audio().masterVolume(), 1.0f) << "the master volume is left to others";

    // In a level the soundtrack is music and the engine hum an effect.
    startLevelPastOpening(1);
    edit([](PlayerSettings& s) { s.musicVolume = 0; });
    frames(1);
    bool sawMusic = false;
    // The records also hold voices that have ended, hence the isPlaying check.
    for (const AudioRecord& r : audio().records())
        if (r.kind == AudioRecord::Kind::Play && r.clip == "music_loop" && audio().isPlaying(r.voice)) {
            sawMusic = true;
            EXPECT_EQ(audio().voiceVolume(r.voice), 0.0f);
        }
    // Without this the loop would pass even if no soundtrack had been found.
    EXPECT_TRUE(sawMusic);
}

TEST_F(Settings, QualityPresetsSetTheRenderScaleShadowsAndFog) {
    const struct {
        GraphicsQuality quality;
        float scale;
        bool effects;
    } cases[] = {{GraphicsQuality::Low, 0.5f, false}, {GraphicsQuality::Medium, 0.75f, true}, {GraphicsQuality::High, 1.0f, true}};
    for (const auto& c : cases) {
        edit([&](PlayerSettings& s) { s.quality = c.quality; });
        // Read straight after the edit with no frame run, so the service must hand the preset to
        // the renderer within the change itself.
        const RenderQuality& q = Renderer::of(engine()).quality();
        EXPECT_FLOAT_EQ(q.scale, c.scale);
        EXPECT_EQ(q.blobShadows, c.effects);
        EXPECT_EQ(q.fog, c.effects);
    }
}

// Two numbers are kept apart: the player's own setting and the cap in force for the current scene.
// A menu lowers only the second, so 60 comes back by itself when a level is loaded.
TEST_F(Settings, APlayingLevelRunsAtThePlayersFrameCapAndMenusAtThirtyAtMost) {
    const struct {
        const char* scene;
        int playerCap, cap;
    } cases[] = {{"Main_Menu", 60, 30},    {"Objective_Scene", 60, 30}, {"Level_Selection", 30, 30},
                 {"Game_Play", 60, 60},    {"Game_Play", 30, 30},       {"Sandbox", 60, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with the player's cap at " + std::to_string(c.playerCap));
        edit([&](PlayerSettings& s) { s.frameCap = c.playerCap; });
        // The edit is made before the scene loads, so the cap has to be worked out again for the
        // new scene and not just when a setting changes.
        load(c.scene);
        frames(1);
        EXPECT_EQ(service().frameCap(), c.cap);
        EXPECT_EQ(service().settings().frameCap, c.playerCap) << "the setting itself stays the player's";
    }
}

TEST_F(Settings, LeftHandedSwapsStickAndActionButtonsAndButtonSizeScalesThem) {
    startLevelPastOpening(1);
    // Fixes the right-handed starting sides first; otherwise a control already on the far side
    // would pass as swapped.
    ASSERT_TRUE(onLeftHalf("joystick1"));
    ASSERT_FALSE(onLeftHalf("OnRoboFireDown"));
    ASSERT_FALSE(onLeftHalf("OnButtonPause"));
    // Taken before the edit, as the base for the growth checked below.
    float fireWidth = rectOf("OnRoboFireDown").size.x;

    edit([](PlayerSettings& s) {
        s.leftHanded = true;
        s.buttonSize = 120;
    });
    frames(1);
    EXPECT_FALSE(onLeftHalf("joystick1"));
    EXPECT_TRUE(onLeftHalf("OnRoboFireDown"));
    EXPECT_TRUE(onLeftHalf("RoboFireBtn"));
    EXPECT_TRUE(onLeftHalf("OncarClick"));
    EXPECT_FALSE(onLeftHalf("OnButtonPause")) << "the top row stays";
    // The scale actually used. It may stay below the 1.2 asked for when the controls would run
    // into each other, so the test bounds it instead of expecting 1.2.
    float scale = object("HudCanvas").requireComponent<HudControlSettings>().buttonScale();
    EXPECT_GT(scale, 1.0f);
    EXPECT_LE(scale, 1.2f);
    // Compared with the fitted scale, not the requested one; the pixel of tolerance absorbs
    // rounding.
    EXPECT_NEAR(rectOf("OnRoboFireDown").size.x, fireWidth * scale, 1.0f);
    Rect stick = rectOf("joystick1");
    EXPECT_LE(stick.max().x, engine().screen().width) << "the mirrored stick stays on screen";
}

// Checks the layout arithmetic alone, with no scene. Offsets from the corner grow together with
// the sizes, so buttons that share a corner keep their arrangement and the gap between them widens
// too.
TEST(ControlLayout, ButtonSizeGrowsAsFarAsTheControlsFit) {
    // Two buttons in the bottom-right corner, 20 units apart, and a fixed item above them.
    const ControlPlace low{{1, 1}, {1, 1}, {-20, -20}, {100, 100}, 0};
    // Its right edge is 140 from the corner and the first button's left edge is 120, which leaves
    // the gap of 20. At 1.3 these become 182 and 156, so the two still do not touch.
    const ControlPlace beside{{1, 1}, {1, 1}, {-140, -20}, {100, 100}, 0};
    // Does not grow with the others. Its lower edge stays at 1080 - 300 = 780, the line the
    // growing button must not cross.
    const ControlPlace fixedAbove{{1, 1}, {1, 1}, {-20, -300}, {100, 100}, ControlPlace::kFixed};
    // Lies exactly on the first button, so the pair would overlap at any scale if the last field
    // did not tell them apart.
    const ControlPlace otherForm{{1, 1}, {1, 1}, {-20, -20}, {100, 100}, 2};
    const struct {
        std::vector<ControlPlace> places;
        float wanted, fitted;
    } cases[] = {{{low, beside}, 1.3f, 1.3f},           // one corner grows as one picture
                 {{low, fixedAbove}, 1.3f, 1.3f},       // still clear of the fixed item
                 {{low, fixedAbove}, 3.0f, 2.5f},       // its top, 1080 - 120 x scale, meets the item at 780
                 {{low, otherForm}, 1.3f, 1.3f},        // never shown together
                 {{low, beside}, 0.8f, 0.8f}};
    // The tolerance accepts a result about a hundredth away from the exact limit, such as 2.49 for
    // 2.5.
    for (const auto& c : cases) EXPECT_NEAR(fittingScale(c.places, c.wanted, false, 1920), c.fitted, 0.011f);

    // Mirroring flips the horizontal parts only: the anchor goes from 1 to 0 and the offset from
    // -20 to 20, while the vertical ones stay.
    ControlPlace mirrored = transformControl(low, 1.0f, true);
    EXPECT_EQ(mirrored.anchor, glm::vec2(0, 1));
    EXPECT_EQ(mirrored.position, glm::vec2(20, -20));
    // Anchored at the top, where y is 0, and so left on its side by the mirroring. This is why the
    // pause button does not move for left-handed players.
    const ControlPlace topRow{{1, 0}, {1, 0}, {-20, 20}, {100, 100}, 0};
    EXPECT_EQ(transformControl(topRow, 1.0f, true).anchor, glm::vec2(1, 0));
}

TEST_F(Settings, FocusLossPausesARunningLevelAndMutesAndReturnKeepsItPaused) {
    // Puts the service in place before the level starts, so it is there when the focus change is
    // reported.
    service();
    startLevelPastOpening(1);
    frames(60);
    std::string clock = label("timeText");
    AppFocus::of(engine()).report(false);
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
    EXPECT_TRUE(silent());
    // 120 frames are 2.4 s, long enough for a running clock to show another value.
    frames(120);
    EXPECT_EQ(label("timeText"), clock) << "the clock stands still";

    // The return of focus undoes the mute but not the pause: the player must resume by hand, so
    // the level never starts moving under someone who has only just come back.
    AppFocus::of(engine()).report(true);
    frames(60);
    EXPECT_FALSE(silent());
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
}

TEST_F(Settings, FocusLossOnAResultPanelOrInAMenuOnlyMutes) {
    service();
    startLevelPastOpening(1);
    // Sets the shared kill count by hand so that CheckWin finds the level won, with no need to
    // fight for it.
    EnemyRobotScript::enemyDead = 2;
    object("GameController").requireComponent<GamePlayController>().CheckWin();
    ASSERT_TRUE(active("WinPanel"));
    AppFocus::of(engine()).report(false);
    // The level is already over, so a pause panel here would lie on top of the result.
    EXPECT_FALSE(active("PausePanel"));
    EXPECT_TRUE(active("WinPanel"));
    EXPECT_TRUE(silent());
    // Focus is given back first so that the loss reported in the menu is a new change and not a
    // repeat of the same state.
    AppFocus::of(engine()).report(true);

    load("Start_menu");
    frames(1);
    AppFocus::of(engine()).report(false);
    EXPECT_EQ(engine().scenes().activeName(), "Start_menu");
    EXPECT_TRUE(silent());
}

TEST_F(Settings, TheGuideShowsOnceAndCanBeAskedForAgain) {
    // Plays as someone who has not seen the guide; the flag has to be cleared before the level
    // starts.
    setKeyValue(settingKeys::GuideShown, 0);
    startLevelPastOpening(1);
    frames(5);
    EXPECT_TRUE(active("GuideCard"));
    EXPECT_EQ(label("GuideText"), "Drag the stick to drive or walk");
    // Stored while the first card is still up, so leaving the level halfway through the guide
    // counts as having seen it.
    EXPECT_EQ(key(settingKeys::GuideShown), 1);
    // With no touch target of its own the guide takes no taps, and the controls under it stay
    // usable.
    EXPECT_TRUE(world().find("FirstPlayGuide")->getComponent<UiTouchTarget>() == nullptr);

    startLevelPastOpening(2);
    frames(5);
    EXPECT_FALSE(active("GuideCard")) << "not on the second start";

    load("Start_menu");
    tap("OnBtnSettings");
    tap("OnTabControls");
    EXPECT_EQ(label("guideText"), "SHOW AGAIN");
    // Asking again only clears the stored flag. No card appears in the menu; the label tells the
    // player when it will.
    tap("OnReplayGuide");
    EXPECT_EQ(key(settingKeys::GuideShown), 0);
    EXPECT_EQ(label("guideText"), "IN THE NEXT LEVEL");
}

TEST_F(Settings, TheRumbleRowSwitchesTheHapticsAndIsKept) {
    load("Start_menu");
    frames(1);
    tap("OnBtnSettings");
    tap("OnTabControls");
    EXPECT_EQ(label("rumbleText"), "ON");
    EXPECT_FALSE(store().hasKey(settingKeys::Rumble)) << "on is the default, never stored";
    tap("OnRumble");
    EXPECT_EQ(label("rumbleText"), "OFF");
    EXPECT_FALSE(haptics().enabled());
    // Opens a second store on the same directory, so the value must have reached the disk with the
    // tap and not wait for the game to close.
    EXPECT_FALSE(PlayerSettings::load(*SettingsStore::open(dataDir())).rumble) << "read back from the disk";
    tap("OnRumble");
    EXPECT_EQ(label("rumbleText"), "ON");
    EXPECT_TRUE(haptics().enabled());
}

// A new player reads the guide's cards with the level held still: the clock and the eagles wait,
// each card keeps clear of every control and label on show, none shows over the pause panel, a
// focus loss still pauses, and once the guide is done the level runs.
TEST_F(Settings, TheGuideHoldsTheLevelWhileItsCardsShowClearOfControlsAndPanels) {
    setKeyValue(settingKeys::GuideShown, 0);
    startLevelPastOpening(1);
    frames(2);
    ASSERT_TRUE(active("GuideCard"));
    const std::string clock = label("timeText");
    const glm::vec3 eagle = object("Eagle1_1").transform().position();
    // Two seconds in which a running level would have moved both the clock and the eagle.
    seconds(2);
    EXPECT_EQ(label("timeText"), clock);
    EXPECT_EQ(object("Eagle1_1").transform().position(), eagle);

    tap("OnButtonPause");
    frames(1);
    EXPECT_FALSE(active("GuideCard")) << "no card over the pause panel";
    tap("OnButtonResumeLevel");
    // The resume lifts the pause panel's hold, then the guide comes back and stops time again.
    frames(2);
    EXPECT_TRUE(active("GuideCard"));
    EXPECT_EQ(engine().time().timeScale, 0) << "held again";
    // Time is already stopped by the guide here, so a zero time scale cannot be taken as the sign
    // that the level is paused; the panel has to open all the same.
    AppFocus::of(engine()).report(false);
    EXPECT_TRUE(active("PausePanel")) << "a focus loss pauses a held level";
    AppFocus::of(engine()).report(true);
    tap("OnButtonResumeLevel");

    // Each card at each window shape, to the guide's end.
    auto walkGuide = [this](std::set<std::string>& hints) {
        // The limit of 6000 frames, two minutes of play, keeps a guide that never ends from
        // hanging the test.
        for (int n = 0; n < 6000 && active("FirstPlayGuide"); ++n) {
            frames(1);
            if (!active("GuideCard")) continue;
            hints.insert(label("GuideText"));
            // The hold is required only once the card is fully opaque; while it fades, time may
            // run.
            if (object("FirstPlayGuide").requireComponent<UiGroupAlpha>().alpha >= 1) {
                EXPECT_EQ(engine().time().timeScale, 0) << "a card in full view holds: " << label("GuideText");
            }
            const Rect card = rectOf("GuideCard");
            for (const LayoutItem& item : layoutItems(engine())) {
                // The guide's own items would overlap its card by design, so names with that
                // prefix are skipped.
                if (item.name.rfind("Guide", 0) == 0) continue;
                const Rect r = UiSystem::of(engine()).screenRect(*item.object);
                // Two rectangles overlap only if they do so on both axes. The comparisons are
                // strict, so a card that just touches a control's edge passes.
                EXPECT_FALSE(card.min.x < r.max().x && r.min.x < card.max().x && card.min.y < r.max().y &&
                             r.min.y < card.max().y)
                    << "\"" << label("GuideText") << "\" covers " << item.name << " at " << engine().screen().width;
            }
        }
    };
    std::set<std::string> hints;
    walkGuide(hints);
    for (Screen shape : {Screen{1440, 1080}, Screen{2400, 1080}}) {
        engine().screen() = shape;
        // The previous walk left the flag set. It is cleared in the store directly, behind the
        // service's back, so the service must reload before the next level starts.
        setKeyValue(settingKeys::GuideShown, 0);
        service().reload();
        startLevelPastOpening(1);
        walkGuide(hints);
    }
    // Shows that the walks really met the cards; with none on show, the overlap checks would have
    // passed without testing anything.
    EXPECT_GE(hints.size(), 5u);
    EXPECT_FALSE(active("FirstPlayGuide"));
    EXPECT_EQ(engine().time().timeScale, 1) << "the level runs once the guide is done";
    // The reading kept from the start was taken while time was held, so a different one now shows
    // the clock is counting.
    seconds(2);
    EXPECT_NE(label("timeText"), clock);
}

TEST_F(Settings, ResetAsksFirstThenClearsEveryProgressKeyAndKeepsTheConsentAnswer) {
    // Every key gets a value other than 0, so one that the reset forgets stands out in the loop
    // after the answer.
    for (const std::string& k : progressKeys()) setKeyValue(k, 7);
    setKeyValue(keys::TermsShown, 1);
    setKeyValue(keys::userConsent, 1);
    load("Start_menu");
    frames(1);
    tap("OnBtnSettings");
    tap("OnTabPrivacy");
    tap("OnResetProgress");
    ASSERT_TRUE(active("ResetConfirm"));
    EXPECT_NE(label("ResetConfirmText").find("will be lost"), std::string::npos);
    EXPECT_EQ(key(keys::XP), 7) << "nothing is lost before the answer";
    // Answering no must leave the value alone; the question is then asked again for the yes.
    tap("OnResetNo");
    EXPECT_EQ(key(keys::XP), 7);

    tap("OnResetProgress");
    tap("OnResetYes");
    for (const std::string& k : progressKeys()) EXPECT_EQ(key(k), 0) << k;
    EXPECT_EQ(key(keys::TermsShown), 1);
    EXPECT_EQ(key(keys::userConsent), 1);
    tap("OnResetProgress");
    // Each queued press and release is one back step. The first closes the question and leaves the
    // panel, the second closes the panel, and neither goes on to the menu, where it would open the
    // exit question.
    input().queueKey(Key::Escape, true);
    input().queueKey(Key::Escape, false);
    frames(2);
    EXPECT_FALSE(active("ResetConfirm")) << "the back key leaves the inner question first";
    EXPECT_TRUE(active("SettingsPanel"));
    input().queueKey(Key::Escape, true);
    input().queueKey(Key::Escape, false);
    frames(2);
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_FALSE(active("exit")) << "the menu under the screen never saw the back key";
}

// A phone's back button is held for a while, not a frame: the screen closes on the release,
// over a menu and over the pause panel, and what lies beneath never sees the key.
TEST_F(Settings, ABackKeyHeldForAWhileClosesTheScreen) {
    // Holds the key for half a second, 25 frames, so a screen that closed on the press would fail
    // here, and one that passed the held key on would show it in what lies beneath.
    auto holdBack = [this] {
        input().queueKey(Key::Escape, true);
        seconds(0.5);
        EXPECT_TRUE(active("SettingsPanel")) << "it closes on the release";
        input().queueKey(Key::Escape, false);
        frames(2);
    };
    setKeyValue(keys::TermsShown, 1);
    load("Start_menu");
    frames(1);
    tap("OnBtnSettings");
    holdBack();
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_FALSE(active("exit")) << "the start menu never saw the back key";

    startLevelPastOpening(1);
    tap("OnButtonPause");
    tap("OnBtnSettings");
    holdBack();
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_TRUE(active("PausePanel"));
    // Closing the settings must not count as a resume, so time is still stopped.
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
}

// On and off read at a glance: a switch's face changes colour with its state, not only its word.
TEST_F(Settings, OnAndOffSwitchesLookDifferent) {
    load("Settings");
    frames(1);
    for (auto [tab, button, value] : {std::tuple{"OnTabSound", "OnMuteAll", "muteText"},
                                      std::tuple{"OnTabControls", "OnLeftHanded", "leftHandedText"}}) {
        SCOPED_TRACE(button);
        tap(tab);
        // Looks the image up again at each call, so it gives the colour at that moment and not a
        // kept copy.
        auto face = [&] { return object(button).requireComponent<Image>().color; };
        ASSERT_EQ(label(value), "OFF");
        const glm::vec4 off = face();
        tap(button);
        EXPECT_EQ(label(value), "ON");
        const glm::vec4 on = face();
        // The distance is over red, green and blue, with alpha left out. A grey that changes by
        // 0.15 in each channel moves about 0.26, just enough to pass.
        EXPECT_GT(glm::length(glm::vec3(on) - glm::vec3(off)), 0.25f) << "on and off look alike";
        tap(button);
        // Back to exactly the first colour, so switching leaves no drift.
        EXPECT_EQ(face(), off);
    }
}

TEST_F(Settings, ConsentAskedAgainIsStoredAsTheConsentScreenStoresIt) {
    setKeyValue(keys::TermsShown, 1);
    setKeyValue(keys::userConsent, 1);
    // The answer lives in two places, the stored key and this shared flag. Both start at yes, so a
    // no that reaches only one of them is caught.
    MediationSettings::userConsent = true;
    load("Main_Menu");
    frames(1);
    tap("OnBtnSettings");
    tap("OnTabPrivacy");
    EXPECT_EQ(label("consentText"), "Ads: personalised");
    tap("OnAskConsent");
    tap("OnClickNo2");
    EXPECT_EQ(key(keys::userConsent), 0);
    EXPECT_EQ(key(keys::TermsShown), 1);
    EXPECT_FALSE(MediationSettings::userConsent) << "the next ad request reads it";
    // The label is checked only after a frame has run, while the two stored answers above must
    // change with the tap itself.
    frames(1);
    EXPECT_EQ(label("consentText"), "Ads: not personalised");
}

TEST_F(Settings, SettingsFromThePausePanelReturnToItWithTheLevelStillPaused) {
    startLevelPastOpening(1);
    tap("OnButtonPause");
    tap("OnBtnSettings");
    tap("OnTabSound");
    tap("OnMusicDown");
    // One press down lands on 60 and is in the store at once, before the screen is left.
    EXPECT_EQ(key(settingKeys::MusicVolume), 60);
    tap("OnSettingsBack");
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
}

TEST_F(Settings, AVirtualPadDrivesThePlayerAndMovesFocusThroughTheStartMenu) {
    UiFocus::install(engine());
    startLevelPastOpening(1);
    glm::vec3 from = object("PlayerRobot").transform().position();
    // Pushes the stick fully one way; a pad axis keeps its last value, so it is put back to 0
    // before the next step.
    input().queuePadAxis(PadAxis::LeftY, -1);
    frames(50);
    EXPECT_GT(glm::distance(object("PlayerRobot").transform().position(), from), 1.0f);
    input().queuePadAxis(PadAxis::LeftY, 0);
    input().queuePadButton(PadButton::Start, true);
    input().queuePadButton(PadButton::Start, false);
    frames(2);
    EXPECT_TRUE(active("PausePanel"));

    load("Start_menu");
    frames(1);
    EXPECT_FALSE(UiFocus::find(engine())->suspended()) << "the level's play no longer holds the focus";
    // With nothing focused yet, the first press only gives a button the focus; the second one
    // moves it on, which is why the two results are compared.
    input().queuePadButton(PadButton::DpadDown, true);
    input().queuePadButton(PadButton::DpadDown, false);
    frames(1);
    Button* first = UiFocus::find(engine())->focused();
    ASSERT_NE(first, nullptr);
    input().queuePadButton(PadButton::DpadDown, true);
    input().queuePadButton(PadButton::DpadDown, false);
    frames(1);
    ASSERT_NE(UiFocus::find(engine())->focused(), nullptr);
    EXPECT_NE(UiFocus::find(engine())->focused(), first);
    // Touches the corner of the screen. The touch alone is enough to drop the focus, so a player
    // who goes back to the screen sees no leftover highlight.
    input().queueTouchDown(5, {1, 1});
    input().queueTouchUp(5, {1, 1});
    frames(1);
    EXPECT_EQ(UiFocus::find(engine())->focused(), nullptr) << "a touch ends pad use";
}

}  // namespace
}  // namespace rm::test
