#include "game/level/kill_zone.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/level/game_play_controller.h"

namespace rm {

void KillZone::onTriggerEnter(Collider& other) {
    GameObject* body = &other.gameObject();
    // A collider on a child of the player's body counts as the body.
    while (body && !body->compareTag("Player") && body->transform().parent())
        body = &body->transform().parent()->gameObject();
    if (body && body->compareTag("Player")) crash();
}

void KillZone::fixedUpdate() {
    for (GameObject* player : world().findAllWithTag("Player"))
        if (player->transform().position().y < transform().position().y) return crash();
}

void KillZone::crash() {
    GameObject* controller = world().findWithTag("GameController");
    if (!controller) throw MissingReference("GameController");
    controller->requireComponent<GamePlayController>().Crashed();  // once: a finished level stays so
}

}  // namespace rm
