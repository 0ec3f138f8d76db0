/*
 * Shows a warning while the player is close to a shoreline and facing towards it, judged afresh on
 * each update; without a player it is hidden.
 */
#include "game/level/shore_warning.h"

#include "engine/core/world.h"
#include "game/level/shoreline.h"

namespace rm {

void ShoreWarning::update() {
    bool near = false;
    if (GameObject* player = world().findWithTag("Player")) {
        const glm::vec3 at = player->transform().position();
        const glm::vec3 ahead = at + player->transform().forward() * lookAhead;
        for (Shoreline* shore : world().findObjectsOfType<Shoreline>()) {
            const float d = shore->distanceTo(at);
            // With 10 below warnDistance, a shore 10 away warns if the point ahead is 6 from it,
            // not if 14.
            near = near || (d < warnDistance && shore->distanceTo(ahead) < d);
        }
    }
    if (warning->activeSelf() != near) warning->setActive(near);
}

}  // namespace rm
