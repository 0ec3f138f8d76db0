// The SDL_mixer back end, on whatever device this machine has (the dummy driver without one).
#include <gtest/gtest.h>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace rm::test {
namespace {

TEST(AudioMixerBackend, PlaysStopsAndNeverCutsANewerVoiceOnAReusedChannel) {
    CaptureSink capture;  // the dummy-driver warning is expected here
    Log::instance().addSink(&capture);
    {
        MixerAudioBackend mixer(1);  // one channel: every voice reuses it
        if (!mixer.open()) {
            Log::instance().removeSink(&capture);
            GTEST_SKIP() << "no audio driver at all";
        }
        VoiceId first = mixer.play(synthEngineHum(), 1.0f, true);
        ASSERT_NE(first, 0u);
        EXPECT_TRUE(mixer.isPlaying(first));
        // The only channel is busy: a second sound is refused rather than cutting the first.
        EXPECT_EQ(mixer.play(synthShot(), 1.0f, false), 0u);
        mixer.stop(first);
        EXPECT_FALSE(mixer.isPlaying(first));

        VoiceId second = mixer.play(synthMusicLoop(), 0.5f, true);
        ASSERT_NE(second, 0u);
        mixer.stop(first);  // stale id of the same channel
        EXPECT_TRUE(mixer.isPlaying(second));
        // Each clip is converted once, however often it plays.
        const size_t converted = mixer.cachedClips();
        mixer.stop(second);
        mixer.stop(mixer.play(synthEngineHum(), 1.0f, true));
        mixer.stop(mixer.play(synthMusicLoop(), 1.0f, true));
        EXPECT_EQ(mixer.cachedClips(), converted);
    }
    Log::instance().removeSink(&capture);
}

}  // namespace
}  // namespace rm::test
