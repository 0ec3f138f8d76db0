/*
 * Copies remote parameters into the game's own state: the ad switch into a settings key, the other
 * three into the shared interstitial rules. Each parameter is checked separately, so one refused
 * value does not stop the rest from being applied. An absent parameter comes back as null and
 * leaves its target alone without a warning.
 */
#include "game/startup/remote_values.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/remote/remote_config_client.h"
#include "game/ads/interstitial_cap.h"
#include "game/level/progress_keys.h"

namespace rm {

namespace {

// The server's value as a log line may hold it: JSON, where control and non-ASCII characters
// are written as escapes, cut at 40 characters.
std::string shown(const nlohmann::json& v) {
    // The replace handler substitutes invalid UTF-8, where the library's default handler would
    // throw.
    std::string s = v.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    // The dump is pure ASCII, so the cut cannot split a multi-byte character.
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

void refuse(const std::string& key, const nlohmann::json& v, const std::string& expected,
            const std::string& kept) {
    logWarning("remote config: \"" + key + "\" must be " + expected + ", got " + shown(v) + "; keeping " + kept);
}

const char* text(bool b) { return b ? "true" : "false"; }

// An absent key changes nothing; a wrong-typed one is refused.
void tuneFlag(const remote::RemoteConfigClient& client, const std::string& key, bool& rule) {
    const nlohmann::json* v = client.value(key);
    if (!v) return;
    if (!v->is_boolean()) return refuse(key, *v, "true or false", std::string(key) + " " + text(rule));
    rule = v->get<bool>();
}

}  // namespace

void applyRemoteValues(Engine& engine, const remote::RemoteConfigClient& client) {
    if (const nlohmann::json* show = client.value("ShowAdsAndroid")) {
        // Only a JSON boolean counts: the number 1 or the string "true" is refused and the stored
        // key is kept.
        if (show->is_boolean())
            setKey(engine, keys::RemoteConfigCheck, show->get<bool>() ? 1 : 0);
        else
            refuse("ShowAdsAndroid", *show, "true or false",
                   "RemoteConfigCheck " + std::to_string(getKey(engine, keys::RemoteConfigCheck)));
    }

    // A reference to the shared rules, so the assignments below change them in place.
    InterstitialCapRules& cap = InterstitialCap::rules;
    if (const nlohmann::json* v = client.value("InterstitialCapSeconds")) {
        // The type test must come first, since get<double>() throws on a value such as a string.
        if (v->is_number() && validCapSeconds(v->get<double>()))
            cap.minSecondsBetween = v->get<double>();
        else
            refuse("InterstitialCapSeconds", *v,
                   "seconds in [0, " + std::to_string(static_cast<int>(kMaxCapSeconds)) + "]",
                   std::to_string(static_cast<int>(cap.minSecondsBetween)) + " s");
    }
    tuneFlag(client, "InterstitialNoneBeforeFirstWin", cap.noneBeforeFirstWin);
    tuneFlag(client, "InterstitialNoneInFirstLevel", cap.noneInFirstLevelOfRun);
}

}  // namespace rm
