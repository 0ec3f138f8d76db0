// The synthesised clips: real sound, sane levels and lengths, made once, loops without seams.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth.h"

namespace rm::test {
namespace {

// One row of expectations for a clip. The name serves both as the trace label and as the name the
// clip itself must report, and the length limits are inclusive.
struct SynthCase {
    const char* name;
    // The function rather than a clip, so that a test can call it twice and compare what comes
    // back.
    SoundClipPtr (*make)();
    double minSeconds, maxSeconds;
    bool loops;
};

// Both table-driven tests walk these rows; only rows marked as looping get the seam check.
const SynthCase kClips[] = {
    {"click", synthClick, 0.01, 0.1, false},
    {"typing_tick", synthTypingTick, 0.005, 0.05, false},
    {"shot", synthShot, 0.1, 0.6, false},
    {"heavy_shot", synthHeavyShot, 0.3, 1.5, false},
    {"crash", synthCrash, 0.5, 2.0, false},
    {"jingle_win", synthJingleWin, 0.8, 3.0, false},
    {"jingle_fail", synthJingleFail, 0.8, 3.0, false},
    {"call", synthCall, 0.3, 2.0, false},
    {"splash", synthSplash, 0.3, 2.0, false},
    {"music_loop", synthMusicLoop, 2.0, 10.0, true},
    {"engine_hum", synthEngineHum, 0.5, 4.0, true},
};

TEST(AudioSynth, EveryClipIsAudibleBoundedAndShared) {
    for (const SynthCase& c : kClips) {
        SCOPED_TRACE(c.name);
        SoundClipPtr clip = c.make();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        // A second call must return the same clip object, not an equal copy.
        EXPECT_EQ(clip, c.make());
        EXPECT_GE(clip->duration(), c.minSeconds);
        EXPECT_LE(clip->duration(), c.maxSeconds);
        float peak = 0;
        double energy = 0;
        for (size_t i = 0; i < clip->frames(); ++i) {
            float v = clip->sample(i);
            // std::max(peak, NaN) returns peak, so the peak checks alone would let a NaN through.
            ASSERT_FALSE(std::isnan(v));
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(peak, 0.3f);
        // The root mean square catches a clip that is nearly all silence. One sample of 0.5 among
        // 10000 passes the peak check but gives sqrt(0.25 / 10000) = 0.005.
        EXPECT_GT(std::sqrt(energy / clip->frames()), 0.01);
    }
}

TEST(AudioSynth, LoopingClipsJoinWithoutAClick) {
    for (const SynthCase& c : kClips) {
        if (!c.loops) continue;
        SCOPED_TRACE(c.name);
        SoundClipPtr clip = c.make();
        const size_t n = clip->frames();
        // The jump from the last sample back to the first is no bigger than a step inside the clip.
        float largestStep = 0;
        for (size_t i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(clip->sample(i) - clip->sample(i - 1)));
        EXPECT_LE(std::fabs(clip->sample(0) - clip->sample(n - 1)), largestStep);
        // A fixed limit as well, since a clip with large steps inside would allow an equally large
        // seam above.
        EXPECT_LT(std::fabs(clip->sample(0) - clip->sample(n - 1)), 0.05f);
    }
}

TEST(AudioSoundClip, RatesFormatsAndBounds) {
    EXPECT_THROW(SoundClip::fromFloat("bad", 48000, {0.0f}), std::invalid_argument);
    auto clip = SoundClip::fromInt16("pcm", 44100, {0, 16384, -32768});
    EXPECT_EQ(clip->format(), SampleFormat::Int16);
    // 16-bit samples are divided by 32768, so 16384 reads as 0.5 and -32768 as exactly -1.
    EXPECT_FLOAT_EQ(clip->sample(1), 0.5f);
    EXPECT_FLOAT_EQ(clip->sample(2), -1.0f);
    // With three samples, index 3 is the first one past the end.
    EXPECT_THROW(clip->sample(3), std::out_of_range);
    EXPECT_DOUBLE_EQ(clip->duration(), 3.0 / 44100);
    // Name and rate are the same, so the id must belong to the clip object and not be derived from
    // them.
    EXPECT_NE(clip->id(), SoundClip::fromInt16("pcm", 44100, {0})->id());
}

}  // namespace
}  // namespace rm::test
