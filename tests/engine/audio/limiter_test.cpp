// The master mix's limiter: every synthesised clip passes at its own level and below full scale,
// the busiest mix the game makes stays below it too, and the gain recovers after a loud moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/limiter.h"
#include "engine/audio/synth.h"

namespace rm::test {
namespace {

constexpr size_t kBlock = 1024;  // the mixer's buffer, in frames (mono here)

float peakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// The mixer's sum of voices (each scaled by the headroom and its volume), saturated as the
// mixer saturates, then the limiter block by block.
std::vector<float> mixAndLimit(const std::vector<std::pair<SoundClipPtr, float>>& voices, size_t frames,
                               int* saturated) {
    std::vector<float> mix(frames, 0.0f);
    for (const auto& [clip, volume] : voices)
        for (size_t i = 0; i < frames; ++i) mix[i] += clip->sample(i % clip->frames()) * volume * kMixHeadroom;
    *saturated = static_cast<int>(std::count_if(mix.begin(), mix.end(), [](float v) { return std::fabs(v) >= 1; }));
    for (float& v : mix) v = std::clamp(v, -1.0f, 1.0f);
    Limiter limiter(1 / kMixHeadroom, 0.89f, 0.2f, 22050);
    for (size_t at = 0; at < frames; at += kBlock) limiter.process(mix.data() + at, std::min(kBlock, frames - at), 1);
    return mix;
}

TEST(Limiter, EverySynthesisedClipPassesAtItsOwnLevelBelowFullScale) {
    for (const SoundClipPtr& clip : {synthClick(), synthShot(), synthHeavyShot(), synthCrash(), synthJingleWin(),
                                     synthJingleFail(), synthCall(), synthTypingTick(), synthMusicLoop(), synthSplash(),
                                     synthEngineHum(), synthHitMarker(), synthLowHealth()}) {
        int saturated = 0;
        const std::vector<float> out = mixAndLimit({{clip, 1.0f}}, clip->frames(), &saturated);
        EXPECT_EQ(saturated, 0) << clip->name();
        EXPECT_LE(peakOf(out), 0.89f + 1e-5f) << clip->name();
        // Alone, a clip below the ceiling comes out as it went in; one just above it, barely touched.
        float worst = 0, own = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            worst = std::max(worst, std::fabs(out[i] - clip->sample(i)));
            own = std::max(own, std::fabs(clip->sample(i)));
        }
        EXPECT_LT(worst, own <= 0.89f ? 1e-4f : 0.02f) << clip->name();
    }
}

TEST(Limiter, TheBusiestMixStaysBelowFullScale) {
    // Music, the engine, two eagles calling and every weapon, hit and warning sound at once, at
    // the volumes the level plays them.
    const std::vector<std::pair<SoundClipPtr, float>> voices = {
        {synthMusicLoop(), 0.5f}, {synthEngineHum(), 0.18f}, {synthCall(), 0.8f},      {synthCall(), 0.8f},
        {synthShot(), 1.0f},      {synthHeavyShot(), 1.0f},  {synthCrash(), 1.0f},     {synthHitMarker(), 1.0f},
        {synthLowHealth(), 1.0f}, {synthSplash(), 1.0f},     {synthJingleFail(), 1.0f}};
    const size_t frames = synthCall()->frames();
    // Summed at full level, without headroom, the same voices pass full scale.
    std::vector<float> raw(frames, 0.0f);
    for (const auto& [clip, volume] : voices)
        for (size_t i = 0; i < frames; ++i) raw[i] += clip->sample(i % clip->frames()) * volume;
    ASSERT_GT(peakOf(raw), 1.0f) << "the case must be one that clips without the limiter";

    int saturated = 0;
    const std::vector<float> out = mixAndLimit(voices, frames, &saturated);
    EXPECT_EQ(saturated, 0) << "the headroom keeps the sum clear of full scale";
    EXPECT_LE(peakOf(out), 0.89f + 1e-5f);
    EXPECT_GT(peakOf(out), 0.5f) << "and the limiter does not simply silence it";
}

TEST(Limiter, GainDropsAtOnceAndRecoversOverTheRelease) {
    Limiter limiter(4, 0.89f, 0.2f, 1000);  // 200 frames for a full recovery
    std::vector<float> loud(100, 0.5f);     // x4 would be 2.0
    limiter.process(loud.data(), loud.size(), 1);
    EXPECT_NEAR(limiter.gain(), 0.89f / 0.5f, 1e-5f);
    EXPECT_LE(peakOf(loud), 0.89f + 1e-5f);
    std::vector<float> quiet(300, 0.01f);
    limiter.process(quiet.data(), 50, 1);
    EXPECT_GT(limiter.gain(), 0.89f / 0.5f);
    EXPECT_LT(limiter.gain(), 4.0f) << "it recovers smoothly, not at once";
    limiter.process(quiet.data() + 50, 250, 1);
    EXPECT_NEAR(limiter.gain(), 4.0f, 1e-5f);

    // Stereo and 16-bit: the same rule per frame.
    Limiter stereo(4, 0.89f, 0.2f, 1000);
    std::vector<int16_t> pcm = {16000, -16000, 100, -100};
    stereo.process(pcm.data(), pcm.size(), 2);
    for (int16_t v : pcm) EXPECT_LE(std::abs(v), static_cast<int>(0.89f * 32767) + 1);
}

}  // namespace
}  // namespace rm::test
