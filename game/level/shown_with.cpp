/*
 * Copies the leader's visibility to the follower, calling setActive only on a change.
 */
#include "game/level/shown_with.h"

namespace rm {

void ShownWith::update() {
    const bool shown = leader->activeInHierarchy();
    if (follower->activeSelf() != shown) follower->setActive(shown);
}

}  // namespace rm
