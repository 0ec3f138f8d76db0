#pragma once
// A level's place as data: ground, roads, grass, water, buildings, ramps, props, the start point
// and the enemies' patrols. Loaded from assets/levels/levelNN.json and checked field by field.
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace rm {

/// A level file that cannot be used; the message names the file and the field.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LevelLayout {
    struct Area {
        glm::vec2 center{0};  ///< x, z
        glm::vec2 size{0};    ///< width along x, depth along z
    };
    struct Road {
        glm::vec2 from{0}, to{0};
        float width = 8;
    };
    struct Block {
        glm::vec2 center{0};
        glm::vec3 size{1};    ///< width, height, depth
        float yaw = 0;
        glm::vec3 color{0.6f};
    };
    struct Prop {
        glm::vec2 position{0};
        float yaw = 0;
    };
    struct Patrol {
        std::vector<glm::vec3> path;  ///< waypoints, looped
        float speed = 10;
        std::string tag;              ///< optional extra tag for the lifetime counters
    };

    std::string file;
    glm::vec2 size{200, 200};
    bool dusk = false;                ///< the second lighting set
    glm::vec3 groundColor{0.35f, 0.5f, 0.3f};
    glm::vec3 startPosition{0};
    float startYaw = 0;
    std::vector<Road> roads;
    std::vector<Area> grass;
    std::vector<Area> water;
    std::vector<Block> buildings;
    std::vector<Block> ramps;
    std::vector<glm::vec2> lights;
    std::vector<Prop> traffic;
    std::vector<Prop> diggers;
    std::vector<Patrol> eagles;
    std::vector<Patrol> sharks;
    std::vector<Patrol> monsters;
};

/// Parses and checks a level from JSON text; `file` names it in errors.
LevelLayout parseLevelLayout(const std::string& jsonText, const std::string& file);
/// Reads assets/levels/levelNN.json for level 1..10.
LevelLayout loadLevelLayout(int level);

}  // namespace rm
