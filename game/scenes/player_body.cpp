#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/math/space.h"
#include "game/level/hurdle_detection.h"
#include "game/scenes/game_play_hud.h"
#include "game/scenes/player_parts.h"

namespace rm::rig {

GameObject& child(World& world, GameObject& parent, const std::string& name, glm::vec3 position,
                  glm::vec3 euler) {
    GameObject& o = world.createObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(eulerToQuat(euler));
    return o;
}

// Three fixed views a chase camera can glide to: high behind, low beside, in front looking back.
void viewAnchors(World& world, GameObject& body, const std::string& name, float scale) {
    GameObject& views = child(world, body, name, {0, 0, 0});
    child(world, views, name + "1", glm::vec3(0, 4.5f, -9) * scale, {20, 0, 0});
    child(world, views, name + "2", glm::vec3(5.5f, 1.2f, 0.5f) * scale, {5, -90, 0});
    child(world, views, name + "3", glm::vec3(0, 1.4f, 7) * scale, {8, 180, 0});
}

void playerBody(GameObject& body, const GamePlayHud& hudParts) {
    body.setTag("Player");
    body.setLayer(layers::Player);
    auto& harm = body.addComponent<HurdleDetection>();
    harm.healthBar = hudParts.healthBar->getComponent<Image>();
    harm.crashS = synthCrash();
    body.addComponent<AudioSource>();
}

}  // namespace rm::rig
