// The HUD's enemy markers in the real "Game_Play": an eagle out of view is marked by an arrow on
// the safe area's border pointing its way (left, right, behind), one in view is reported on screen
// at its projection, and the lock-on ring sits over a locked eagle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/space.h"
#include "engine/render/camera.h"
#include "engine/script/ui_targets.h"
#include "engine/ui/rect_transform.h"
#include "game/level/enemy_markers.h"
#include "game/player/aim_point.h"
#include "game/player/enemy_targets.h"
#include "tests/game/player/aim_fixture.h"

namespace rm::test {
namespace {

class EdgeMarkers : public AimFixture {
protected:
    EnemyMarkers& markers() { return *EnemyMarkers::of(world()); }
    /// The arrow marking `enemy`, or nullptr.
    const EnemyMarkers::Marked* markOf(const GameObject& enemy) {
        for (const EnemyMarkers::Marked& m : markers().atEdge())
            if (m.enemy == &enemy) return &m;
        return nullptr;
    }
    /// Where `enemy` is reported on screen, or nullptr.
    const EnemyMarkers::Seen* sightOf(const GameObject& enemy) {
        for (const EnemyMarkers::Seen& s : markers().onScreen())
            if (s.enemy == &enemy) return &s;
        return nullptr;
    }
    /// The drawn arrow of that mark.
    std::string arrowOf(const EnemyMarkers::Marked& mark) {
        return "EdgeMarker" + std::to_string(&mark - markers().atEdge().data());
    }
    /// Puts `eagle` 30 units from the camera, `yaw` degrees about the vertical from its look
    /// (positive to the right), at the camera's height.
    void placeAround(GameObject& eagle, float yaw) {
        const Transform& lens = Camera::main(world())->transform();
        const glm::vec3 ahead = glm::normalize(glm::vec3(lens.forward().x, 0, lens.forward().z));
        const glm::vec3 want = lens.position() + yawRotation(yaw) * ahead * 30.0f;
        eagle.transform().setPosition(eagle.transform().position() + want - aimCentreOf(eagle));
    }
};

TEST_F(EdgeMarkers, AnArrowOnTheBorderPointsToAnEagleOutOfView) {
    for (const char* window : {"4:3", "16:9", "20:9"}) {
        SCOPED_TRACE(window);
        const int width = std::string(window) == "4:3" ? 960 : std::string(window) == "16:9" ? 1280 : 1600;
        engine().screen() = Screen{width, 720};
        startLevelPastOpening(1, 1);
        parkEagles();
        GameObject& eagle = *eagles().front();
        const Rect area = RectTransform::rectOf(object("AimHud"), engine().screen());
        const float toReference = 1080.0f / 720.0f;
        struct Case {
            const char* what;
            float yaw;
            glm::vec2 way;  ///< rough screen direction the arrow must point, y down
        };
        const Case cases[] = {
            {"left", -90, {-1, 0}},
            {"right", 90, {1, 0}},
            {"behind", 180, {0, 1}},
            {"behind, to the left", -150, {-1, 0}},
            {"behind, to the right", 150, {1, 0}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            placeAround(eagle, c.yaw);
            frames(2);
            EXPECT_EQ(sightOf(eagle), nullptr);
            ASSERT_NE(markOf(eagle), nullptr);
            const EnemyMarkers::Marked& m = *markOf(eagle);
            EXPECT_GT(glm::dot(m.direction, c.way), 0.7f) << "points " << m.direction.x << ", " << m.direction.y;
            // On the border band of the safe area, on the side it points to, and drawn there.
            const glm::vec2 pixel = m.point / toReference;
            EXPECT_TRUE(area.contains(pixel)) << pixel.x << ", " << pixel.y;
            const glm::vec2 fromMiddle = (pixel - area.center()) / (area.size * 0.5f);
            EXPECT_GT(std::max(std::abs(fromMiddle.x), std::abs(fromMiddle.y)), 0.8f) << "not at the border";
            EXPECT_GT(glm::dot(fromMiddle, c.way), 0.5f) << "on the wrong side";
            const auto drawn = uiCentreOf(engine(), arrowOf(m));
            ASSERT_TRUE(drawn);
            EXPECT_NEAR(glm::distance(*drawn, pixel), 0, 2);
            // Unturned, the arrow points up the screen.
            const float turn = glm::radians(object(arrowOf(m)).requireComponent<RectTransform>().rotationDeg);
            const glm::vec2 arrow(-std::sin(turn), -std::cos(turn));
            EXPECT_GT(glm::dot(arrow, m.direction), 0.99f) << "the arrow is drawn pointing elsewhere";
        }

        // In view: reported at its projection, no arrow; near the reticle, ringed.
        placeUnderReticle(eagle, 12, 1.5f, 0);
        frames(2);
        EXPECT_EQ(markOf(eagle), nullptr);
        ASSERT_NE(sightOf(eagle), nullptr);
        const glm::vec3 projected = Camera::main(world())->worldToScreenPoint(aimCentreOf(eagle), engine().screen());
        EXPECT_NEAR(glm::distance(sightOf(eagle)->point, glm::vec2(projected) * toReference), 0, 1);
        ASSERT_TRUE(active("LockOnMarker"));
        EXPECT_NEAR(glm::distance(*uiCentreOf(engine(), "LockOnMarker"), glm::vec2(projected)), 0, 2);
    }
}

}  // namespace
}  // namespace rm::test
