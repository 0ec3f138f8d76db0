#pragma once
// Build settings: everything that belongs to the publisher's accounts and web presence (ad unit
// ids, the ad network's application id, the test device, web addresses, the remote configuration
// address) lives in assets/config/build.json, never in code. Loaded and validated at start-up.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ads/interstitial_cap.h"

namespace rm {

/// A build.json that is missing, not JSON, or has a field of the wrong kind; the message names
/// the file and the field.
class BuildSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BuildSettings {
    std::string applicationId;
    std::string testDeviceId;
    std::string bannerAdUnitId;
    std::string bigBannerAdUnitId;
    std::string interOnModeSelection;
    std::string interOnSelectionAdUnitId;
    std::string interOnGpEndAdUnitId;
    std::string rewardedAdUnitId;
    std::string ExtraBigbannerLeftAdUnitId;
    std::string ExtraBigbannerRightAdUnitId;
    std::string gamePlayBannerAdUnitId;
    std::string developerPage;
    std::string privacyPolicy;
    std::string gameStorePage;
    std::string feedbackPage;
    std::vector<std::string> promotedGames;  ///< exactly three store pages
    std::string remoteConfigUrl;             ///< empty: the shipped defaults as a file:// URL
    double connectTimeoutSeconds = 5;
    double totalTimeoutSeconds = 10;
    InterstitialCapRules interstitialCap;    ///< optional "interstitialCap" object; defaults
};

/// Any thread: parses and validates build settings text; `file` names the source in errors.
BuildSettings parseBuildSettings(const std::string& text, const std::string& file);
/// Main thread, start-up: reads and validates a build.json file; throws BuildSettingsError.
BuildSettings loadBuildSettings(const std::string& path);
/// Main thread: the settings in force (empty until applyBuildSettings).
const BuildSettings& buildSettings();
/// Main thread, start-up and tests: puts `settings` in force, copies the ad ids into
/// MediationSettings and the cap into InterstitialCap.
void applyBuildSettings(const BuildSettings& settings);
/// Main thread, start-up: loads assets/config/build.json and applies it. On a bad file logs one
/// error line naming the file and field, applies empty settings (no ads) and returns false.
bool installBuildSettings();

}  // namespace rm
