/*
 * Computes sound effects and music from formulas instead of loading them. Each public function
 * builds its clip in a static initialiser on the first call, which C++ runs once even with several
 * threads, and later calls return the same shared clip. A clip starts as silence, is filled sample
 * by sample or through addNote(), and ends in finish(), which sets its level and wraps it.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rm {

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

// Small deterministic noise source: the same clip every run, in every test.
class Noise {
public:
    // A xorshift generator that starts at zero stays at zero, so seed 0 is replaced by 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state from 0..2^32 to 0..2, then shifts it to -1..1.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass; `cutoff` in Hz may change per sample.
class LowPass {
public:
    float step(float in, float cutoff) {
        // The share of the gap to the input closed in one sample. A cutoff of 2500 Hz gives about
        // 0.51; a lower cutoff gives a smaller share and a duller sound.
        float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
        value_ += a * (in - value_);
        return value_;
    }

private:
    float value_ = 0;
};

// Adding 0.5 rounds to the nearest sample, so 0.3 s gives 6615 samples even if the product lands
// just below.
std::vector<float> silence(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate + 0.5), 0.0f); }
float timeOf(size_t i) { return static_cast<float>(i) / kRate; }
// Note 69 is 440 Hz and 12 notes up doubles it, so note 81 is 880 Hz.
float midiHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }
// Attack-then-exponential-decay envelope.
float pluck(float t, float attack, float decay) {
    // Silence before the start lets a caller delay the envelope by passing t minus an offset.
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    // After the attack the level falls to about 37 % in every `decay` seconds.
    return std::exp(-(t - attack) / decay);
}
// The phase counts cycles, not radians: 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
float triangle(float phase) { return 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f; }
float square(float phase) { return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f; }

// Scales the clip so that its loudest sample reaches `peak`. The gains used while building a clip
// therefore set only the balance between its parts. An all-zero clip is left alone, which avoids a
// division by zero.
SoundClipPtr finish(const char* name, std::vector<float> s, float peak = 0.85f) {
    float max = 0;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max > 0)
        for (float& v : s) v *= peak / max;
    return SoundClip::fromFloat(name, kRate, std::move(s));
}

// A note at `start` for `length` seconds, added into `out`, faded in and out so it never clicks.
void addNote(std::vector<float>& out, float start, float length, float hz, float gain,
             float (*wave)(float), float decay) {
    size_t from = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    // The part of a note that runs past the end of `out` is dropped.
    for (size_t k = 0; k < count && from + k < out.size(); ++k) {
        float t = static_cast<float>(k) / kRate;
        // Falls in a line over the last 20 ms: 10 ms before the end the factor is 0.5.
        float release = std::min(1.0f, (length - t) / 0.02f);
        out[from + k] += gain * wave(hz * t) * pluck(t, 0.005f, decay) * release;
    }
}

float sineWave(float phase) { return std::sin(kTwoPi * phase); }

}  // namespace

SoundClipPtr synthClick() {
    static const SoundClipPtr clip = [] {
        auto s = silence(0.03);
        Noise noise(11);
        for (size_t i = 0; i < s.size(); ++i) {
            float t = timeOf(i);
            // The noise dies twice as fast as the 1800 Hz tone, so it colours mainly the onset.
            s[i] = std::sin(kTwoPi * 1800 * t) * std::exp(-t / 0.004f) + 0.3f * noise.next() * std::exp(-t / 0.002f);
        }
        return finish("click", std::move(s), 0.6f);
    }();
    return clip;
}

SoundClipPtr synthTypingTick() {
    static const SoundClipPtr clip = [] {
        auto s = silence(0.02);
        Noise noise(12);
        LowPass lp;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = timeOf(i);
            // Drawn once and used twice: subtracting the filtered copy leaves the high part only
            // if both come from the same value.
            float n = noise.next();
            float bright = n - lp.step(n, 2500);  // high-passed noise: a dry tap
            s[i] = bright * std::exp(-t / 0.003f) + 0.5f * std::sin(kTwoPi * 3500 * t) * std::exp(-t / 0.002f);
        }
        return finish("typing_tick", std::move(s), 0.4f);
    }();
    return clip;
}

SoundClipPtr synthShot() {
    static const SoundClipPtr clip = [] {
        auto s = silence(0.3);
        Noise noise(21);
        LowPass lp;
        float phase = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = timeOf(i);
            // The cutoff slides from 6000 to 1000 Hz in 0.1 s and stays there. Without the min it
            // would turn negative after 0.12 s and upset the filter.
            float crack = lp.step(noise.next(), 6000 - 5000 * std::min(1.0f, t / 0.1f)) * std::exp(-t / 0.04f);
            // The pitch falls from 120 towards 50 Hz, so the phase is summed step by step.
            // Multiplying the current pitch by t would bend the sweep away from these frequencies.
            phase += (50 + 70 * std::exp(-t / 0.03f)) / kRate;
            float thump = std::sin(kTwoPi * phase) * std::exp(-t / 0.08f);
            s[i] = crack * 1.2f + thump;
        }
        return finish("shot", std::move(s));
    }();
    return clip;
}

SoundClipPtr synthHeavyShot() {
    static const SoundClipPtr clip = [] {
        auto s = silence(0.8);
        Noise noise(22);
        LowPass lp, lp2;
        float phase = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = timeOf(i);
            // Two filters in series cut the highs more steeply than one. The first closes from
            // 2500 to 300 Hz over 0.4 s.
            float blast = lp2.step(lp.step(noise.next(), 2500 - 2200 * std::min(1.0f, t / 0.4f)), 1800) *
                          std::exp(-t / 0.18f);
            // The pitch sinks from 90 towards 30 Hz.
            phase += (30 + 60 * std::exp(-t / 0.06f)) / kRate;
            float boom = std::sin(kTwoPi * phase) * pluck(t, 0.004f, 0.25f);
            s[i] = 2.0f * blast + boom;
        }
        return finish("heavy_shot", std::move(s), 0.9f);
    }();
    return clip;
}

SoundClipPtr synthCrash() {
    static const SoundClipPtr clip = [] {
        auto s = silence(1.2);
        Noise noise(31);
        LowPass lp;
        // These frequencies are not whole multiples of the first, so they ring like metal rather
        // than fuse into one note.
        const float ring[] = {523, 1231, 1867, 2713};
        for (size_t i = 0; i < s.size(); ++i) {
            float t = timeOf(i);
            // An impact, then a second one as debris settles.
            float hits = std::exp(-t / 0.12f) + 0.5f * pluck(t - 0.25f, 0.002f, 0.2f);
            float body = lp.step(noise.next(), 3500) * hits;
            float metal = 0;
            // Higher partials fade sooner, with decay times of 0.5, 0.4, 0.3 and 0.2 s.
            for (int k = 0; k < 4; ++k) metal += std::sin(kTwoPi * ring[k] * t) * std::exp(-t / (0.5f - 0.1f * k));
            s[i] = 1.6f * body + 0.15f * metal;
        }
        return finish("crash", std::move(s), 0.9f);
    }();
    return clip;
}

SoundClipPtr synthJingleWin() {
    static const SoundClipPtr clip = [] {
        auto s = silence(1.3);
        const int notes[] = {72, 76, 79, 84};  // C E G C, rising
        for (int k = 0; k < 4; ++k) {
            // Notes start every 0.13 s but last 0.2 s, so they overlap. The last starts at 0.39 s
            // and gets the remaining 0.91 s with a slower decay.
            float start = 0.13f * k;
            float length = k == 3 ? 1.3f - start : 0.2f;
            addNote(s, start, length, midiHz(notes[k]), 0.6f, triangle, k == 3 ? 0.45f : 0.15f);
            // A quieter square wave an octave up brightens the triangle.
            addNote(s, start, length, midiHz(notes[k]) * 2, 0.15f, square, k == 3 ? 0.3f : 0.1f);
        }
        return finish("jingle_win", std::move(s));
    }();
    return clip;
}

SoundClipPtr synthJingleFail() {
    static const SoundClipPtr clip = [] {
        auto s = silence(1.4);
        const int notes[] = {67, 66, 65, 64};  // G F# F E, sinking
        LowPass lp;
        for (int k = 0; k < 4; ++k) {
            float start = 0.25f * k;
            // At 0.24 s in steps of 0.25 s the notes stay apart; the last one holds for the
            // remaining 0.65 s.
            float length = k == 3 ? 1.4f - start : 0.24f;
            addNote(s, start, length, midiHz(notes[k]), 0.5f, square, k == 3 ? 0.35f : 0.2f);
        }
        // A soft square is sadder than a bright one.
        for (float& v : s) v = lp.step(v, 1200);
        return finish("jingle_fail", std::move(s));
    }();
    return clip;
}

SoundClipPtr synthCall() {
    static const SoundClipPtr clip = [] {
        auto s = silence(0.9);
        Noise noise(41);
        LowPass lp;
        float phase = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = timeOf(i);
            // Glides from 2600 towards 1700 Hz, with a wobble of 80 Hz either way 28 times a
            // second.
            float hz = 1700 + 900 * std::exp(-t / 0.25f) + 80 * std::sin(kTwoPi * 28 * t);
            phase += hz / kRate;
            // The overtones use multiples of the same phase, so they follow the glide and the
            // wobble exactly.
            float tone = std::sin(kTwoPi * phase) + 0.35f * std::sin(2 * kTwoPi * phase) +
                         0.15f * std::sin(3 * kTwoPi * phase);
            float n = noise.next();
            float breath = (n - lp.step(n, 1500)) * 0.25f;
            // A 30 ms rise, a decay and a fade over the last 50 ms. The 0.9 must match the clip
            // length above: in a longer clip the last factor would go negative and the sound would
            // swell again.
            float envelope = std::min(1.0f, t / 0.03f) * std::exp(-t / 0.45f) * std::min(1.0f, (0.9f - t) / 0.05f);
            s[i] = (tone + breath) * envelope;
        }
        return finish("call", std::move(s));
    }();
    return clip;
}

SoundClipPtr synthSplash() {
    static const SoundClipPtr clip = [] {
        auto s = silence(0.8);
        Noise noise(51);
        LowPass lp;
        float phase = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = timeOf(i);
            // A quick drop from 300 towards 80 Hz makes the plop.
            phase += (80 + 220 * std::exp(-t / 0.03f)) / kRate;
            float plop = std::sin(kTwoPi * phase) * std::exp(-t / 0.06f);
            // The cutoff falls from 3400 towards 400 Hz, so the wash grows duller as it fades.
            float wash = lp.step(noise.next(), 400 + 3000 * std::exp(-t / 0.15f)) * pluck(t, 0.01f, 0.25f);
            s[i] = 0.8f * plop + 2.0f * wash;
        }
        return finish("splash", std::move(s));
    }();
    return clip;
}

SoundClipPtr synthMusicLoop() {
    static const SoundClipPtr clip = [] {
        // Two bars of 4/4 at 120 beats a minute: exactly 4 s. Every note ends inside its slot, so
        // the loop point falls in silence and repeats without a seam.
        auto s = silence(4.0);
        const float beat = 0.5f;
        const int bass[] = {45, 45, 52, 45, 41, 41, 48, 43};  // A A E A, F F C G
        // Each bass note fills 0.45 s of its 0.5 s beat.
        for (int k = 0; k < 8; ++k) addNote(s, k * beat, beat * 0.9f, midiHz(bass[k]), 0.5f, triangle, 0.3f);
        const int chords[2][3] = {{57, 60, 64}, {53, 57, 60}};  // A minor, F major
        // Chords fall halfway between the beats. The last starts at 3.75 s and lasts 0.225 s, so
        // it ends at 3.975 s, before the loop point.
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 4; ++k)
                for (int n : chords[c])
                    addNote(s, (c * 4 + k) * beat + beat * 0.5f, beat * 0.45f, midiHz(n), 0.12f, square, 0.12f);
        Noise noise(61);
        for (int k = 0; k < 16; ++k) {
            // A short noise tick every 0.25 s. The writes below have no bounds check, unlike
            // addNote(); they fit because the last tick starts at 3.75 s and lasts 0.04 s of the 4
            // s.
            size_t from = static_cast<size_t>(k * beat * 0.5f * kRate);
            for (size_t j = 0; j < static_cast<size_t>(0.04f * kRate); ++j)
                s[from + j] += 0.12f * noise.next() * pluck(timeOf(j), 0.001f, 0.01f);
        }
        return finish("music_loop", std::move(s), 0.7f);
    }();
    return clip;
}

SoundClipPtr synthEngineHum() {
    static const SoundClipPtr clip = [] {
        // Whole-hertz partials and wobble in exactly one second: the end meets the start.
        auto s = silence(1.0);
        // Pairs of frequency in hertz and gain; the frequencies are 1, 2, 3, 4 and 6 times 55 Hz.
        // A new one must be a whole number of hertz to keep the loop seamless.
        const float partials[][2] = {{55, 1.0f}, {110, 0.6f}, {165, 0.35f}, {220, 0.2f}, {330, 0.1f}};
        for (size_t i = 0; i < s.size(); ++i) {
            float t = timeOf(i);
            float v = 0;
            for (const auto& p : partials) v += p[1] * sineWave(p[0] * t);
            // The level swings between 0.6 and 1.0 six times a second.
            s[i] = v * (0.8f + 0.2f * std::sin(kTwoPi * 6 * t));
        }
        return finish("engine_hum", std::move(s), 0.6f);
    }();
    return clip;
}

SoundClipPtr synthHitMarker() {
    static const SoundClipPtr clip = [] {
        // No fade-out is needed at this length: with a 20 ms decay the envelope is down to about 1
        // % at the end.
        auto s = silence(0.09);
        for (size_t i = 0; i < s.size(); ++i) {
            float t = timeOf(i);
            // Two bright partials, a metallic "tink" that sits above the engine and the music.
            s[i] = (std::sin(kTwoPi * 2600 * t) + 0.5f * std::sin(kTwoPi * 3900 * t)) * pluck(t, 0.002f, 0.02f);
        }
        return finish("hit_marker", std::move(s), 0.5f);
    }();
    return clip;
}

SoundClipPtr synthLowHealth() {
    static const SoundClipPtr clip = [] {
        auto s = silence(0.5);
        addNote(s, 0.0f, 0.14f, midiHz(81), 0.6f, square, 0.08f);
        // Two beeps, 880 Hz and then about 659 Hz, with 80 ms of silence between them. The second
        // ends at 0.36 s and the rest of the clip stays silent.
        addNote(s, 0.22f, 0.14f, midiHz(76), 0.6f, square, 0.08f);
        return finish("low_health", std::move(s), 0.45f);
    }();
    return clip;
}

}  // namespace rm
