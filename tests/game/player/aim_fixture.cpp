/*
 * Lets aiming tests set up a shot and measure how near it passes to a point. Eagles are first
 * parked so that they hold still, then one is placed relative to the aim ray, the aim is dragged
 * if wanted, and a button tap fires. The shot found in the world is then followed frame by frame.
 * Dragging and following run the game, so the ray may change between steps.
 */
#include "tests/game/player/aim_fixture.h"

#include <limits>

#include "engine/kit/path_mover.h"
#include "engine/math/space.h"
#include "engine/script/ui_targets.h"
#include "engine/ui/tap.h"
#include "game/enemies/enemy_robot_script.h"
#include "game/player/aim_point.h"
#include "game/player/enemy_targets.h"

namespace rm::test {

std::vector<GameObject*> AimFixture::eagles() {
    // Other enemies carry the same script, so the name prefix picks out the eagles. The pointers
    // are not owned and last only as long as the objects.
    std::vector<GameObject*> out;
    for (EnemyRobotScript* e : world().findObjectsOfType<EnemyRobotScript>())
        if (e->gameObject().name().rfind("Eagle", 0) == 0) out.push_back(&e->gameObject());
    return out;
}

void AimFixture::parkEagles() {
    int i = 0;
    for (GameObject* e : eagles()) {
        // With both the mover and the script off, nothing pulls an eagle back. They stand 20
        // apart: the third is at x = 540.
        e->requireComponent<PathMover>().stop();
        e->requireComponent<EnemyRobotScript>().setEnabled(false);
        e->transform().setPosition({500.0f + 20 * i++, 40, 500});
    }
}

void AimFixture::dragAimPad(glm::vec2 reference) {
    if (reference == glm::vec2(0)) return;
    const glm::vec2 pad = *uiCentreOf(engine(), "touchField");
    const glm::vec2 by = referenceToPixel(engine().screen(), reference);
    // The same touch id links down, move and up into one drag, with a frame after each so that the
    // game sees them separately.
    input().queueTouchDown(5, pad);
    frames(1);
    input().queueTouchMove(5, pad + by);
    frames(1);
    input().queueTouchUp(5, pad + by);
    frames(1);
}

AimPoint& AimFixture::aim() {
    AimPoint* aim = AimPoint::of(world());
    if (!aim) throw std::runtime_error("the main camera has no aim point");
    return *aim;
}

void AimFixture::placeUnderReticle(GameObject& eagle, float distance, float sideways, float up) {
    const Ray& ray = aim().ray();
    // The ray must not point straight up or down, or this cross product has no length to
    // normalise.
    const glm::vec3 right = glm::normalize(glm::cross(kWorldUp, ray.direction));
    const glm::vec3 lift = glm::normalize(glm::cross(ray.direction, right));
    const glm::vec3 want = ray.at(distance) + right * sideways + lift * up;
    // Shifts the eagle by the gap between its aim centre and the wanted point, so the centre lands
    // there and not the object's origin.
    eagle.transform().setPosition(eagle.transform().position() + want - aimCentreOf(eagle));
}

GameObject* AimFixture::fire(const std::string& button) {
    tap(button);
    GameObject* shot = nullptr;
    for (const auto& o : world().objects())
        if (o->name() == "LightShot" && !o->destroying()) shot = o.get();
    return shot;
}

float AimFixture::closestApproach(GameObject& shot, glm::vec3 point) {
    // Tracks the shot without keeping it alive, as it may be destroyed during a frame.
    Ref<GameObject> flying("shot", &shot);
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < 150; ++i) {
        GameObject* s = flying.tryGet();
        if (!s || s->destroying()) break;
        const glm::vec3 before = s->transform().position();
        frames(1);
        s = flying.tryGet();
        const glm::vec3 after = s ? s->transform().position() : before;
        // Nearest point of this frame's path, so that a fast shot does not step over the point.
        const glm::vec3 path = after - before;
        const float len2 = glm::dot(path, path);
        // The fraction of this frame's path nearest the point: moving from 0 to 10 past a point at
        // 4 gives 0.4. A shot that did not move uses 0.
        const float t = len2 > 0 ? glm::clamp(glm::dot(point - before, path) / len2, 0.0f, 1.0f) : 0;
        nearest = std::min(nearest, glm::distance(before + path * t, point));
    }
    return nearest;
}

}  // namespace rm::test
