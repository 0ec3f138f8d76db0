#pragma once
// The first-play guide's canvas in a level: above the HUD, below the settings, with no touch
// targets, so it takes no touches.
namespace rm {

class FirstPlayGuide;
class World;

/// Builds "GuideCanvas" with the guide on "FirstPlayGuide", its outline "GuideFrame" and its card
/// "GuideCard" holding "GuideText".
FirstPlayGuide& buildFirstPlayGuide(World& world);

}  // namespace rm
