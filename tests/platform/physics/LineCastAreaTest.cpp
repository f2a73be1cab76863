// Line casts answered from the colliders found in a box once must hit what a
// world-wide cast hits, to the bit: tiles that share edges, triggers, masks,
// casts that start inside a collider and casts that leave the box.
#include <cstring>

#include "PhysicsTestSupport.h"
#include "platform/physics/LineCastArea.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

float unit(unsigned& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class LineCastAreaTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // A floor of touching tiles with steps on it, some on another layer,
        // coins among them, and a slope.
        for (int i = 0; i < 40; ++i) {
            GameObject& g = make("Tile" + std::to_string(i), {0.5f + static_cast<float>(i), -0.5f});
            g.setLayer(i % 7 == 0 ? 3 : 0);
            box(g, {1, 1});
            go(g);
        }
        for (int i = 0; i < 12; ++i) {
            GameObject& g = make("Step" + std::to_string(i), {3.0f * static_cast<float>(i) + 1.25f, 0.25f});
            box(g, {0.5f + 0.1f * static_cast<float>(i % 4), 0.5f});
            go(g);
            GameObject& c = make("Coin" + std::to_string(i), {3.0f * static_cast<float>(i) + 2.0f, 0.8f});
            box(c, {0.6f, 0.6f}, true);
            go(c);
        }
        GameObject& slope = make("Slope", {20, 0});
        slope.addComponent<PolygonCollider>().setPoints({{-2, 0}, {2, 0}, {2, 1.5f}});
        go(slope);
        steps(1);
    }
};

TEST_F(LineCastAreaTest, GivesTheWorldsHitsToTheBit) {
    unsigned seed = 7;
    int hits = 0;
    for (int area = 0; area < 60; ++area) {
        const Vec2 lo{38.0f * unit(seed) - 1.0f, -0.6f + unit(seed)}, hi{lo.x + 1.5f, lo.y + 2.0f};
        LineCastArea cast(*physics, lo, hi);
        for (int i = 0; i < 40; ++i) {
            // Mostly inside the box, along the axes as a runner casts and at
            // slants; a few reach out of it.
            const bool out = i % 13 == 0;
            Vec2 from{lo.x + (hi.x - lo.x) * unit(seed), lo.y + (hi.y - lo.y) * unit(seed)};
            Vec2 to{lo.x + (hi.x - lo.x) * unit(seed), lo.y + (hi.y - lo.y) * unit(seed)};
            if (i % 3 == 0) to.y = from.y;
            if (i % 3 == 1) to.x = from.x;
            if (out) to.x += 5.0f;
            const std::uint32_t mask = i % 4 == 0 ? ~(1u << 3) : PhysicsWorld::kAllLayers;
            const bool triggers = i % 5 == 0;
            auto want = physics->lineCast(from, to, mask, triggers);
            auto got = cast.lineCast(from, to, mask, triggers);
            ASSERT_EQ(want.has_value(), got.has_value()) << "area " << area << " cast " << i;
            if (!want) continue;
            ++hits;
            EXPECT_EQ(got->collider, want->collider) << "area " << area << " cast " << i;
            EXPECT_TRUE(sameBits(got->fraction, want->fraction) && sameBits(got->point.x, want->point.x) &&
                        sameBits(got->point.y, want->point.y) && sameBits(got->normal.x, want->normal.x) &&
                        sameBits(got->normal.y, want->normal.y))
                << "area " << area << " cast " << i;
        }
    }
    EXPECT_GT(hits, 300) << "many casts hit something";
}

TEST_F(LineCastAreaTest, AnEmptyOrBadBoxLeavesEveryCastToTheWorld) {
    for (auto [lo, hi] : {std::pair<Vec2, Vec2>{{5, 1}, {4, 0}}, {{std::nanf(""), 0}, {1, 1}}}) {
        LineCastArea cast(*physics, lo, hi);
        auto hit = cast.lineCast({4.5f, 1}, {4.5f, -1});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, physics->lineCast({4.5f, 1}, {4.5f, -1})->collider);
    }
}

}  // namespace
