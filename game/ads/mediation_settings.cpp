/*
 * Holds the shared ad settings as plain public statics that other code reads and writes directly.
 * Sizes and positions have usable values from the start, while the ids stay empty until
 * applyBuildSettings copies them in. The starting values are written twice, here and in reset(),
 * and the two must match.
 */
#include "game/ads/mediation_settings.h"

namespace rm {

using ads::AdPosition;
using ads::AdSize;

std::string MediationSettings::applicationId;
AdPosition MediationSettings::bannerPosition = AdPosition::Top;
AdSize MediationSettings::bannerSize{300, 40};
AdPosition MediationSettings::BigbannerPosition = AdPosition::BottomLeft;
AdSize MediationSettings::bigBannerSize{80, 50};
std::string MediationSettings::bannerAdUnitId;
std::string MediationSettings::bigBannerAdUnitId;
std::string MediationSettings::interOnModeSelection;
std::string MediationSettings::interOnSelectionAdUnitId;
std::string MediationSettings::interOnGpEndAdUnitId;
std::string MediationSettings::rewardedAdUnitId;
std::string MediationSettings::ExtraBigbannerLeftAdUnitId;
std::string MediationSettings::ExtraBigbannerRightAdUnitId;
AdPosition MediationSettings::ExtraBannerPositionLeft = AdPosition::BottomLeft;
AdPosition MediationSettings::ExtraBannerPositionright = AdPosition::BottomRight;
AdSize MediationSettings::ExtraBigBannerSize{250, 250};
AdSize MediationSettings::ExtraBigBannerSizeSmall{300, 40};
AdSize MediationSettings::BannerGamePlay{250, 50};
bool MediationSettings::userConsent = false;

// Also empties the ids and withdraws consent, but leaves the object behind buildSettings() alone;
// applyBuildSettings has to run again to bring the ids back. A default changed above but not here
// would last only until the first reset.
void MediationSettings::reset() {
    applicationId.clear();
    bannerPosition = AdPosition::Top;
    bannerSize = {300, 40};
    BigbannerPosition = AdPosition::BottomLeft;
    bigBannerSize = {80, 50};
    bannerAdUnitId.clear();
    bigBannerAdUnitId.clear();
    interOnModeSelection.clear();
    interOnSelectionAdUnitId.clear();
    interOnGpEndAdUnitId.clear();
    rewardedAdUnitId.clear();
    ExtraBigbannerLeftAdUnitId.clear();
    ExtraBigbannerRightAdUnitId.clear();
    ExtraBannerPositionLeft = AdPosition::BottomLeft;
    ExtraBannerPositionright = AdPosition::BottomRight;
    ExtraBigBannerSize = {250, 250};
    ExtraBigBannerSizeSmall = {300, 40};
    BannerGamePlay = {250, 50};
    userConsent = false;
}

}  // namespace rm
