// AudioSource against the recording back end: main clip, overlapping one-shots, stop, enable.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/core/time.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

using Kind = AudioRecord::Kind;

// Fixture that gives each test a source with known settings. The helper installs no audio back
// end, so a test that needs voices recorded calls installRecordingAudio first.
class AudioSourceTest : public EngineFixture {
protected:
    // The component is added before its fields are set, so outside a beginBuild/endBuild pair it
    // goes live with its default values. The world owns the source; the reference holds only as
    // long as the object does.
    AudioSource& makeSource(bool loop = true) {
        AudioSource& s = world().createObject("Speaker").addComponent<AudioSource>();
        s.clip = synthMusicLoop();
        s.loop = loop;
        s.volume = 0.5f;
        return s;
    }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsOnlyTheMainClip) {
    RecordingAudioBackend& audio = installRecordingAudio(engine());
    AudioSource& source = makeSource();
    source.play();
    source.playOneShot(synthShot());
    source.playOneShot(synthShot(), 0.5f);
    EXPECT_TRUE(source.isPlaying());
    // The looping main clip and both one-shots each hold a voice of their own.
    EXPECT_EQ(audio.activeVoices(), 3u);

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.activeVoices(), 2u);
    const auto& r = audio.records();
    // Three plays and one stop. This is an ASSERT because the checks below index up to r[3].
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, Kind::Play);
    EXPECT_EQ(r[0].clip, "music_loop");
    EXPECT_TRUE(r[0].loop);
    EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
    EXPECT_EQ(r[1].clip, "shot");
    EXPECT_FALSE(r[1].loop);
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(r[2].volume, 0.25f);
    EXPECT_EQ(r[3].kind, Kind::Stop);
    EXPECT_EQ(r[3].voice, r[0].voice);

    // The one-shots run out on their own after their clip's length of real time.
    seconds(synthShot()->duration() + 0.05);
    EXPECT_EQ(audio.activeVoices(), 0u);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipAndVolumeChangesReachIt) {
    RecordingAudioBackend& audio = installRecordingAudio(engine());
    AudioSource& source = makeSource();
    source.play();
    source.play();
    // The second play() first stops the running voice, so the records read Play, Stop, Play.
    ASSERT_EQ(audio.records().size(), 3u);
    EXPECT_EQ(audio.records()[1].kind, Kind::Stop);
    EXPECT_EQ(audio.records()[1].voice, audio.records()[0].voice);
    const VoiceId current = audio.records()[2].voice;
    EXPECT_EQ(audio.activeVoices(), 1u);

    source.volume = 0.2f;
    // The running voice is given the new volume by the time a frame has run, without another
    // play().
    frames(1);
    EXPECT_FLOAT_EQ(audio.voiceVolume(current), 0.2f);
}

TEST_F(AudioSourceTest, DisablingStopsEverythingAndPlayOnAwakePlaysWhenLiveAgain) {
    RecordingAudioBackend& audio = installRecordingAudio(engine());
    // As a scene builder does it: fields are set before the source goes live.
    world().beginBuild();
    AudioSource& source = makeSource();
    source.playOnAwake = true;
    world().endBuild();
    EXPECT_TRUE(source.isPlaying());
    // A one-shot beside the main clip, so that deactivation has both kinds of voice to end; stop()
    // would leave this one running.
    source.playOneShot(synthCrash());

    source.gameObject().setActive(false);
    EXPECT_EQ(audio.activeVoices(), 0u);
    source.play();  // not live: refused
    source.playOneShot(synthClick());
    EXPECT_EQ(audio.activeVoices(), 0u);

    // playOnAwake starts the main clip again on reactivation; the one-shot does not come back.
    source.gameObject().setActive(true);
    EXPECT_TRUE(source.isPlaying());
    // Here the object stays active and only the component is disabled, which must silence it as
    // well.
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.activeVoices(), 0u);
    // The plays come from endBuild, the one-shot and the reactivation. The two refused calls leave
    // no entry.
    EXPECT_EQ(audio.playedClips(), (std::vector<std::string>{"music_loop", "crash", "music_loop"}));
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLength) {
    installRecordingAudio(engine());
    AudioSource& source = makeSource(false);
    source.clip = synthJingleWin();
    source.play();
    seconds(synthJingleWin()->duration() - 0.1);
    EXPECT_TRUE(source.isPlaying());
    // The checks straddle the end of the clip: the first falls 0.1 s before it, this one 0.1 s
    // after.
    seconds(0.2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, WithoutABackEndNothingHappensAndNothingIsLogged) {
    AudioSource& source = makeSource();
    source.play();
    source.playOneShot(synthShot());
    EXPECT_FALSE(source.isPlaying());
    source.stop();
    frames(2);
    EXPECT_TRUE(log().records().empty());
}

TEST(RecordingAudio, TheRecordOfALongHeadlessRunStaysBoundedAndKeepsTheLatestCalls) {
    Time clock;
    RecordingAudioBackend audio(&clock);
    // Enough calls to pass the limit several times; the extra 7 keep the run from ending on a
    // multiple of it.
    const size_t plays = RecordingAudioBackend::kRecordLimit * 3 + 7;
    for (size_t i = 0; i < plays; ++i) {
        // Only the last play has volume 0.25, which lets the final check recognise it.
        audio.play(synthShot(), i + 1 == plays ? 0.25f : 1.0f, false);
        clock.realtime += 10;  // each shot has ended before the next
    }
    EXPECT_LE(audio.records().size(), RecordingAudioBackend::kRecordLimit);
    // Old records may be dropped in bulk, but at least half the limit must remain.
    EXPECT_GE(audio.records().size(), RecordingAudioBackend::kRecordLimit / 2);
    EXPECT_FLOAT_EQ(audio.records().back().volume, 0.25f) << "the newest call is kept";
}

}  // namespace
}  // namespace rm::test
