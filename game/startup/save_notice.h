#pragma once
// The notice a player sees while progress cannot be saved ("Progress could not be saved: the disk
// is full"). It lives on a canvas kept across scene loads, above every scene's own HUD, and shows
// only while the settings store reports a failed write.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Engine;
class TextLabel;

class SaveNotice : public Component {
public:
    void update() override;
    /// The backing shown only while a write is failing (it takes no touches).
    Ref<GameObject> noticePanel{"noticePanel"};
    /// The label inside it that carries the notice.
    Ref<TextLabel> noticeText{"noticeText"};
};

/// Builds the kept "SaveNotice" canvas with its "noticePanel" and "noticeText" into the engine's world.
void installSaveNotice(Engine& engine);

}  // namespace rm
