/*
 * Provides the templates for the player's shots and the effects they leave. Each function returns
 * a callable that creates a fresh object in the given world on every call, so nothing exists until
 * a weapon or a shot runs it. The spark template is itself passed into the shot template, which
 * hands it on to each shot.
 */
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/art/player_models.h"
#include "game/player/bullet.h"
#include "game/player/destroy_bullet.h"
#include "game/player/effect_fade.h"
#include "game/player/homing.h"
#include "game/player/launch_speed.h"
#include "game/player/tallied_shot.h"
#include "game/scenes/player_parts.h"

namespace rm::rig {

namespace {

// Unlit, so the colour looks the same in shade; (1, 0.75, 0.3) gets an emissive of (0.8, 0.6,
// 0.24). Alpha is 1, so a see-through effect must change it afterwards.
Material glowing(glm::vec3 color) {
    Material m;
    m.baseColor = glm::vec4(color, 1);
    m.emissive = color * 0.8f;
    m.unlit = true;
    return m;
}

}  // namespace

Template sparkTemplate() {
    return [](World& world) -> GameObject& {
        GameObject& spark = world.createObject("Spark");
        spark.addComponent<MeshRenderer>(sparkModel(), glowing({1, 0.75f, 0.3f}));
        auto& fade = spark.addComponent<EffectFade>();
        fade.lifetime = 0.35f;
        fade.velocity = {0, 1.5f, 0};
        fade.spin = 500;
        return spark;
    };
}

Template impactTemplate() {
    return [](World& world) -> GameObject& {
        GameObject& flash = world.createObject("Impact");
        Material m = glowing({1, 0.6f, 0.2f});
        m.transparent = true;
        m.baseColor.a = 0.85f;
        flash.addComponent<MeshRenderer>(impactModel(), m);
        flash.addComponent<EffectFade>().lifetime = 0.5f;
        return flash;
    };
}

Template shotTemplate(bool heavy, Template spark) {
    // Both values are captured by copy because the callable outlives this call.
    return [heavy, spark](World& world) -> GameObject& {
        GameObject& shot = world.createObject(heavy ? "HeavyShot" : "LightShot");
        shot.setTag("PlayerBullet");
        // `buildPlayerRig` turns off this layer's collisions with the player and with itself.
        shot.setLayer(layers::PlayerProjectile);
        shot.addComponent<MeshRenderer>(heavy ? heavyShotModel() : lightShotModel(),
                                        glowing(heavy ? glm::vec3(0.4f, 0.9f, 1) : glm::vec3(1, 0.85f, 0.3f)));
        auto& body = shot.addComponent<RigidBody>();
        body.setMass(heavy ? 2.0f : 0.3f);
        body.setUseGravity(false);
        // A sphere this small could otherwise pass through a thin collider between two physics
        // steps.
        body.setContinuousCollision(true);
        shot.addComponent<SphereCollider>(heavy ? 0.2f : 0.12f);
        if (heavy) shot.addComponent<Bullet>();
        else {
            shot.addComponent<LaunchSpeed>();
            shot.addComponent<Homing>();
        }
        shot.addComponent<DestroyBullet>().spark = spark;
        shot.addComponent<TalliedShot>();
        return shot;
    };
}

}  // namespace rm::rig
