/*
 * Turns the JSON text of the settings file into a checked BuildSettings value and makes it the one
 * the rest of the game reads. Control runs from installBuildSettings through loading and parsing
 * to applying. A field is checked as it is read, and the first bad one throws BuildSettingsError,
 * so a file is taken whole or not at all. The settings in force live in a single unlocked static
 * object, and the ids and cap rules are copied from it into other classes' statics, so changes
 * have to go through applyBuildSettings to keep them in step.
 */
#include "game/ads/build_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/json_error_place.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/platform/open_url.h"
#include "game/ads/interstitial_cap.h"
#include "game/ads/mediation_settings.h"

namespace rm {

namespace {

using nlohmann::json;

// Built on the first call, so reading before anything is applied gives default values. References
// to the object stay valid across applyBuildSettings and then show the new values, but pointers
// into its strings or into promotedGames may not survive the assignment.
BuildSettings& current() {
    static BuildSettings settings;
    return settings;
}

// Checked access to JSON fields. `key` is what gets looked up in `parent`, while `path` is the
// full dotted name and serves only the error message. It keeps a reference to the file name, so it
// must not outlive that string.
struct Reader {
    const std::string& file;

    // Being noreturn matters to the readers below: after a failed lookup they go on to dereference
    // the iterator, which is reached only when the key was found.
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw BuildSettingsError(file + ": field '" + field + "': " + what);
    }
    // Returns a reference into the parsed tree, so the root must outlive it. A key holding null
    // counts as present and fails as the wrong kind, not as missing.
    const json& object(const json& parent, const std::string& key, const std::string& path) const {
        auto it = parent.find(key);
        if (it == parent.end()) fail(path, "missing");
        if (!it->is_object()) fail(path, "expected an object");
        return *it;
    }
    // The key is required, but an empty string passes; a caller that needs content checks for that
    // itself.
    std::string text(const json& parent, const std::string& key, const std::string& path) const {
        auto it = parent.find(key);
        if (it == parent.end()) fail(path, "missing");
        if (!it->is_string()) fail(path, "expected a string");
        std::string s = it->get<std::string>();
        // The bytes must be read as unsigned: a UTF-8 byte such as 0xC3 would be -61 in a signed
        // char, fall below 0x20 and get accented text refused.
        for (unsigned char c : s)
            if (c < 0x20 || c == 0x7f) fail(path, "contains a control character");
        return s;
    }
    std::string webUrl(const json& parent, const std::string& key, const std::string& path) const {
        std::string s = text(parent, key, path);
        // text() has already refused control characters, so quoting the value cannot break the
        // message over several lines.
        if (!isWebUrl(s)) fail(path, "expected an http or https address, got \"" + s + "\"");
        return s;
    }
    // Only an absent key gives the fallback. A present 0, 1 or null is an error.
    bool flag(const json& parent, const std::string& key, const std::string& path, bool fallback) const {
        auto it = parent.find(key);
        if (it == parent.end()) return fallback;
        if (!it->is_boolean()) fail(path, "expected true or false");
        return it->get<bool>();
    }
    double seconds(const json& parent, const std::string& key, const std::string& path) const {
        auto it = parent.find(key);
        if (it == parent.end()) fail(path, "missing");
        if (!it->is_number()) fail(path, "expected a number");
        double v = it->get<double>();
        // The range excludes 0 and includes 600. Whole numbers are accepted too, so 5 is read as
        // 5.0.
        if (!(v > 0 && v <= 600)) fail(path, "expected seconds in (0, 600]");
        return v;
    }
};

}  // namespace

BuildSettings parseBuildSettings(const std::string& text, const std::string& file) {
    // Declared outside the try block because the object references taken below point into it until
    // the function returns.
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Parser errors are converted because installBuildSettings catches only
        // BuildSettingsError.
        throw BuildSettingsError(file + ": " + jsonErrorField(text) + "not valid JSON: " + e.what());
    }
    // Text such as [1] is valid JSON, so parsing alone does not prove there are fields to look up.
    if (!root.is_object()) throw BuildSettingsError(file + ": expected a JSON object");
    Reader r{file};
    BuildSettings s;
    const json& ads = r.object(root, "ads", "ads");
    s.applicationId = r.text(ads, "applicationId", "ads.applicationId");
    // The only id that may not be empty; the ad unit ids and the test device may be "" but their
    // keys must exist.
    if (s.applicationId.empty()) r.fail("ads.applicationId", "must not be empty");
    s.testDeviceId = r.text(ads, "testDeviceId", "ads.testDeviceId");
    s.bannerAdUnitId = r.text(ads, "bannerAdUnitId", "ads.bannerAdUnitId");
    s.bigBannerAdUnitId = r.text(ads, "bigBannerAdUnitId", "ads.bigBannerAdUnitId");
    s.interOnModeSelection = r.text(ads, "interOnModeSelection", "ads.interOnModeSelection");
    s.interOnSelectionAdUnitId =
        r.text(ads, "interOnSelectionAdUnitId", "ads.interOnSelectionAdUnitId");
    s.interOnGpEndAdUnitId = r.text(ads, "interOnGpEndAdUnitId", "ads.interOnGpEndAdUnitId");
    s.rewardedAdUnitId = r.text(ads, "rewardedAdUnitId", "ads.rewardedAdUnitId");
    s.ExtraBigbannerLeftAdUnitId =
        r.text(ads, "ExtraBigbannerLeftAdUnitId", "ads.ExtraBigbannerLeftAdUnitId");
    s.ExtraBigbannerRightAdUnitId =
        r.text(ads, "ExtraBigbannerRightAdUnitId", "ads.ExtraBigbannerRightAdUnitId");
    s.gamePlayBannerAdUnitId = r.text(ads, "gamePlayBannerAdUnitId", "ads.gamePlayBannerAdUnitId");

    const json& web = r.object(root, "web", "web");
    s.developerPage = r.webUrl(web, "developerPage", "web.developerPage");
    s.privacyPolicy = r.webUrl(web, "privacyPolicy", "web.privacyPolicy");
    s.gameStorePage = r.webUrl(web, "gameStorePage", "web.gameStorePage");
    s.feedbackPage = r.webUrl(web, "feedbackPage", "web.feedbackPage");
    auto games = web.find("promotedGames");
    if (games == web.end()) r.fail("web.promotedGames", "missing");
    // Three because the in-game buttons open entries 0, 1 and 2.
    if (!games->is_array() || games->size() != 3)
        r.fail("web.promotedGames", "expected an array of three addresses");
    for (size_t i = 0; i < 3; ++i) {
        // webUrl looks a value up by key, so each array element is wrapped as {"v": element}. The
        // path still carries the index, and a bad last entry is reported as web.promotedGames[2].
        json holder = {{"v", (*games)[i]}};
        s.promotedGames.push_back(
            r.webUrl(holder, "v", "web.promotedGames[" + std::to_string(i) + "]"));
    }

    const json& remote = r.object(root, "remoteConfig", "remoteConfig");
    s.remoteConfigUrl = r.text(remote, "url", "remoteConfig.url");
    // Empty is tested first because it is a legal value here, unlike the addresses under "web".
    if (!s.remoteConfigUrl.empty() && !isWebUrl(s.remoteConfigUrl))
        r.fail("remoteConfig.url", "expected empty or an http or https address");
    s.connectTimeoutSeconds =
        r.seconds(remote, "connectTimeoutSeconds", "remoteConfig.connectTimeoutSeconds");
    s.totalTimeoutSeconds =
        r.seconds(remote, "totalTimeoutSeconds", "remoteConfig.totalTimeoutSeconds");

    // The whole object and each field in it are optional; whatever is left out keeps the default
    // already in `s`. A present null is still refused.
    if (auto cap = root.find("interstitialCap"); cap != root.end()) {
        if (!cap->is_object()) r.fail("interstitialCap", "expected an object");
        InterstitialCapRules& c = s.interstitialCap;
        if (auto it = cap->find("minSecondsBetween"); it != cap->end()) {
            // The type test must come first: get<double>() on a string throws a JSON exception,
            // which installBuildSettings does not catch.
            if (!it->is_number() || !validCapSeconds(it->get<double>()))
                r.fail("interstitialCap.minSecondsBetween",
                       "expected seconds in [0, " + std::to_string(static_cast<int>(kMaxCapSeconds)) + "]");
            c.minSecondsBetween = it->get<double>();
        }
        c.noneBeforeFirstWin = r.flag(*cap, "noneBeforeFirstWin", "interstitialCap.noneBeforeFirstWin",
                                      c.noneBeforeFirstWin);
        c.noneInFirstLevelOfRun = r.flag(*cap, "noneInFirstLevelOfRun", "interstitialCap.noneInFirstLevelOfRun",
                                         c.noneInFirstLevelOfRun);
    }
    return s;
}

// Read failures become BuildSettingsError here; parse errors already carry the path and pass
// through unchanged.
BuildSettings loadBuildSettings(const std::string& path) {
    try {
        return parseBuildSettings(readRegularFile(path, kMaxSettingsFileBytes), path);
    } catch (const FileReadError& e) {
        throw BuildSettingsError(path + ": cannot be read: " + e.what());
    }
}

const BuildSettings& buildSettings() { return current(); }

// The statics receive copies, so a new ad id that is read through MediationSettings needs its own
// line here. Fields not copied, such as gamePlayBannerAdUnitId and the web addresses, are reached
// through buildSettings().
void applyBuildSettings(const BuildSettings& s) {
    current() = s;
    MediationSettings::applicationId = s.applicationId;
    MediationSettings::bannerAdUnitId = s.bannerAdUnitId;
    MediationSettings::bigBannerAdUnitId = s.bigBannerAdUnitId;
    MediationSettings::interOnModeSelection = s.interOnModeSelection;
    MediationSettings::interOnSelectionAdUnitId = s.interOnSelectionAdUnitId;
    MediationSettings::interOnGpEndAdUnitId = s.interOnGpEndAdUnitId;
    MediationSettings::rewardedAdUnitId = s.rewardedAdUnitId;
    MediationSettings::ExtraBigbannerLeftAdUnitId = s.ExtraBigbannerLeftAdUnitId;
    MediationSettings::ExtraBigbannerRightAdUnitId = s.ExtraBigbannerRightAdUnitId;
    // Replaces the rules as a whole, so fields the file omits return to their defaults instead of
    // keeping earlier values.
    InterstitialCap::rules = s.interstitialCap;
}

bool installBuildSettings() {
    try {
        // Loading finishes before applying starts, so a bad file never leaves the settings half
        // replaced.
        applyBuildSettings(loadBuildSettings(assetPath("config/build.json")));
        return true;
    } catch (const BuildSettingsError& e) {
        logError(std::string("build settings: ") + e.what() + "; ads and web links are off");
        // Also clears anything applied earlier: the ids become empty and promotedGames has no
        // entries, which openPromotedGame checks for.
        applyBuildSettings(BuildSettings{});
        return false;
    }
}

}  // namespace rm
