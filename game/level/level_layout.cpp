/*
 * Turns a level's JSON file into a checked LevelLayout, or throws LevelFileError at the first
 * fault, so a caller never gets a half-filled layout. loadLevelLayout picks and reads the file,
 * parseLevelLayout checks its fields, and checkKillTotal then compares the enemies with the kills
 * needed. Fields are read through Reader, a cursor that carries its own path for error messages,
 * and positions through Bounds, which is built from the level's size, so the size has to be read
 * before any position.
 */
#include "game/level/level_layout.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/assets.h"
#include "engine/core/regular_file.h"
#include "game/level/game_play_controller.h"
#include "engine/core/json_error_place.h"

namespace rm {

namespace {

using nlohmann::json;

// Walks the document keeping the path of the field being read, so every error names it.
class Reader {
public:
    Reader(const json& node, std::string file, std::string path)
        : node_(node), file_(std::move(file)), path_(std::move(path)) {}

    // Builds messages such as "level03.json: eagles[2].speed: must be a number"; the root has an
    // empty path and is called "document".
    [[noreturn]] void fail(const std::string& what) const {
        throw LevelFileError(file_ + ": " + (path_.empty() ? "document" : path_) + ": " + what);
    }
    Reader at(const std::string& key) const {
        if (!node_.is_object()) fail("must be an object");
        auto it = node_.find(key);
        // A missing key has no node to read, so a Reader on the parent with the joined path serves
        // only to make the error name that key.
        if (it == node_.end()) Reader(node_, file_, join(key)).fail("is missing");
        return Reader(*it, file_, join(key));
    }
    // A key holding null counts as present, so it reaches its reader and fails there instead of
    // taking the default.
    bool has(const std::string& key) const { return node_.is_object() && node_.contains(key); }
    /// Fails at the first key of this object that is not among `known`: a misspelt field must not
    /// silently fall back to its default.
    void only(std::initializer_list<const char*> known) const {
        if (!node_.is_object()) fail("must be an object");
        for (auto it = node_.begin(); it != node_.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (found) continue;
            std::string list;
            for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
            Reader(node_, file_, join(it.key())).fail("is not a known field (known here: " + list + ")");
        }
    }
    // Callers go through arraySize() first, which proves that the node is an array and bounds i;
    // otherwise the JSON library's own exception would come out here without the field's path.
    Reader at(size_t i) const { return Reader(node_.at(i), file_, path_ + "[" + std::to_string(i) + "]"); }
    size_t arraySize() const {
        if (!node_.is_array()) fail("must be an array");
        return node_.size();
    }
    /// arraySize(), failing past `limit` entries.
    size_t arraySize(size_t limit) const {
        size_t n = arraySize();
        if (n > limit) fail("holds " + std::to_string(n) + " entries, at most " + std::to_string(limit) + " are allowed");
        return n;
    }
    // The range is tested on the double before narrowing, so a value too large for a float is
    // refused rather than converted. Both limits are themselves allowed, and integers pass as
    // numbers.
    float number(float min, float max) const {
        if (!node_.is_number()) fail("must be a number");
        double v = node_.get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            std::ostringstream range;
            range << "must be between " << min << " and " << max;
            fail(range.str());
        }
        return static_cast<float>(v);
    }
    std::string text(size_t maxLength = 64) const {
        if (!node_.is_string()) fail("must be a string");
        const std::string& t = node_.get_ref<const std::string&>();
        if (t.size() > maxLength) fail("is longer than " + std::to_string(maxLength) + " characters");
        return t;
    }
    // The length must match exactly: with N = 2, [1, 2, 3] is refused. Each component is read
    // through its own index, so a bad one is reported as, say, size[1].
    template <int N>
    glm::vec<N, float> vec(float min, float max) const {
        if (arraySize() != N) fail("must hold " + std::to_string(N) + " numbers");
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) v[i] = at(static_cast<size_t>(i)).number(min, max);
        return v;
    }

private:
    // Top-level keys stand alone ("size"), nested ones get a dot: "start" and "yaw" give
    // "start.yaw".
    std::string join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    // Held by reference, so a Reader must not outlive the parsed document; the file name and path
    // are its own copies.
    const json& node_;
    std::string file_;
    std::string path_;
};

constexpr float kWorld = 2000;  // no level reaches past this from the origin
// Heights a position may have: below the floor a thing has fallen out of the world (the kill
// zone lies under it), and nothing flies above the ceiling.
constexpr float kFloorY = -10;
constexpr float kCeilingY = 200;

// The level's ground, centred on the origin: every position must lie on it.
struct Bounds {
    // Half the width along x and half the depth along z. A level of 200 by 100 gives (100, 50), so
    // x may run from -100 to 100 and z from -50 to 50, edges included.
    glm::vec2 half;
    // Reads a ground position, whose second component is z although glm calls it y; that is why
    // p.y is compared with half.y here, while point() compares p.z.
    glm::vec2 place(const Reader& r) const {
        glm::vec2 p = r.vec<2>(-kWorld, kWorld);
        if (std::abs(p.x) > half.x || std::abs(p.y) > half.y) r.fail("lies outside the level's size");
        return p;
    }
    glm::vec3 point(const Reader& r) const {
        glm::vec3 p = r.vec<3>(-kWorld, kWorld);
        if (std::abs(p.x) > half.x || std::abs(p.z) > half.y) r.fail("lies outside the level's size");
        if (p.y < kFloorY || p.y > kCeilingY) {
            std::ostringstream range;
            range << "lies outside the world's height (y between " << kFloorY << " and " << kCeilingY << ")";
            r.fail(range.str());
        }
        return p;
    }
};

constexpr size_t kMaxFileBytes = 256 * 1024;
constexpr size_t kMaxWaypoints = 64;

// A missing key gives an empty list, which makes every list in a level optional. The limit sits in
// the loop condition, so an overlong array fails before its first entry is read.
template <class T, class F>
std::vector<T> list(const Reader& root, const char* key, size_t limit, F&& readOne) {
    std::vector<T> out;
    if (!root.has(key)) return out;
    Reader arr = root.at(key);
    for (size_t i = 0; i < arr.arraySize(limit); ++i) out.push_back(readOne(arr.at(i)));
    return out;
}

// Only the centre has to lie on the level's ground; the area's extent may reach past the edge.
LevelLayout::Area readArea(const Reader& r, const Bounds& bounds) {
    r.only({"center", "size"});
    return {bounds.place(r.at("center")), r.at("size").vec<2>(0.1f, kWorld)};
}

// The lower limit of 0.1 on each side keeps out flat and negative blocks. Yaw and colour keep the
// struct's defaults, 0 and grey 0.6, when left out.
LevelLayout::Block readBlock(const Reader& r, const Bounds& bounds) {
    r.only({"center", "size", "yaw", "color"});
    LevelLayout::Block b;
    b.center = bounds.place(r.at("center"));
    b.size = r.at("size").vec<3>(0.1f, kWorld);
    if (r.has("yaw")) b.yaw = r.at("yaw").number(-360, 360);
    if (r.has("color")) b.color = r.at("color").vec<3>(0, 1);
    return b;
}

LevelLayout::Prop readProp(const Reader& r, const Bounds& bounds) {
    r.only({"position", "yaw"});
    LevelLayout::Prop p;
    p.position = bounds.place(r.at("position"));
    if (r.has("yaw")) p.yaw = r.at("yaw").number(-360, 360);
    return p;
}

// A path holds 2 to 64 waypoints, each checked for height as well as ground position. Speed is
// required, though 0 is accepted; the tag may be left out.
LevelLayout::Patrol readPatrol(const Reader& r, const Bounds& bounds) {
    r.only({"path", "speed", "tag"});
    LevelLayout::Patrol p;
    Reader path = r.at("path");
    if (path.arraySize(kMaxWaypoints) < 2) path.fail("needs at least two waypoints");
    for (size_t i = 0; i < path.arraySize(); ++i) p.path.push_back(bounds.point(path.at(i)));
    p.speed = r.at("speed").number(0, 200);
    if (r.has("tag")) p.tag = r.at("tag").text();
    return p;
}

}  // namespace

LevelLayout parseLevelLayout(const std::string& jsonText, const std::string& file) {
    // Tested before parsing, so the JSON parser never works through an oversized text; exactly
    // 262144 bytes still pass.
    if (jsonText.size() > kMaxFileBytes)
        throw LevelFileError(file + ": document: is longer than " + std::to_string(kMaxFileBytes) + " bytes");
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        // Numbers past the range of a double (1e999) fail here too, before any field is read.
        throw LevelFileError(file + ": " + jsonErrorPlace(jsonText) + ": not valid JSON: " + e.what());
    }
    Reader root(doc, file, "");
    // This also rejects a document that is valid JSON but not an object, such as a bare array,
    // before any field is looked up.
    root.only({"size", "lighting", "groundColor", "start", "roads", "grass", "water", "buildings", "ramps", "lights",
               "traffic", "diggers", "eagles", "sharks", "monsters"});
    LevelLayout l;
    l.file = file;
    l.size = root.at("size").vec<2>(20, kWorld);
    std::string lighting = root.at("lighting").text();
    // The field is looked up again only so that the error carries the path "lighting".
    if (lighting != "day" && lighting != "dusk") root.at("lighting").fail("must be \"day\" or \"dusk\"");
    l.dusk = lighting == "dusk";
    if (root.has("groundColor")) l.groundColor = root.at("groundColor").vec<3>(0, 1);
    const Bounds bounds{l.size * 0.5f};
    Reader start = root.at("start");
    start.only({"position", "yaw"});
    l.startPosition = bounds.point(start.at("position"));
    if (start.has("yaw")) l.startYaw = start.at("yaw").number(-360, 360);
    // Both ends must lie on the level's ground; a road without a width keeps the default of 8.
    l.roads = list<LevelLayout::Road>(root, "roads", 64, [&](const Reader& r) {
        r.only({"from", "to", "width"});
        LevelLayout::Road road{bounds.place(r.at("from")), bounds.place(r.at("to"))};
        if (r.has("width")) road.width = r.at("width").number(1, 100);
        return road;
    });
    // Adapts a two-argument reader to list(), which passes a Reader alone. `read` is copied into
    // the inner lambda because the outer parameter is gone once `with` returns; bounds can be
    // taken by reference, as it lasts until the end of the parse.
    auto with = [&](auto read) { return [&, read](const Reader& r) { return read(r, bounds); }; };
    // Limits well above the busiest shipped level: enough room for new levels, none for a file
    // that would take minutes and gigabytes to build.
    l.grass = list<LevelLayout::Area>(root, "grass", 64, with(readArea));
    l.water = list<LevelLayout::Area>(root, "water", 16, with(readArea));
    l.buildings = list<LevelLayout::Block>(root, "buildings", 256, with(readBlock));
    l.ramps = list<LevelLayout::Block>(root, "ramps", 32, with(readBlock));
    l.lights = list<glm::vec2>(root, "lights", 256, [&](const Reader& r) { return bounds.place(r); });
    l.traffic = list<LevelLayout::Prop>(root, "traffic", 64, with(readProp));
    l.diggers = list<LevelLayout::Prop>(root, "diggers", 32, with(readProp));
    l.eagles = list<LevelLayout::Patrol>(root, "eagles", 32, with(readPatrol));
    l.sharks = list<LevelLayout::Patrol>(root, "sharks", 16, with(readPatrol));
    l.monsters = list<LevelLayout::Patrol>(root, "monsters", 8, with(readPatrol));
    return l;
}

// Two eagles and one shark satisfy a total of 3 but not 4; surplus enemies are fine. killTotal
// must not be negative, since the cast to size_t would make it huge and every layout would be
// refused.
void checkKillTotal(const LevelLayout& layout, int killTotal) {
    size_t enemies = layout.eagles.size() + layout.sharks.size() + layout.monsters.size();
    if (enemies < static_cast<size_t>(killTotal)) {
        throw LevelFileError(layout.file + ": eagles, sharks, monsters: " + std::to_string(enemies) +
                             " enemies in all, fewer than the level's " + std::to_string(killTotal) +
                             " kills to win, so it could never be won");
    }
}

LevelLayout loadLevelLayout(int level) {
    // The upper limit follows the kill table, so the lookup with level - 1 further down stays in
    // range.
    if (level < 1 || level > static_cast<int>(GamePlayController::kEnemyTotals.size()))
        throw LevelFileError("level " + std::to_string(level) + " does not exist");
    char name[32];
    // Pads to two digits: level 3 reads levels/level03.json and level 10 reads
    // levels/level10.json.
    std::snprintf(name, sizeof name, "levels/level%02d.json", level);
    std::string path = assetPath(name);
    std::string text;
    try {
        // One byte past the limit, so that parseLevelLayout names the size as the fault.
        text = readRegularFile(path, kMaxFileBytes + 1);
    } catch (const FileReadError& e) {
        throw LevelFileError(path + ": cannot be read: " + e.what());
    }
    LevelLayout layout = parseLevelLayout(text, path);
    checkKillTotal(layout, GamePlayController::kEnemyTotals.at(static_cast<size_t>(level - 1)));
    return layout;
}

}  // namespace rm
