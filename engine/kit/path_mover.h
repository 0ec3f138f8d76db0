#pragma once
// Moves its object along waypoints at a steady speed, in game time. It heads from where the
// object stands to the first waypoint, then on through the list; with `loop` it goes round
// forever, otherwise it ends at the last one (raising onFinished once).
// pause() holds, resume() goes on, stop() ends the trip for good: resume after stop does nothing.
// All three are idempotent.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace rm {

/// Moves its object along waypoints in game time.
class PathMover : public Component {
public:
    PathMover() : onFinished("PathMover.onFinished") {}

    std::vector<glm::vec3> waypoints;  ///< world positions, in travel order
    float speed = 5;                   ///< units per second of game time
    bool loop = false;                 ///< after the last waypoint, head for the first again
    bool faceAlongPath = false;        ///< turn +Z along the direction of travel
    Event<> onFinished;                ///< raised when a non-looping trip reaches its end

    /// Takes the waypoints from `path`'s children (their world positions, in child order); read
    /// at start, or at once when already started. nullptr keeps the waypoint list.
    void setPath(GameObject* path);

    /// Holds the object where it is; nothing once stopped.
    void pause();
    /// Continues after pause; nothing once stopped.
    void resume();
    /// Ends the trip for good.
    void stop();
    /// True while paused (never once stopped).
    bool paused() const { return paused_; }
    /// True once stop() was called.
    bool stopped() const { return stopped_; }
    /// True once a non-looping trip has reached its last waypoint.
    bool finished() const { return finished_; }
    /// Index of the waypoint being headed for.
    int currentWaypoint() const { return current_; }

    void start() override;
    void update() override;

private:
    void readPath();
    Ref<GameObject> path_{"path"};
    int current_ = 0;
    bool paused_ = false;
    bool stopped_ = false;
    bool finished_ = false;
};

}  // namespace rm
