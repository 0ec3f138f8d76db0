/*
 * Shared building steps for player objects: child adds a posed object, viewAnchors places the
 * camera views, and playerBody adds the tag, layer, damage and sound parts.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/math/space.h"
#include "game/level/hit_direction.h"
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

// The chase camera's three fixed views (high behind, low beside, in front looking back), placed in
// the body's frame whatever the pose of the holder that carries them.
void viewAnchors(World& world, GameObject& body, const std::string& name, float scale, glm::vec3 holderPosition,
                 float holderYaw) {
    GameObject& views = child(world, body, name, holderPosition, {0, holderYaw, 0});
    // Undoes the holder's pose. With the holder at (0, 1, 0) and yaw 90, view 1 gets the local
    // position (9, 3.5, 0), which the holder carries back to (0, 4.5, -9) in the body. The scale
    // affects positions only, not angles.
    const glm::quat toHolder = glm::inverse(yawRotation(holderYaw));
    auto view = [&](const std::string& viewName, glm::vec3 position, glm::vec3 euler) {
        GameObject& v = child(world, views, viewName, toHolder * (position * scale - holderPosition));
        v.transform().setLocalRotation(toHolder * eulerToQuat(euler));
    };
    view(name + "1", glm::vec3(0, 4.5f, -9), {20, 0, 0});
    view(name + "2", glm::vec3(5.5f, 1.2f, 0.5f), {5, -90, 0});
    view(name + "3", glm::vec3(0, 1.4f, 7), {8, 180, 0});
}

// The HUD must be built first, since healthBar is dereferenced here. Callers may configure the
// AudioSource afterwards.
void playerBody(GameObject& body, const GamePlayHud& hudParts) {
    body.setTag("Player");
    body.setLayer(layers::Player);
    auto& harm = body.addComponent<HurdleDetection>();
    harm.healthBar = hudParts.healthBar->getComponent<Image>();
    harm.crashS = synthCrash();
    body.addComponent<AudioSource>();
    body.addComponent<HitDirection>();
}

}  // namespace rm::rig
