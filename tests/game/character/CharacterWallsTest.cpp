// The runner's forward step against the level: walls stop it, kerbs up to the
// step height are climbed, a gap lower than the runner blocks it, a missed
// jump falls down a pit's far wall, and touching rectangles have no seams
// that catch it. Every frame, the runner never overlaps solid ground.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "character/ForwardSweep.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LineCastArea.h"
#include "platform/physics/PhysicsWorld.h"

namespace charactertest {
namespace {

using Vestro::Game::Main::ForwardSweep;

struct Box {
    float x0, y0, x1, y1;
};

struct WallCase {
    const char* name;
    std::vector<Box> ground;  // static boxes on "Flatform"; the runner starts with its feet at (0, 0)
    float seconds;
    float minX, maxX;  // where the runner's position ends, x
    float minY, maxY;  // and y
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class CharacterWallsTest : public CharacterFixture, public ::testing::WithParamInterface<WallCase> {
protected:
    void box(const Box& b) {
        engine::GameObject& g = scene->createObject("Ground", nullptr, false);
        g.setTag("Ground");
        g.setLayer(engine::Layers::nameToLayer("Flatform"));
        g.transform().setPosition({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
        g.addComponent<engine::BoxCollider>().setSize({b.x1 - b.x0, b.y1 - b.y0});
        g.setActive(true);
    }
    // How deep the runner's collider box sinks into the deepest of the boxes, on its shallower axis.
    float overlap(const std::vector<Box>& boxes) const {
        const auto r = Vestro::Game::Main::RunnerBox::of(*runner->gameObject().getComponent<engine::Collider>());
        const engine::Vec2 p = pos();
        float worst = 0.0f;
        for (const Box& b : boxes) {
            const float ox = std::min(p.x + r.right, b.x1) - std::max(p.x + r.left, b.x0);
            const float oy = std::min(p.y + r.top, b.y1) - std::max(p.y + r.bottom, b.y0);
            if (ox > 0 && oy > 0) worst = std::max(worst, std::min(ox, oy));
        }
        return worst;
    }
};

TEST_P(CharacterWallsTest, TheForwardStepRespectsTheGround) {
    const WallCase& c = GetParam();
    for (const Box& b : c.ground) box(b);
    spawn(kPip, {0.0f, 0.0f});
    float worst = 0.0f;
    int worstFrame = -1;
    for (int f = 0; f < static_cast<int>(c.seconds * 60); ++f) {
        frame();
        // Box2D's contacts settle a hair into the ground; more is the runner inside it.
        if (float o = overlap(c.ground); o > worst) {
            worst = o;
            worstFrame = f;
        }
    }
    EXPECT_LT(worst, 0.03f) << "inside the ground by " << worst << " at frame " << worstFrame;
    EXPECT_GE(pos().x, c.minX);
    EXPECT_LE(pos().x, c.maxX);
    EXPECT_GE(pos().y, c.minY);
    EXPECT_LE(pos().y, c.maxY);
}

// Pip: collider from -0.36 to 0.36 across, feet 0.6 under its position, 1.16 tall; 6 units a second.
constexpr float kFront = 0.36f, kFeet = 0.6f;
constexpr Box kFloor{-20, -5, 400, 0};
const float kStep = ForwardSweep::kStepHeight;

INSTANTIATE_TEST_SUITE_P(
    Faces, CharacterWallsTest,
    ::testing::Values(WallCase{"AWallTallerThanAStepStopsIt",
                               {kFloor, {3, 0, 5, 2}},
                               2.0f,
                               3 - kFront - 0.03f,
                               3 - kFront,
                               kFeet - 0.05f,
                               kFeet + 0.05f},
                      WallCase{"AFaceJustOverTheStepHeightStopsIt",
                               {kFloor, {3, 0, 60, kStep + 0.1f}},
                               2.0f,
                               3 - kFront - 0.03f,
                               3 - kFront,
                               kFeet - 0.05f,
                               kFeet + 0.05f},
                      WallCase{"AKerbAtTheStepHeightIsClimbed",
                               {kFloor, {3, 0, 60, kStep}},
                               2.0f,
                               10,
                               13,
                               kStep + kFeet - 0.05f,
                               kStep + kFeet + 0.05f},
                      WallCase{"AGapLowerThanTheRunnerBlocksIt",
                               {kFloor, {3, 0.8f, 10, 1.6f}},
                               2.0f,
                               3 - kFront - 0.03f,
                               3 - kFront,
                               kFeet - 0.05f,
                               kFeet + 0.05f},
                      WallCase{"AGapTallerThanTheRunnerLetsItThrough",
                               {kFloor, {3, 1.3f, 10, 2.0f}},
                               2.0f,
                               10,
                               13,
                               kFeet - 0.05f,
                               kFeet + 0.05f},
                      WallCase{"AMissedJumpFallsDownThePitsFarWall",
                               {{-20, -5, 2, 0}, {4, -10, 60, 0}, {-20, -15, 60, -10}},
                               3.0f,
                               4 - kFront - 0.03f,
                               4 - kFront,
                               -10 + kFeet - 0.05f,
                               -10 + kFeet + 0.05f},
                      WallCase{
                          "TouchingRectanglesHaveNoSeams",
                          {{-20, -5, 1, 0}, {1, -5, 2, 0}, {2, -3, 3.5f, 0}, {3.5f, -5, 5, 0.01f}, {5, -5, 60, 0.01f}},
                          2.0f,
                          10,
                          13,
                          kFeet - 0.05f,
                          kFeet + 0.06f}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return info.param.name; });

TEST_F(CharacterFixture, AWallStoppedRunnerCanStillJump) {
    ground(-20.0f, 400.0f);
    engine::GameObject& wall = ground(3.0f, 5.0f, 1.5f);
    (void)wall;
    spawn(kPip, {0.0f, 0.0f});
    seconds(1.5f);
    ASSERT_TRUE(runner->grounded());
    ASSERT_NEAR(pos().x, 3.0f - 0.36f, 0.04f) << "the wall did not stop it";
    tap();
    seconds(1.0f);
    EXPECT_GT(pos().x, 5.0f) << "the jump did not carry it over the wall";
}

// The runner's step casts in an area it shares with its ground check: a
// shared area that covers the step gives the step its own would, and one that
// does not is not used.
TEST_P(CharacterWallsTest, AStepInASharedAreaIsTheStepAlone) {
    const WallCase& c = GetParam();
    for (const Box& b : c.ground) box(b);
    spawn(kPip, {0.0f, 0.0f});
    const auto& world = *engine::PhysicsWorld::of(*scene);
    const auto r = Vestro::Game::Main::RunnerBox::of(*runner->gameObject().getComponent<engine::Collider>());
    const std::uint32_t mask = 1u << engine::Layers::nameToLayer("Flatform");
    for (float x = -1.0f; x < 6.0f; x += 0.37f)
        for (float y : {kFeet - 0.2f, kFeet, kFeet + 0.25f, 1.0f}) {
            const engine::Vec2 at{x, y};
            const auto alone = ForwardSweep::cut(world, at, r, 0.12f, mask);
            const auto reach = ForwardSweep::reach(at, r, 0.12f);
            const engine::LineCastArea wide(world, reach.lo - engine::Vec2{1.0f, 2.0f},
                                            reach.hi + engine::Vec2{1.0f, 1.0f});
            const engine::LineCastArea narrow(world, reach.lo, reach.lo + engine::Vec2{0.01f, 0.01f});
            for (const engine::LineCastArea* near : {&wide, &narrow}) {
                const auto shared = ForwardSweep::cut(world, at, r, 0.12f, mask, ForwardSweep::kStepHeight, near);
                EXPECT_EQ(shared.dx, alone.dx) << "at " << x << ", " << y;
                EXPECT_EQ(shared.lift, alone.lift) << "at " << x << ", " << y;
                EXPECT_EQ(shared.blocked, alone.blocked) << "at " << x << ", " << y;
            }
        }
}

}  // namespace
}  // namespace charactertest
