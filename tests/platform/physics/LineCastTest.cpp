// Line casts: the nearest hit, layer masks, triggers on request.
#include "PhysicsTestSupport.h"
#include "platform/core/Layers.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

// Puts four unit boxes in a row along y = 0. From the origin a cast to the right meets Trigger,
// Near, Far and Enemy in that order, so the mask, the trigger flag and the direction decide which
// one is reported.
class LineCastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The slot numbers are the bit positions used in the masks below (1u << 8, 1u << 9). The
        // names let Layers::mask find the same slot in the ground check.
        Layers::define(8, "Flatform");
        Layers::define(9, "Enemy");
        put("Near", {2, 0}, 0, false);    // faces at x = 1.5 .. 2.5
        put("Far", {4, 0}, 8, false);     // 3.5 .. 4.5, on Flatform
        // Lies in front of Near, so a cast that admits triggers stops at 0.5 instead of 1.5.
        put("Trigger", {1, 0}, 0, true);  // 0.5 .. 1.5
        put("Enemy", {6, 0}, 9, false);   // 5.5 .. 6.5
    }
    void put(const std::string& name, Vec2 at, int layer, bool trigger) {
        GameObject& g = make(name, at);
        g.setLayer(layer);
        box(g, {1, 1}, trigger);
        go(g);
    }
};

// One cast along the row and its expected answer; pointX is not read when hit is nullptr.
struct CastCase {
    const char* name;
    std::uint32_t mask;
    bool triggers;
    const char* hit;  // nullptr: nothing
    float pointX;
};

class LineCastCases : public LineCastTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(LineCastCases, ReturnsTheNearestHitOnTheMaskedLayers) {
    const CastCase& c = GetParam();
    // The line is 10 long, so a hit at x = 1.5 has fraction 0.15 and distance 1.5.
    auto hit = physics->lineCast({0, 0}, {10, 0}, c.mask, c.triggers);
    if (!c.hit) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), c.hit);
    EXPECT_EQ(hit->collider, hit->gameObject->getComponent<Collider>());
    EXPECT_NEAR(hit->point.x, c.pointX, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->fraction, c.pointX / 10.0f, 1e-5f);
    EXPECT_NEAR(hit->distance, c.pointX, 1e-4f);
}

void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

// A mask removes nearer boxes rather than blocking on them: enemyOnly passes through Near and Far
// and reports 5.5.
INSTANTIATE_TEST_SUITE_P(Masks, LineCastCases,
                         ::testing::Values(CastCase{"all", PhysicsWorld::kAllLayers, false, "Near", 1.5f},
                                           CastCase{"allWithTriggers", PhysicsWorld::kAllLayers, true, "Trigger", 0.5f},
                                           CastCase{"flatformOnly", 1u << 8, false, "Far", 3.5f},
                                           CastCase{"enemyOnly", 1u << 9, false, "Enemy", 5.5f},
                                           CastCase{"flatformAndEnemy", (1u << 8) | (1u << 9), false, "Far", 3.5f},
                                           CastCase{"noLayer", 0u, false, nullptr, 0},
                                           CastCase{"emptyLayer", 1u << 20, true, nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineCastTest, TheNearestHitDependsOnTheDirection) {
    auto hit = physics->lineCast({10, 0}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Enemy");
    EXPECT_NEAR(hit->point.x, 6.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, 1.0f, 1e-4f);
}

TEST_F(LineCastTest, ShortLinesDegenerateLinesAndMissesHitNothing) {
    // In turn: the line ends before the first face at 0.5, has no length in the gap between Near
    // and Far, passes above the tops at y = 0.5, and starts at NaN.
    EXPECT_FALSE(physics->lineCast({0, 0}, {0.4f, 0}));
    EXPECT_FALSE(physics->lineCast({3, 0}, {3, 0}));
    EXPECT_FALSE(physics->lineCast({0, 5}, {10, 5}));
    EXPECT_FALSE(physics->lineCast({NAN, 0}, {10, 0}));
    // From inside a collider: that one is not hit, the next one is.
    auto hit = physics->lineCast({2, 0}, {10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Far");
}

TEST_F(LineCastTest, AGroundCheckDownToFlatformSeesOnlyThatLayer) {
    // The runner's check: straight down from its middle, Flatform only.
    GameObject& runner = make("Runner", {4, 1.5f});
    body(runner, BodyType::Dynamic, 0.0f);
    box(runner, {0.5f, 1});
    go(runner);
    // Runs from y = 1.5 to -0.1. It starts inside the runner's own box, which is not on Flatform,
    // and meets Far's top at 0.5.
    auto hit = physics->lineCast({4, 1.5f}, {4, 1.5f - 0.8f * 2.0f}, Layers::mask({"Flatform"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Far");
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // The same line over Near, which is on layer 0, finds nothing.
    EXPECT_FALSE(physics->lineCast({2, 1.5f}, {2, -0.1f}, Layers::mask({"Flatform"})));
}

}  // namespace
