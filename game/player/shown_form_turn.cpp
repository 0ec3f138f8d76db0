#include "game/player/shown_form_turn.h"

#include "engine/core/engine.h"
#include "engine/math/space.h"
#include "game/level/game_play_ui_controller.h"

namespace rm {

void ShownFormTurn::update() {
    const bool robotNamed = GamePlayUIController::check == 1;
    GameObject& named = robotNamed ? robot.get() : car.get();
    GameObject& other = robotNamed ? car.get() : robot.get();
    if (named.activeInHierarchy() || !other.activeInHierarchy()) return;
    // Per frame, as the named form's turn: the strip's turn does not follow the frame time.
    other.transform().rotateAxis(kWorldUp, engine().input().axis("horizontalTouch") * 0.1f, Space::Self);
}

}  // namespace rm
