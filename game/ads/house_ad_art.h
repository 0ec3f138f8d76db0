#pragma once
// The pictures of our house ads and of the pause panel's promotions, drawn in HUD shapes from the
// game's own models: a car's side from its measurements (car 0, the coupe), the robot's parts,
// a level's road and buildings; and one picture for each promoted game.
#include <string>

#include "engine/ads/house_ad_config.h"

namespace rm {

class GameObject;
class World;

/// Draws `creative`'s picture under `art` (a 700 x 520 rect, centred), every shape inside it.
void paintHouseAdArt(World& world, GameObject& art, const ads::HouseCreative& creative);

/// One promoted game: its button's caption, colour and picture.
struct Promotion {
    enum class Picture { Shark, Robot, Jet };
    std::string caption;
    glm::vec4 color;
    Picture picture;
};
/// The promotion for promoted game `index` (0: shark, 1: robot, 2: jet; cycling past them).
const Promotion& promotion(size_t index);
/// Draws a promotion's picture under `area` (a square, centred), every shape inside it.
void paintPromotion(World& world, GameObject& area, Promotion::Picture picture);

}  // namespace rm
