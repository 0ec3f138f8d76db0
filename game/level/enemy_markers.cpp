/*
 * Each late step splits the living enemies by whether their projection falls inside the HUD's
 * area, then lays out the arrows and the lock ring from the two lists. The projection works in
 * screen pixels, the published lists hold reference pixels, and place() turns pixels into the
 * HUD's own units. The ring depends on the visible list, so it can be settled only after the
 * enemies are sorted.
 */
#include "game/level/enemy_markers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/player/enemy_targets.h"
#include "game/player/lock_on.h"

namespace rm {

namespace {

struct OutOfView {
    GameObject* enemy;
    glm::vec2 direction;  // from the area's middle, pixels, y down
    float distance;
};

// Where the line from `middle` along `direction` meets the rect of half size `half` around it.
glm::vec2 onBorder(glm::vec2 middle, glm::vec2 half, glm::vec2 direction) {
    // The smaller of the two scales reaches the nearer border. With half 900 x 480 and direction
    // (0.6, 0.8), tx is 1500 and ty 600, so the point lies (360, 480) from the middle. The huge
    // value takes an axis with almost no movement out of the choice.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
    return middle + direction * std::min(tx, ty);
}

}  // namespace

void EnemyMarkers::lateUpdate() {
    seen_.clear();
    marked_.clear();
    const Camera* lens = Camera::main(world());
    const Screen& screen = engine().screen();
    const Rect area = RectTransform::rectOf(gameObject(), screen);
    const float scale = RectTransform::scaleOf(gameObject(), screen);
    // On a screen 2160 pixels tall the factor is 0.5, so pixel 800 is published as 400.
    const float toReference = 1080.0f / static_cast<float>(screen.height);
    const glm::vec2 middle = area.center();

    std::vector<OutOfView> away;
    if (lens)
        for (const EnemyTarget& target : livingEnemies(world())) {
            const glm::vec3 p = lens->worldToScreenPoint(target.centre, screen);
            if (p.z > 0 && area.contains(glm::vec2(p))) {
                seen_.push_back({target.enemy, glm::vec2(p) * toReference});
                continue;
            }
            // Behind the camera the projection mirrors through the middle.
            glm::vec2 d = (glm::vec2(p) - middle) * (p.z > 0 ? 1.0f : -1.0f);
            // An enemy straight behind gives a direction too short to normalize; y runs down, so
            // (0, 1) sends its arrow to the bottom edge.
            if (glm::length(d) < 1e-3f) d = {0, 1};
            away.push_back({target.enemy, glm::normalize(d), glm::distance(lens->transform().position(), target.centre)});
        }
    // Nearest first, so when the arrows run out it is the farthest enemies that go unmarked.
    std::sort(away.begin(), away.end(), [](const OutOfView& a, const OutOfView& b) { return a.distance < b.distance; });

    // Clamped at zero, so an inset larger than half the area puts the arrows on the middle line
    // and not past it.
    const glm::vec2 half = glm::max(area.size * 0.5f - glm::vec2(edgeInset * scale), glm::vec2(0));
    // Runs over the arrows, not the enemies, so that arrows left over from an earlier step are
    // hidden.
    for (size_t i = 0; i < edgeMarkers.size(); ++i) {
        GameObject& arrow = edgeMarkers[i].get();
        const bool used = i < away.size();
        arrow.setActive(used);
        if (!used) continue;
        const glm::vec2 d = away[i].direction;
        const glm::vec2 at = onBorder(middle, half, d);
        // The arrow image points up at 0: up (0, -1) gives 0 degrees, right (1, 0) gives -90 and
        // left (-1, 0) gives 90.
        place(arrow, at, glm::degrees(std::atan2(-d.x, -d.y)));
        marked_.push_back({away[i].enemy, at * toReference, d});
    }

    GameObject* locked = nullptr;
    if (const LockOn* lock = LockOn::of(world())) locked = lock->locked();
    const auto lockedSeen = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.enemy == locked; });
    lockMarker->setActive(locked && lockedSeen != seen_.end());
    // The ring is active only when the search found the enemy, which keeps the end iterator from
    // being read here.
    if (lockMarker->activeSelf()) place(lockMarker.get(), lockedSeen->point / toReference, 0);
}

void EnemyMarkers::place(GameObject& marker, glm::vec2 pixel, float turnDegrees) {
    RectTransform& rt = marker.requireComponent<RectTransform>();
    const Screen& screen = engine().screen();
    const Rect area = RectTransform::rectOf(gameObject(), screen);
    rt.setAnchors({0, 0}, {0, 0});
    rt.anchoredPosition = (pixel - area.min) / RectTransform::scaleOf(gameObject(), screen);
    rt.rotationDeg = turnDegrees;
}

EnemyMarkers* EnemyMarkers::of(World& world) {
    const auto all = world.findObjectsOfType<EnemyMarkers>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace rm
