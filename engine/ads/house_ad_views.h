#pragma once
// What the house network draws: banners and full-screen ads that look like ads (an "Ad" badge, one
// of our cars or levels, a caption and a call to action), built from engine widgets on the
// network's own canvas above every game canvas.
#include <functional>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ads/house_ad_config.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text_label.h"

namespace rm {
class World;
}

namespace rm::ads {

/// Ad size units are roughly points on a phone; the canvas reference is 1080 high.
inline constexpr float kUnitsToReference = 2.0f;

/// What the player can do on a full-screen ad; each runs on the main thread from a tap.
struct FullScreenActions {
    std::function<void()> close;         ///< the close control ("HouseAdClose")
    std::function<void()> confirmClose;  ///< "HouseAdConfirmClose": give up the reward
    std::function<void()> keepWatching;  ///< "HouseAdKeepWatching"
};

/// The parts of a full-screen ad that change while it runs.
struct FullScreenView {
    Ref<GameObject> root{"HouseFullScreen"};
    Ref<TextLabel> status{"HouseAdStatus"};   ///< countdown, or the reward's progress
    Ref<GameObject> close{"HouseAdClose"};
    Ref<GameObject> confirm{"HouseAdConfirm"};
};

/// Main thread: a full-screen ad under `canvas` that takes every touch; its close control and
/// the confirmation start hidden.
FullScreenView buildFullScreenView(World& world, GameObject& canvas, const std::string& unit,
                                   const HouseCreative& creative, bool rewarded,
                                   FullScreenActions actions);
/// Main thread: a banner view for `unit` under `canvas`, placed later by placeBanner.
GameObject& buildBannerView(World& world, GameObject& canvas, const std::string& unit, AdSize size,
                            const HouseCreative& creative);
/// Main thread: puts a banner at its screen position, pushed `offset` reference units inwards
/// (away from its edge) so banners sharing a position stack instead of overlapping.
void placeBanner(GameObject& view, AdPosition position, AdSize size, float offset);

/// Main thread: moves a banner into `slot` (a layout rectangle), centred and scaled down to fit.
void fitBannerInSlot(GameObject& view, GameObject& slot, AdSize size);

}  // namespace rm::ads
