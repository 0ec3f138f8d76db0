#pragma once
// What the house network draws: banners and full-screen ads that look like ads (an "Ad" badge, one
// of our cars or levels, a caption and a call to action), built from engine widgets on the
// network's own canvas above every game canvas.
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/ads/house_ad_config.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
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

/// Main thread: draws a creative's picture under `art` (a 700 x 520 rect, centred), from the app's
/// own models; the network knows nothing of them.
using ArtPainter = std::function<void(World& world, GameObject& art, const HouseCreative& creative)>;

/// Real seconds a full-screen ad's call to action waits before it takes taps, so a finger
/// meant for the panel beneath as the ad opens does not land in the store.
inline constexpr double kCallToActionDelaySeconds = 1.0;

/// The parts of a full-screen ad that change while it runs.
struct FullScreenView {
    Ref<GameObject> root{"HouseFullScreen"};
    Ref<TextLabel> status{"HouseAdStatus"};   ///< countdown, or the reward's progress
    Ref<GameObject> close{"HouseAdClose"};
    Ref<GameObject> confirm{"HouseAdConfirm"};
    Ref<Button> callToAction{"HouseAdCallToAction"};  ///< empty when the creative has no page
};

/// Where the call to action sits, as an offset from the screen's centre in reference pixels:
/// the first of the card's free spots that keeps clear of `buttonsBeneath` (rects in reference
/// pixels relative to the screen's centre), else the first spot.
glm::vec2 callToActionSpot(const std::vector<Rect>& buttonsBeneath);

/// Main thread: a full-screen ad under `canvas` that takes every touch, its picture by `painter`
/// (none: the card's colour alone); its close control and the confirmation start hidden, its
/// call to action takes no taps and stays off the buttons of the panel beneath (`buttonsBeneath`,
/// as for callToActionSpot).
FullScreenView buildFullScreenView(World& world, GameObject& canvas, const std::string& unit,
                                   const HouseCreative& creative, bool rewarded, FullScreenActions actions,
                                   const std::vector<Rect>& buttonsBeneath, const ArtPainter& painter);
/// Main thread: a banner view for `unit` under `canvas`, placed later by placeBanner.
GameObject& buildBannerView(World& world, GameObject& canvas, const std::string& unit, AdSize size,
                            const HouseCreative& creative);
/// Main thread: puts a banner at its screen position, pushed `offset` reference units inwards
/// (away from its edge) so banners sharing a position stack instead of overlapping.
void placeBanner(GameObject& view, AdPosition position, AdSize size, float offset);

/// Smallest font, reference pixels, a banner's call to action may use and still be read.
inline constexpr float kMinBannerFont = 18.0f;

/// Main thread: lays a banner's badge and text out for `extent` (reference pixels), each text at
/// the size that fits; false when the call to action cannot be read at that extent.
bool layoutBanner(GameObject& view, glm::vec2 extent);

/// Main thread: moves a banner into `slot` (a layout rectangle), centred and scaled down to fit
/// with its content laid out afresh; false when the fitted banner is too small to be read (the
/// caller then leaves it hidden).
bool fitBannerInSlot(GameObject& view, GameObject& slot, AdSize size);

}  // namespace rm::ads
