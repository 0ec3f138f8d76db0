/*
 * Spends a distance of speed x deltaTime per update walking the waypoint list from the object's
 * present position. The list comes from a path object's children through readPath, or is filled in
 * directly through the public field. Pausing, stopping and finishing are separate flags that
 * update checks before it moves anything.
 */
#include "engine/kit/path_mover.h"

#include "engine/core/engine.h"
#include "engine/math/space.h"

namespace rm {

void PathMover::setPath(GameObject* path) {
    path_ = path;
    // Before start the path is only remembered, and start() reads it.
    if (started()) readPath();
}

void PathMover::readPath() {
    GameObject* path = path_.tryGet();
    // Without a path, waypoints filled in directly survive, along with the current progress.
    if (!path) return;
    waypoints.clear();
    for (Transform* child : path->transform().children()) waypoints.push_back(child->position());
    // A new list begins a new trip, even after a finished one; the paused and stopped flags are
    // left as they are.
    current_ = 0;
    finished_ = false;
}

void PathMover::pause() {
    if (!stopped_) paused_ = true;
}

void PathMover::resume() {
    if (!stopped_) paused_ = false;
}

void PathMover::stop() {
    stopped_ = true;
    paused_ = false;
}

void PathMover::start() { readPath(); }

void PathMover::update() {
    if (stopped_ || paused_ || finished_ || waypoints.empty() || speed <= 0) return;
    // The waypoint list is public and may have shrunk since the last frame, so an index outside it
    // restarts at the first waypoint.
    if (current_ < 0 || current_ >= static_cast<int>(waypoints.size())) current_ = 0;
    Transform& t = transform();
    glm::vec3 position = t.position();
    float budget = speed * engine().time().deltaTime;
    glm::vec3 heading{0};
    // Each waypoint reached hands the rest of this frame's distance to the next one; a lap with
    // no length (all waypoints in one place) must not spin forever.
    for (size_t hops = 0; budget > 0 && hops <= waypoints.size(); ++hops) {
        glm::vec3 target = waypoints[static_cast<size_t>(current_)];
        glm::vec3 to = target - position;
        float distance = glm::length(to);
        if (distance > 1e-6f) heading = to / distance;
        if (distance > budget) {
            position += to * (budget / distance);
            budget = 0;
            break;
        }
        position = target;
        // With a budget of 5 and a waypoint 3 away, the object reaches it and has 2 left for the
        // next leg.
        budget -= distance;
        if (current_ + 1 < static_cast<int>(waypoints.size())) {
            ++current_;
        } else if (loop) {
            current_ = 0;
        } else {
            finished_ = true;
            break;
        }
    }
    t.setPosition(position);
    if (faceAlongPath && heading != glm::vec3(0)) t.setRotation(lookRotation(heading));
    // Raised after the final position and rotation are set, so handlers see the object at its end
    // point.
    if (finished_) onFinished.raise();
}

}  // namespace rm
