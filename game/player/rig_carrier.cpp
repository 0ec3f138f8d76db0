/*
 * Copies the pose of the first visible form each frame, but only while the rig is switched off;
 * once shown, it is left alone.
 */
#include "game/player/rig_carrier.h"

namespace rm {

void RigCarrier::lateUpdate() {
    GameObject& carried = rig.get();
    if (carried.activeSelf()) return;
    for (auto& form : forms) {
        GameObject* shown = form.tryGet();
        if (!shown || !shown->activeInHierarchy()) continue;
        carried.transform().setPosition(shown->transform().position());
        carried.transform().setRotation(shown->transform().rotation());
        return;
    }
}

}  // namespace rm
