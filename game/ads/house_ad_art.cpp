/*
 * Draws the pictures for house ads and game promotions out of plain coloured UI shapes, so they
 * need no image files. The two paint functions pick a picture from an enum and add its shapes as
 * images under the object they are given, at fixed coordinates around its centre and without
 * reading its size. The robot is drawn by one helper for both uses, at different scales. Shapes
 * are added back to front, so the order of the calls decides what covers what.
 */
#include "game/ads/house_ad_art.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/art/player_models.h"
#include "game/scenes/ui_builder.h"

namespace rm {

namespace {

// Several pictures share these colours: kInk paints tyres and lamp posts, kGlass the car window
// and the jet cockpit, kSteel the wheel hubs and the robot's legs and cannon.
const glm::vec4 kInk{0.06f, 0.07f, 0.1f, 1};
const glm::vec4 kGlass{0.7f, 0.85f, 0.95f, 1};
const glm::vec4 kRobotBody{0.68f, 0.72f, 0.82f, 1};
const glm::vec4 kRobotTrim{0.95f, 0.52f, 0.12f, 1};
const glm::vec4 kSteel{0.42f, 0.45f, 0.5f, 1};

// A shape of `size` centred at `at` (art coordinates: centre origin, y down).
Image& shape(World& world, GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 color,
             UiShape kind = UiShape::Rectangle) {
    Image& image = uiImage(world, parent, name, {ui::Center, ui::Center, at, size}, color, kind);
    // A quarter of the shorter side keeps the rounding in proportion at any scale: a 56 x 18 part
    // gets a radius of 4.5.
    if (kind == UiShape::RoundedRectangle) image.cornerRadius = std::min(size.x, size.y) * 0.25f;
    return image;
}

// Car 0 in profile, facing right, from its measurements: body, cabin, windows, wheels on their
// axles, standing on `ground`.
void paintCar(World& world, GameObject& art, glm::vec4 paint, float ground) {
    const CarLook& look = carLook(0);
    // One scale for both axes keeps the proportions, and the tighter limit wins. A car 4 long and
    // 1.5 high gets min(140, 173.3) = 140 and is drawn 560 x 210.
    const float s = std::min(560.0f / look.size.z, 260.0f / look.size.y);
    const float length = look.size.z * s, height = look.size.y * s, wheel = look.wheelRadius * s;
    // The body takes the lower 62% of the height and the cabin the other 38%. With y pointing
    // down, subtracting from `ground` moves up.
    const float bodyTop = ground - height * 0.62f;
    // The box runs from bodyTop down to 0.6 of a wheel radius above the ground, which leaves the
    // bottom of the wheels showing beneath it.
    shape(world, art, "AdCarBody", {0, (bodyTop + ground - wheel * 0.6f) / 2}, {length, ground - wheel * 0.6f - bodyTop},
          paint, UiShape::RoundedRectangle);
    const glm::vec2 cabin{length * 0.5f, height * 0.38f};
    // The 8 units push the cabin's lower edge into the body, so their rounded corners leave no gap
    // between them.
    shape(world, art, "AdCarCabin", {-length * 0.06f, bodyTop - cabin.y / 2 + 8}, cabin, paint * glm::vec4(0.8f, 0.8f, 0.8f, 1),
          UiShape::RoundedRectangle);
    // The window is 24 units lower than the cabin and set 12 below bodyTop instead of 8, so its
    // bottom edge lands exactly on bodyTop.
    shape(world, art, "AdCarWindow", {-length * 0.06f, bodyTop - cabin.y / 2 + 12}, cabin - glm::vec2(30, 24), kGlass,
          UiShape::RoundedRectangle);
    for (float z : {look.frontAxle, look.rearAxle}) {
        // The centre sits one radius above the ground, so the tyre just touches it. The wheels
        // come after the body in order to cover its lower edge.
        shape(world, art, "AdCarWheel", {z * s, ground - wheel}, glm::vec2(wheel * 2), kInk, UiShape::Circle);
        shape(world, art, "AdCarHub", {z * s, ground - wheel}, glm::vec2(wheel * 0.9f), kSteel, UiShape::Circle);
    }
}

// The robot standing: head, torso with its orange shoulders, the cannon arm raised, two legs.
void paintRobot(World& world, GameObject& art, glm::vec2 at, float scale) {
    // Scales both the offset and the size, so the parts keep their places relative to each other
    // and `at` stays the torso's centre.
    auto part = [&](const char* name, glm::vec2 offset, glm::vec2 size, glm::vec4 color) {
        shape(world, art, name, at + offset * scale, size * scale, color, UiShape::RoundedRectangle);
    };
    part("AdRobotLegL", {-34, 120}, {44, 130}, kSteel);
    part("AdRobotLegR", {34, 120}, {44, 130}, kSteel);
    part("AdRobotTorso", {0, 0}, {150, 140}, kRobotBody);
    part("AdRobotShoulderL", {-92, -50}, {56, 48}, kRobotTrim);
    part("AdRobotShoulderR", {92, -50}, {56, 48}, kRobotTrim);
    part("AdRobotArmL", {-100, 10}, {40, 110}, kRobotBody);
    part("AdRobotCannon", {120, -60}, {140, 40}, kSteel);
    part("AdRobotHead", {0, -105}, {80, 64}, kRobotBody);
    // Must follow the head, which would otherwise hide it.
    part("AdRobotVisor", {0, -108}, {56, 18}, kRobotTrim);
}

// A level of ours: sky, buildings either side of the road running to the horizon, lamp posts,
// an eagle in the sky; everything inside the 700 x 520 frame.
void paintLevel(World& world, GameObject& art, glm::vec4 tint) {
    // The sky spans y -260 to 80 and the ground 80 to 260. That makes 80 the horizon, where the
    // buildings stand and the road ends.
    shape(world, art, "AdLevelSky", {0, -90}, {700, 340}, {0.45f, 0.65f, 0.9f, 1});
    shape(world, art, "AdLevelGround", {0, 170}, {700, 180}, {0.3f, 0.55f, 0.3f, 1});
    const glm::vec4 stone[] = {{0.78f, 0.74f, 0.64f, 1}, {0.52f, 0.48f, 0.6f, 1}, tint};
    const float xs[] = {-300, -190, 190, 300};
    for (int i = 0; i < 4; ++i) {
        // Heights alternate between 120 and 160. Half of that is taken off 80 below, so each
        // building stands on the horizon whatever its height.
        const float h = 120.0f + 40.0f * static_cast<float>(i % 2);
        shape(world, art, "AdLevelBuilding", {xs[i], 80 - h / 2}, {100, h}, stone[i % 3]);
        // Rows start 20 below the roof and stop before y 70, clear of the base. A height of 120
        // gives rows at -20, 14 and 48; 160 gives four, from -60 to 42.
        for (float y = 80 - h + 20; y < 70; y += 34)
            shape(world, art, "AdLevelWindows", {xs[i], y}, {80, 10}, {0.2f, 0.24f, 0.35f, 1});
    }
    shape(world, art, "AdLevelRoad", {0, 170}, {360, 180}, {0.24f, 0.24f, 0.27f, 1}, UiShape::Triangle);
    // The gaps between the marks grow from 50 to 60 towards the viewer, which adds to the sense of
    // depth.
    for (float y : {110.0f, 160.0f, 220.0f}) shape(world, art, "AdLevelLine", {0, y}, {8, 26}, {0.95f, 0.9f, 0.6f, 1});
    for (float x : {-120.0f, 120.0f}) shape(world, art, "AdLevelLamp", {x, 50}, {8, 120}, kInk);
    Image& wingL = shape(world, art, "AdLevelEagleWing", {-30, -170}, {70, 26}, {0.45f, 0.28f, 0.15f, 1}, UiShape::Triangle);
    // The wings use the same triangle turned by opposite angles, so changing one angle means
    // changing the other to keep them mirrored.
    wingL.gameObject().getComponent<RectTransform>()->rotationDeg = -100;
    Image& wingR = shape(world, art, "AdLevelEagleWing", {30, -170}, {70, 26}, {0.45f, 0.28f, 0.15f, 1}, UiShape::Triangle);
    wingR.gameObject().getComponent<RectTransform>()->rotationDeg = 100;
    shape(world, art, "AdLevelEagleHead", {0, -172}, {26, 26}, glm::vec4(1), UiShape::Circle);
}

}  // namespace

void paintHouseAdArt(World& world, GameObject& art, const ads::HouseCreative& creative) {
    // The creative's colour is darkened to 60%; the car's cabin takes 80% of that again, so a
    // channel of 1.0 becomes 0.6 on the body and 0.48 on the cabin.
    const glm::vec4 paint{creative.color * 0.6f, 1};
    switch (creative.art) {
        case ads::HouseCreative::Art::Car:
            shape(world, art, "AdCarRoad", {0, 215}, {700, 90}, {0.24f, 0.24f, 0.27f, 1});
            // The road covers y 170 to 260, so wheels standing at 200 are on it and not at its
            // edge.
            paintCar(world, art, paint, 200);
            break;
        case ads::HouseCreative::Art::Robot:
            shape(world, art, "AdRobotFloor", {0, 215}, {700, 90}, {0.24f, 0.24f, 0.27f, 1});
            // At scale 1.3 the legs end at 10 + 185 * 1.3 = 250.5, inside the floor strip that
            // ends at 260.
            paintRobot(world, art, {-20, 10}, 1.3f);
            break;
        case ads::HouseCreative::Art::Level: paintLevel(world, art, paint); break;
    }
}

// The order matches the buttons of ingameHnadler, which open promoted games 0, 1 and 2. The table
// is static, so the returned reference stays valid for the whole run.
const Promotion& promotion(size_t index) {
    static const Promotion kPromotions[] = {
        {"SHARK\nHUNT", {0.15f, 0.45f, 0.75f, 1}, Promotion::Picture::Shark},
        {"ROBOT\nARENA", {0.85f, 0.45f, 0.12f, 1}, Promotion::Picture::Robot},
        {"JET\nSTRIKE", {0.45f, 0.5f, 0.58f, 1}, Promotion::Picture::Jet},
    };
    // Wraps around, so any index is valid: 4 gives entry 1.
    return kPromotions[index % 3];
}

// These pictures are small, roughly 100 units across, and are not fitted to `area`, so the
// caller's object should have about that much room.
void paintPromotion(World& world, GameObject& area, Promotion::Picture picture) {
    switch (picture) {
        case Promotion::Picture::Shark:
            shape(world, area, "PromoWater", {0, 26}, {96, 36}, {0.1f, 0.3f, 0.55f, 1}, UiShape::RoundedRectangle);
            // Reaches from y -38 to 22 while the water starts at 8, so the two overlap by 14 units
            // and the fin does not float above the surface.
            shape(world, area, "PromoFin", {0, -8}, {56, 60}, {0.82f, 0.86f, 0.9f, 1}, UiShape::Triangle);
            break;
        // Scale 0.3 brings the robot to about 97 units high, from -45.1 to 51.5.
        case Promotion::Picture::Robot: paintRobot(world, area, {0, -4}, 0.3f); break;
        case Promotion::Picture::Jet:
            shape(world, area, "PromoJetWings", {0, 10}, {96, 40}, {0.85f, 0.88f, 0.92f, 1}, UiShape::Triangle);
            shape(world, area, "PromoJetBody", {0, 0}, {22, 90}, {0.85f, 0.88f, 0.92f, 1}, UiShape::RoundedRectangle);
            shape(world, area, "PromoJetCockpit", {0, -22}, {12, 20}, kGlass, UiShape::RoundedRectangle);
            break;
    }
}

}  // namespace rm
