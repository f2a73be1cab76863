// How high a runner's jumps reach, and the faces a level puts in the way that
// no jump clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/JumpReach.h"
#include "platform/assets/tiled/GroundMerge.h"

namespace leveltest {
namespace {

using Vestro::Game::jumpRise;
using Vestro::Game::RunnerReach;
using Vestro::Game::unclearableFaces;

// Pressing for one step at unit mass gives 660 / 60 = 11 units a second, and 11² / (2 × 29.43) is
// only about 2.06, so a rise of 3.94 takes two jumps stacked. Doubling that formula gives 4.11,
// outside the 0.05 tolerance, so the result has to allow for the loss of stepping at 1/60 s.
TEST(JumpReachTest, TheRiseMatchesTheMeasuredJumps) {
    // docs/feel.md, measured in the game's physics: Pip 3.94, Nova 4.44 with the air jump.
    const float g = 9.81f * 3.0f, step = 1.0f / 60.0f;
    EXPECT_NEAR(jumpRise(660.0f, 1.0f, g, step), 3.94f, 0.05f);
    EXPECT_NEAR(jumpRise(700.0f, 1.0f, g, step), 4.44f, 0.05f);
    EXPECT_EQ(jumpRise(660.0f, 0.0f, g, step), 0.0f) << "no mass, no jump (and no division by zero)";
    EXPECT_EQ(jumpRise(0.0f, 1.0f, g, step), 0.0f);
}

// Takes edges with y pointing up, so y1 is the surface a runner stands on. In the cases below id 2
// marks the face under test, which the expected message names.
engine::GroundShape box(int id, float x0, float x1, float y0, float y1) {
    engine::GroundShape g;
    g.kind = engine::GroundShape::Kind::Box;
    g.tag = "Ground";
    g.centre = {(x0 + x1) / 2, (y0 + y1) / 2};
    g.size = {x1 - x0, y1 - y0};
    g.objectIds = {id};
    return g;
}

struct FaceCase {
    const char* name;
    std::vector<engine::GroundShape> ground;
    bool warned;
};
// googletest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class UnclearableFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(UnclearableFaceTest, WarnsOfAFaceNoJumpClears) {
    const RunnerReach reach{3.94f, 1.16f};
    auto lines = unclearableFaces(GetParam().ground, reach, "levels/t.json");
    EXPECT_EQ(!lines.empty(), GetParam().warned);
    // EXPECT_EQ does not stop the test, so front() needs its own guard against an empty list.
    if (GetParam().warned && !lines.empty()) {
        EXPECT_NE(lines.front().find("levels/t.json: Ground object 2"), std::string::npos) << lines.front();
        EXPECT_NE(lines.front().find("no runner's jump clears"), std::string::npos) << lines.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, UnclearableFaceTest,
    ::testing::Values(FaceCase{"AStepAJumpClears", {box(1, 0, 10, -5, 0), box(2, 10, 20, -5, 2)}, false},
                      FaceCase{"AWallOverTheReach", {box(1, 0, 10, -5, 0), box(2, 10, 20, -5, 4.5f)}, true},
                      FaceCase{"ALowPlatformTooHighToJumpOnto", {box(1, 0, 30, -5, 0), box(2, 10, 20, 0.5f, 5)}, true},
                      FaceCase{"APlatformHighEnoughToRunUnder", {box(1, 0, 30, -5, 0), box(2, 10, 20, 1.5f, 6)}, false},
                      FaceCase{"APitsFarWall", {box(1, 0, 10, -5, 0), box(2, 13, 20, -15, 6)}, false},
                      FaceCase{"GroundRunningOnAtTheSameHeight",
                               {box(1, 0, 10, -5, 5), box(3, 0, 10, -5, 0), box(2, 10, 20, -5, 5)},
                               false}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace leveltest
