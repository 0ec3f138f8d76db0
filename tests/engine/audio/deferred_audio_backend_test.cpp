// Voices started before the sound device opens start when it does, with the volumes and stops
// they were given meanwhile; afterwards every call reaches the real back end.
#include "engine/audio/deferred_audio_backend.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/synth.h"

namespace rm::test {
namespace {

TEST(DeferredAudioBackend, HeldVoicesStartAtOpenAndKeepTheirIds) {
    RecordingAudioBackend* real = nullptr;
    DeferredAudioBackend audio([&] {
        auto r = std::make_unique<RecordingAudioBackend>();
        real = r.get();
        return r;
    });
    VoiceId music = audio.play(synthMusicLoop(), 0.8f, true);
    VoiceId shot = audio.play(synthShot(), 1.0f, false);
    VoiceId cancelled = audio.play(synthShot(), 1.0f, false);
    EXPECT_EQ(audio.play(nullptr, 1.0f, false), 0u);
    audio.stop(cancelled);
    audio.setVolume(music, 0.4f);
    audio.setMasterVolume(0.5f);
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_TRUE(audio.isPlaying(shot));
    EXPECT_FALSE(audio.isPlaying(cancelled));
    EXPECT_FALSE(audio.opened());

    audio.open();
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->playedClips(), (std::vector<std::string>{"music_loop", "shot"}));
    EXPECT_FLOAT_EQ(real->masterVolume(), 0.5f);
    ASSERT_EQ(real->records().size(), 2u);
    EXPECT_FLOAT_EQ(real->records()[0].volume, 0.4f);
    EXPECT_TRUE(real->records()[0].loop);
    EXPECT_TRUE(audio.isPlaying(music));

    // The ids handed out before open() reach the real voices.
    audio.setVolume(music, 0.2f);
    EXPECT_FLOAT_EQ(real->voiceVolume(real->records()[0].voice), 0.2f);
    audio.stop(music);
    EXPECT_FALSE(audio.isPlaying(music));
    EXPECT_EQ(real->records().back().kind, AudioRecord::Kind::Stop);
    EXPECT_EQ(real->records().back().voice, real->records()[0].voice);

    // After open() plays go straight through.
    VoiceId later = audio.play(synthShot(), 1.0f, false);
    EXPECT_EQ(later, real->records().back().voice);
    audio.open();  // a second open changes nothing
    EXPECT_EQ(real->playedClips().size(), 3u);
}

}  // namespace
}  // namespace rm::test
