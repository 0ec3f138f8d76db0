#pragma once
// The game's ad settings: unit ids, sizes and screen positions every placement uses. Sizes and
// positions are fixed here; the ids and the application id are build settings, copied in from
// assets/config/build.json by applyBuildSettings() when the game session starts.
#include <string>

#include "engine/ads/ad_types.h"

namespace rm {

class MediationSettings {
public:
    static std::string applicationId;
    static ads::AdPosition bannerPosition;
    static ads::AdSize bannerSize;
    static ads::AdPosition BigbannerPosition;
    static ads::AdSize bigBannerSize;
    static std::string bannerAdUnitId;
    static std::string bigBannerAdUnitId;
    static std::string interOnModeSelection;
    static std::string interOnSelectionAdUnitId;
    static std::string interOnGpEndAdUnitId;
    static std::string rewardedAdUnitId;
    static std::string ExtraBigbannerLeftAdUnitId;
    static std::string ExtraBigbannerRightAdUnitId;
    static ads::AdPosition ExtraBannerPositionLeft;
    static ads::AdPosition ExtraBannerPositionright;
    static ads::AdSize ExtraBigBannerSize;
    static ads::AdSize ExtraBigBannerSizeSmall;
    static ads::AdSize BannerGamePlay;
    /// The player's answer to the consent question; written by the consent screen and the facade.
    static bool userConsent;

    /// Main thread, start-up and tests: every field back to its default (ids empty).
    static void reset();
};

}  // namespace rm
