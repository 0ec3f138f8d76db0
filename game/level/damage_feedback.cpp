/*
 * Turns drops of the shared player health into screen feedback by polling. The start step records
 * a baseline health and the bar's own colour; each update then compares the health with the
 * previous frame's, asks for the side of a drop, fades the edges and runs the low-health pulse and
 * sound. The fade uses unscaled time and the warning real time, so the time scale does not stretch
 * them.
 */
#include "game/level/damage_feedback.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/level/hit_direction.h"
#include "game/level/hurdle_detection.h"

namespace rm {

void DamageFeedback::start() {
    lastHealth_ = HurdleDetection::health;
    barColor_ = healthBar->color;
    for (auto& edge : edges) {
        edge->color.a = 0;
        edge->gameObject().setActive(false);
    }
}

int DamageFeedback::sideOfLatestHit() const {
    const int all = (1 << kEdges) - 1;
    GameObject* player = world().findWithTag("Player");
    auto* seen = player ? player->getComponent<HitDirection>() : nullptr;
    Camera* camera = Camera::main(world());
    if (!seen || !camera || seen->lastTime() < 0 || engine().time().realtime - seen->lastTime() > hitMemory) return all;
    // The toucher in the camera's frame, flattened: the larger of across and along picks the edge.
    const Transform& eye = camera->transform();
    // The inverse camera rotation turns the world offset into the camera's axes. Height is
    // ignored, so a touch from straight above or below has no side and flashes all edges. An
    // offset of (-2, 0, 1) gives Left, (0.5, 0, 3) gives Ahead.
    glm::vec3 local = glm::inverse(eye.rotation()) * (seen->lastPoint() - player->transform().position());
    if (std::abs(local.x) < 1e-3f && std::abs(local.z) < 1e-3f) return all;
    if (std::abs(local.x) >= std::abs(local.z)) return 1 << (local.x < 0 ? Left : Right);
    return 1 << (local.z > 0 ? Ahead : Behind);
}

void DamageFeedback::update() {
    const float dt = static_cast<float>(engine().time().unscaledDeltaTime);
    const int health = HurdleDetection::health;
    // A rise, such as the reset to 100, only moves the baseline.
    if (health < lastHealth_) {
        lastFlash_ = sideOfLatestHit();
        flashLeft_ = flashTime;
    }
    lastHealth_ = health;

    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    const float strength = flashTime > 0 ? flashLeft_ / flashTime : 0;
    for (int e = 0; e < kEdges; ++e) {
        // A strip at rest is hidden, not drawn clear.
        Image& edge = edges[e].get();
        // With 0.3 of 0.6 seconds left the strength is 0.5 and the alpha 0.3.
        edge.color.a = (lastFlash_ & (1 << e)) ? 0.6f * strength : 0.0f;
        if (edge.gameObject().activeSelf() != (edge.color.a > 0)) edge.gameObject().setActive(edge.color.a > 0);
    }

    const bool low = health > 0 && health <= lowHealth;
    const double now = engine().time().realtime;
    // Entering the low range warns at once, even if nextWarning_ from an earlier spell is still
    // ahead.
    if (low && (!warning_ || now >= nextWarning_)) {
        if (auto* speaker = gameObject().getComponent<AudioSource>(); speaker && warningSound)
            speaker->playOneShot(warningSound);
        nextWarning_ = now + warningEvery;
    }
    warning_ = low;
    if (low) {
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(now) * 6.2831853f * 1.5f);
        healthBar->color = glm::mix(barColor_, glm::vec4(1, 0.12f, 0.1f, 1), pulse);
    } else {
        healthBar->color = barColor_;
    }
}

}  // namespace rm
