/*
 * Turns the JSON text of the house ad settings into a HouseAdConfig, or throws an AdConfigError
 * naming the source and, where known, the field. The config starts from its defaults and Reader
 * overwrites just the fields that are present, so an empty object gives the default behaviour.
 * Loading from disk is a bounded file read followed by the same parse. Unknown keys are not looked
 * at, so a misspelt one leaves its default in place without an error.
 */
#include "engine/ads/house_ad_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_error_place.h"
#include "engine/core/regular_file.h"
#include "engine/platform/open_url.h"

namespace rm::ads {

namespace {

using nlohmann::json;

struct Reader {
    const std::string& file;

    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw AdConfigError(file + ": field '" + field + "': " + what);
    }
    // An absent key leaves `out` as the caller set it, which is how defaults survive. Both bounds
    // are inclusive, and the negated test also rejects a NaN, which fails every comparison. `path`
    // is used for messages alone; `key` does the lookup.
    void number(const json& j, const std::string& key, const std::string& path, double lo, double hi,
                double& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number()) fail(path, "expected a number");
        double v = it->get<double>();
        if (!(v >= lo && v <= hi))
            fail(path, "out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
        out = v;
    }
    void text(const json& j, const std::string& key, const std::string& path, std::string& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_string()) fail(path, "expected a string");
        out = it->get<std::string>();
    }
    HouseCreative creative(const json& j, const std::string& path) const {
        if (!j.is_object()) fail(path, "expected an object");
        HouseCreative c;
        std::string art = "car";
        text(j, "art", path + ".art", art);
        if (art == "car")
            c.art = HouseCreative::Art::Car;
        else if (art == "robot")
            c.art = HouseCreative::Art::Robot;
        else if (art == "level")
            c.art = HouseCreative::Art::Level;
        else
            fail(path + ".art", "expected \"car\", \"robot\" or \"level\"");
        text(j, "caption", path + ".caption", c.caption);
        text(j, "callToAction", path + ".callToAction", c.callToAction);
        text(j, "url", path + ".url", c.url);
        // An empty address means the call to action opens nothing, so it skips the scheme check.
        if (!c.url.empty() && !isWebUrl(c.url)) fail(path + ".url", "expected an http or https address");
        if (auto it = j.find("color"); it != j.end()) {
            if (!it->is_array() || it->size() != 3) fail(path + ".color", "expected [r, g, b]");
            for (int i = 0; i < 3; ++i) {
                double v = 0;
                // Wrapping the element in a one-key object lets number() do the type and range
                // checks. With [0.2, 1.5, 0] the second component fails under the path of the
                // whole colour, without its index.
                number(json{{"v", (*it)[static_cast<size_t>(i)]}}, "v", path + ".color", 0, 1, v);
                c.color[i] = static_cast<float>(v);
            }
        }
        return c;
    }
};

}  // namespace

HouseAdConfig parseHouseAdConfig(const std::string& text, const std::string& file) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        throw AdConfigError(file + ": " + jsonErrorField(text) + "not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw AdConfigError(file + ": expected a JSON object");
    Reader r{file};
    HouseAdConfig c;
    r.number(j, "loadLatencySeconds", "loadLatencySeconds", 0, 60, c.loadLatencySeconds);
    r.number(j, "fillRate", "fillRate", 0, 1, c.fillRate);
    r.number(j, "fullScreenSeconds", "fullScreenSeconds", 0, 600, c.fullScreenSeconds);
    r.number(j, "autoCloseSeconds", "autoCloseSeconds", 0, 600, c.autoCloseSeconds);
    r.number(j, "rewardAmount", "rewardAmount", 0, 1e9, c.rewardAmount);
    double seed = 0;
    r.number(j, "seed", "seed", 0, 4294967295.0, seed);
    // The upper bound, 2^32 - 1, keeps this cast in range for a 32-bit unsigned. A fraction is
    // dropped, so 7.9 seeds as 7.
    c.seed = static_cast<unsigned>(seed);
    r.text(j, "failureMessage", "failureMessage", c.failureMessage);
    r.text(j, "rewardType", "rewardType", c.rewardType);
    if (auto it = j.find("creatives"); it != j.end()) {
        if (!it->is_array() || it->empty()) r.fail("creatives", "expected a non-empty array");
        // The config starts with one default creative; without this it would be shown ahead of the
        // listed ones.
        c.creatives.clear();
        for (size_t i = 0; i < it->size(); ++i)
            c.creatives.push_back(r.creative((*it)[i], "creatives[" + std::to_string(i) + "]"));
    }
    return c;
}

HouseAdConfig loadHouseAdConfig(const std::string& path) {
    try {
        return parseHouseAdConfig(readRegularFile(path, kMaxSettingsFileBytes), path);
    } catch (const FileReadError& e) {
        throw AdConfigError(path + ": cannot be read: " + e.what());
    }
}

}  // namespace rm::ads
