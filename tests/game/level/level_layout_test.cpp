// Level files: every shipped level loads and differs, and a bad file names its field.
#include <gtest/gtest.h>

#include <set>

#include "game/level/level_layout.h"

namespace rm::test {
namespace {

TEST(LevelLayout, EveryShippedLevelLoadsWithAStartPointAndItsEagles) {
    const int totals[] = {2, 3, 3, 4, 4, 5, 5, 6, 6, 7};
    std::set<std::pair<float, float>> sizes;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        LevelLayout l = loadLevelLayout(level);
        EXPECT_FALSE(l.roads.empty());
        EXPECT_FALSE(l.buildings.empty());
        EXPECT_FALSE(l.lights.empty());
        EXPECT_GE(static_cast<int>(l.eagles.size()), totals[level - 1]);
        EXPECT_EQ(l.dusk, level == 3 || level == 4 || level == 7 || level == 8);
        sizes.insert({l.size.x, l.size.y});
    }
    EXPECT_GE(sizes.size(), 8u) << "levels are different places";
}

struct BadFile {
    std::string json;
    const char* expected;  // fragment of the message
};

TEST(LevelLayout, BadFilesNameTheFileAndTheField) {
    const std::string good = R"("size":[100,100],"lighting":"day","start":{"position":[0,1,0]})";
    const BadFile cases[] = {
        {"{", "level.json: not valid JSON"},
        {"[]", "level.json: document: must be an object"},
        {R"({"lighting":"day","start":{"position":[0,1,0]}})", "level.json: size: is missing"},
        {R"({"size":[100],"lighting":"day","start":{"position":[0,1,0]}})", "size: must hold 2 numbers"},
        {R"({"size":[100,100],"lighting":"noon","start":{"position":[0,1,0]}})", "lighting: must be \"day\" or \"dusk\""},
        {R"({"size":[100,100],"lighting":"day","start":{"position":[90,1,0]}})", "start.position: lies outside"},
        {("{" + good + R"(,"roads":[{"from":[0,0],"to":["x",0]}]})"), "roads[0].to[0]: must be a number"},
        {("{" + good + R"(,"eagles":[{"path":[[0,10,0]],"speed":5}]})"), "eagles[0].path: needs at least two"},
        {("{" + good + R"(,"buildings":[{"center":[0,0],"size":[5,-1,5]}]})"), "buildings[0].size[1]: must be between"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            parseLevelLayout(c.json, "level.json");
            ADD_FAILURE() << "accepted";
        } catch (const LevelFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rm::test
