#pragma once
// The first-play guide's canvas in a level: above the HUD, below the settings, with no touch
// targets, so it takes no touches.
namespace rm {

class FirstPlayGuide;
class GameObject;
class World;

/// Builds "GuideCanvas" with the guide on "FirstPlayGuide", its outline "GuideFrame" and its card
/// "GuideCard" holding "GuideText"; it hides under any of the level's `panels`.
FirstPlayGuide& buildFirstPlayGuide(World& world, GameObject* panels);

}  // namespace rm
