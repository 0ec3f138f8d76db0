// The five cars as the follow camera shows them in the level: each in its own paint. Rendered
// offscreen (skipped where no windowless GL exists); set ROADMORPH_TEST_SHOTS to a directory to
// keep the frames as car0.png .. car4.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/math/space.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/rgba_image.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/progress_keys.h"
#include "game/player/robot_transformation.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class CarLooks : public GameFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    void SetUp() override {
        std::string why;
        if (!OffscreenContext::makeCurrent(&why)) GTEST_SKIP() << why;
        engine().screen() = Screen{kWidth, kHeight};
    }
    /// Share of the pixels of a box around (x, y) whose 0..1 colour passes `looks`.
    static float share(const RgbaImage& image, int x0, int y0, int halfWidth, int halfHeight,
                       bool (*looks)(glm::vec3)) {
        int n = 0, hits = 0;
        for (int y = y0 - halfHeight; y <= y0 + halfHeight; ++y)
            for (int x = x0 - halfWidth; x <= x0 + halfWidth; ++x, ++n) {
                glm::u8vec4 p = image.pixel(x, y);
                hits += looks(glm::vec3(p.r, p.g, p.b) / 255.0f);
            }
        return static_cast<float>(hits) / static_cast<float>(n);
    }
    /// The mean colour of the same box, "(r, g, b)" in 0..255, for failure messages.
    static std::string meanColour(const RgbaImage& image, int x0, int y0, int halfWidth, int halfHeight) {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = y0 - halfHeight; y <= y0 + halfHeight; ++y)
            for (int x = x0 - halfWidth; x <= x0 + halfWidth; ++x, ++n) {
                glm::u8vec4 p = image.pixel(x, y);
                sum += glm::vec3(p.r, p.g, p.b);
            }
        glm::ivec3 mean = glm::ivec3(sum / static_cast<float>(n) + 0.5f);
        return "(" + std::to_string(mean.r) + ", " + std::to_string(mean.g) + ", " + std::to_string(mean.b) + ")";
    }
};

struct Paint {
    const char* name;
    bool (*looks)(glm::vec3);
};

TEST_F(CarLooks, EachCarWearsItsOwnPaint) {
    const Paint paints[] = {
        {"red coupe", [](glm::vec3 c) { return c.r > 1.8f * c.g && c.r > 1.8f * c.b; }},
        {"white van", [](glm::vec3 c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f; }},
        {"green pickup", [](glm::vec3 c) { return c.g > 1.4f * c.r && c.g > 1.4f * c.b; }},
        {"yellow off-roader", [](glm::vec3 c) { return c.r > 0.5f && c.g > 0.8f * c.r && c.b < 0.5f * c.g; }},
        {"orange hatch", [](glm::vec3 c) { return c.r > 1.4f * c.g && c.g > 1.4f * c.b; }},
    };
    const char* keep = std::getenv("ROADMORPH_TEST_SHOTS");
    for (int i = 0; i < 5; ++i) {
        setKeyValue(keys::unLockCar(i), 1);
        VehicleSelection::vehicle_no = i;
        startLevelPastOpening(1, 1);
        if (GameObject* enemies = world().findIncludingInactive("Enemies1")) enemies->setActive(false);
        frames(30);
        tap("OncarClick");
        seconds(2.6);
        GameObject& car = *RobotTransformation::instance->Car;
        car.transform().setPosition({-60, 0.1f, -18});
        car.transform().setRotation(yawRotation(0));
        seconds(2);  // the follow camera settles behind it
        auto image = Renderer::of(engine()).renderOffscreen(engine(), kWidth, kHeight);
        ASSERT_TRUE(image);
        if (keep) writePng(*image, std::string(keep) + "/car" + std::to_string(i) + ".png");
        // The camera looks at the car's foot (the view tilts up from it): its back fills the frame
        // just above where the foot shows.
        const glm::vec3 foot = Camera::main(world())->worldToScreenPoint(car.transform().position(), Screen{kWidth, kHeight});
        const int x = static_cast<int>(foot.x), y = static_cast<int>(foot.y) - 14;
        float own = share(*image, x, y, 24, 12, paints[i].looks);
        const std::string seen = meanColour(*image, x, y, 24, 12);
        EXPECT_GT(own, 0.2f) << paints[i].name << ": the car's back averages " << seen;
        for (int j = 0; j < 5; ++j) {
            if (j == i) continue;
            EXPECT_LT(share(*image, x, y, 24, 12, paints[j].looks), own)
                << paints[i].name << " vs " << paints[j].name << ": the car's back averages " << seen;
        }
    }
}

}  // namespace
}  // namespace rm::test
