// Image fill and alpha cross-fades.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

// Checks how an image limits its fill amount and how its alpha moves over time. The fixture
// creates one Image on first use, and the tests then start fades on it and run frames for a set
// time before reading the alpha back.
class UiImage : public EngineFixture {
protected:
    Image& image() {
        if (!image_) image_ = &world().createObject("Image").addComponent<Image>();
        return *image_;
    }
    Image* image_ = nullptr;
};

TEST_F(UiImage, FillAmountIsClampedOnEveryWrite) {
    struct Case {
        float written, read;
    };
    // NAN must read back as 0. Stored unchanged, it would fail the exact comparison, since NaN
    // equals nothing.
    const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {1.7f, 1}, {1, 1}, {0, 0}, {NAN, 0}, {INFINITY, 1}};
    for (const Case& c : cases) {
        image().setFillAmount(c.written);
        EXPECT_EQ(image().fillAmount(), c.read) << "wrote " << c.written;
    }
}

struct FadeCase {
    const char* name;
    float timeScale;
    bool ignoreTimeScale;
    // Not scaled by timeScale: 1.0 here at scale 0.5 is 0.5 s of game time, so a one-second fade
    // ends at 0.5.
    double secondsRun;  // real seconds
    float alpha;
};
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }


class UiImageFade : public UiImage, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(UiImageFade, ReachesItsAlphaAfterItsTime) {
    const FadeCase& c = GetParam();
    image();
    // Runs before the fade starts, so this frame is not part of secondsRun.
    frames(1);
    engine().time().timeScale = c.timeScale;
    image().crossFadeAlpha(0.0f, 1.0f, c.ignoreTimeScale);
    seconds(c.secondsRun);
    EXPECT_NEAR(image().alpha(), c.alpha, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiImageFade,
    ::testing::Values(FadeCase{"halfway", 1, false, 0.5, 0.5f},
                      FadeCase{"done", 1, false, 1.0, 0.0f},
                      FadeCase{"stays_done", 1, false, 3.0, 0.0f},
                      FadeCase{"half_speed_game_time", 0.5f, false, 1.0, 0.5f},
                      FadeCase{"frozen_at_time_scale_zero", 0, false, 5.0, 1.0f},
                      FadeCase{"real_time_runs_while_paused", 0, true, 1.0, 0.0f},
                      FadeCase{"real_time_ignores_slow_motion", 0.5f, true, 0.5, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiImage, FadeStartsFromTheCurrentAlphaAndZeroSecondsIsImmediate) {
    image();
    image().crossFadeAlpha(0.2f, 0, false);
    EXPECT_FLOAT_EQ(image().alpha(), 0.2f);
    image().crossFadeAlpha(1.0f, 0.4f, false);
    // Half of the 0.4 s fade from 0.2 to 1.0 gives 0.2 + 0.5 * 0.8 = 0.6.
    seconds(0.2);
    EXPECT_NEAR(image().alpha(), 0.6f, 1e-4);
    // The drawn alpha is the colour's alpha times the faded one: 0.5 * 0.6 = 0.3.
    image().color = {1, 1, 1, 0.5f};
    EXPECT_NEAR(image().drawColor().a, 0.3f, 1e-4);
}

}  // namespace
}  // namespace rm::test
