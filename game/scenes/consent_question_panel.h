#pragma once
// A reusable panel that asks the ad-consent question again: its own canvas (so it sits above
// whatever opened it and takes every touch), a card with the question and Yes / No.
#include <string>

namespace rm {

class GameObject;
class World;

/// Builds the hidden panel "ConsentQuestion" on a canvas of `sortOrder`; show it to ask. Its
/// buttons are "OnConsentYes" and "OnConsentNo".
GameObject& buildConsentQuestionPanel(World& world, int sortOrder);

}  // namespace rm
