#include "game/level/level_layout.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/assets.h"

namespace rm {

namespace {

using nlohmann::json;

// Walks the document keeping the path of the field being read, so every error names it.
class Reader {
public:
    Reader(const json& node, std::string file, std::string path)
        : node_(node), file_(std::move(file)), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw LevelFileError(file_ + ": " + (path_.empty() ? "document" : path_) + ": " + what);
    }
    Reader at(const std::string& key) const {
        if (!node_.is_object()) fail("must be an object");
        auto it = node_.find(key);
        if (it == node_.end()) Reader(node_, file_, join(key)).fail("is missing");
        return Reader(*it, file_, join(key));
    }
    bool has(const std::string& key) const { return node_.is_object() && node_.contains(key); }
    Reader at(size_t i) const { return Reader(node_.at(i), file_, path_ + "[" + std::to_string(i) + "]"); }
    size_t arraySize() const {
        if (!node_.is_array()) fail("must be an array");
        return node_.size();
    }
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
    std::string text() const {
        if (!node_.is_string()) fail("must be a string");
        return node_.get<std::string>();
    }
    template <int N>
    glm::vec<N, float> vec(float min, float max) const {
        if (arraySize() != N) fail("must hold " + std::to_string(N) + " numbers");
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) v[i] = at(static_cast<size_t>(i)).number(min, max);
        return v;
    }

private:
    std::string join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    const json& node_;
    std::string file_;
    std::string path_;
};

constexpr float kWorld = 2000;  // no level reaches past this from the origin

template <class T, class F>
std::vector<T> list(const Reader& root, const char* key, F&& readOne) {
    std::vector<T> out;
    if (!root.has(key)) return out;
    Reader arr = root.at(key);
    for (size_t i = 0; i < arr.arraySize(); ++i) out.push_back(readOne(arr.at(i)));
    return out;
}

LevelLayout::Area readArea(const Reader& r) {
    return {r.at("center").vec<2>(-kWorld, kWorld), r.at("size").vec<2>(0.1f, kWorld)};
}

LevelLayout::Block readBlock(const Reader& r) {
    LevelLayout::Block b;
    b.center = r.at("center").vec<2>(-kWorld, kWorld);
    b.size = r.at("size").vec<3>(0.1f, kWorld);
    if (r.has("yaw")) b.yaw = r.at("yaw").number(-360, 360);
    if (r.has("color")) b.color = r.at("color").vec<3>(0, 1);
    return b;
}

LevelLayout::Prop readProp(const Reader& r) {
    LevelLayout::Prop p;
    p.position = r.at("position").vec<2>(-kWorld, kWorld);
    if (r.has("yaw")) p.yaw = r.at("yaw").number(-360, 360);
    return p;
}

LevelLayout::Patrol readPatrol(const Reader& r) {
    LevelLayout::Patrol p;
    Reader path = r.at("path");
    if (path.arraySize() < 2) path.fail("needs at least two waypoints");
    for (size_t i = 0; i < path.arraySize(); ++i) p.path.push_back(path.at(i).vec<3>(-kWorld, kWorld));
    p.speed = r.at("speed").number(0, 200);
    if (r.has("tag")) p.tag = r.at("tag").text();
    return p;
}

}  // namespace

LevelLayout parseLevelLayout(const std::string& jsonText, const std::string& file) {
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        throw LevelFileError(file + ": not valid JSON: " + e.what());
    }
    Reader root(doc, file, "");
    if (!doc.is_object()) root.fail("must be an object");
    LevelLayout l;
    l.file = file;
    l.size = root.at("size").vec<2>(20, kWorld);
    std::string lighting = root.at("lighting").text();
    if (lighting != "day" && lighting != "dusk") root.at("lighting").fail("must be \"day\" or \"dusk\"");
    l.dusk = lighting == "dusk";
    if (root.has("groundColor")) l.groundColor = root.at("groundColor").vec<3>(0, 1);
    Reader start = root.at("start");
    l.startPosition = start.at("position").vec<3>(-kWorld, kWorld);
    if (start.has("yaw")) l.startYaw = start.at("yaw").number(-360, 360);
    l.roads = list<LevelLayout::Road>(root, "roads", [](const Reader& r) {
        LevelLayout::Road road{r.at("from").vec<2>(-kWorld, kWorld), r.at("to").vec<2>(-kWorld, kWorld)};
        if (r.has("width")) road.width = r.at("width").number(1, 100);
        return road;
    });
    l.grass = list<LevelLayout::Area>(root, "grass", readArea);
    l.water = list<LevelLayout::Area>(root, "water", readArea);
    l.buildings = list<LevelLayout::Block>(root, "buildings", readBlock);
    l.ramps = list<LevelLayout::Block>(root, "ramps", readBlock);
    l.lights = list<glm::vec2>(root, "lights", [](const Reader& r) { return r.vec<2>(-kWorld, kWorld); });
    l.traffic = list<LevelLayout::Prop>(root, "traffic", readProp);
    l.diggers = list<LevelLayout::Prop>(root, "diggers", readProp);
    l.eagles = list<LevelLayout::Patrol>(root, "eagles", readPatrol);
    l.sharks = list<LevelLayout::Patrol>(root, "sharks", readPatrol);
    l.monsters = list<LevelLayout::Patrol>(root, "monsters", readPatrol);
    glm::vec2 half = l.size * 0.5f;
    if (std::abs(l.startPosition.x) > half.x || std::abs(l.startPosition.z) > half.y)
        start.at("position").fail("lies outside the level's size");
    return l;
}

LevelLayout loadLevelLayout(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%02d.json", level);
    std::string path = assetPath(name);
    std::ifstream in(path);
    if (!in) throw LevelFileError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parseLevelLayout(text.str(), path);
}

}  // namespace rm
