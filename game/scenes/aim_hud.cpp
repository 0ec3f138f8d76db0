/*
 * Builds the aiming group once, as a tree of images under one safe-area object, and hands the
 * marker images to EnemyMarkers by reference. The group and its markers start inactive, while the
 * reticle and its dot are active within the group and so appear as soon as it does.
 */
#include "game/scenes/aim_hud.h"

#include <string>

#include "game/level/enemy_markers.h"
#include "game/level/shown_with.h"
#include "game/scenes/ui_builder.h"

namespace rm {

namespace {

// Also fixes the object names, EdgeMarker0 to EdgeMarker7.
constexpr int kEdgeMarkers = 8;  // more enemies than any level has
const glm::vec4 kMarkerColor{1.0f, 0.42f, 0.16f, 0.95f};

}  // namespace

GameObject& buildAimHud(World& world, GameObject& canvas, GameObject& controls) {
    GameObject& hud = uiSafeArea(world, canvas, "AimHud");
    // Sits on the canvas rather than on the group it shows and hides.
    auto& shown = canvas.addComponent<ShownWith>();
    shown.leader = &controls;
    shown.follower = &hud;
    hud.setActive(false);
    Image& reticle = uiImage(world, hud, "Reticle", {ui::Center, ui::Center, {0, 0}, {66, 66}}, {1, 1, 1, 0.85f},
                             UiShape::Ring);
    reticle.ringThickness = 0.16f;
    // A child of the reticle, so it moves and hides with the ring.
    uiImage(world, reticle.gameObject(), "ReticleDot", {ui::Center, ui::Center, {0, 0}, {10, 10}}, {1, 1, 1, 0.9f},
            UiShape::Circle);

    auto& markers = hud.addComponent<EnemyMarkers>();
    Image& lock = uiImage(world, hud, "LockOnMarker", {ui::TopLeft, ui::Center, {0, 0}, {120, 120}}, kMarkerColor,
                          UiShape::Ring);
    lock.ringThickness = 0.12f;
    lock.gameObject().setActive(false);
    markers.lockMarker = &lock.gameObject();
    for (int i = 0; i < kEdgeMarkers; ++i) {
        Image& arrow = uiImage(world, hud, "EdgeMarker" + std::to_string(i), {ui::TopLeft, ui::Center, {0, 0}, {60, 52}},
                               kMarkerColor, UiShape::Triangle);
        arrow.gameObject().setActive(false);
        markers.edgeMarkers.emplace_back("edgeMarkers", &arrow.gameObject());
    }
    return hud;
}

}  // namespace rm
