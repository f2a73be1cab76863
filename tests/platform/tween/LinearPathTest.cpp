#include <gtest/gtest.h>

#include "platform/tween/LinearPath.h"

using namespace engine;

namespace {
void expectNear(Vec2 a, Vec2 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}
}  // namespace

TEST(LinearPath, WalksTheWholeLineAtConstantSpeed) {
    // Segments of 3, 4 and 3: the corners sit at 30 % and 70 % of the way.
    LinearPath p({{0, 0}, {3, 0}, {3, 4}, {0, 4}});
    EXPECT_FLOAT_EQ(p.length(), 10.0f);
    struct Case {
        float fraction;
        Vec2 expected;
    };
    const Case cases[] = {
        {0.0f, {0, 0}}, {0.1f, {1, 0}},     {0.3f, {3, 0}}, {0.5f, {3, 2}},
        {0.7f, {3, 4}}, {0.85f, {1.5f, 4}}, {1.0f, {0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        expectNear(p.at(c.fraction), c.expected);
    }
    EXPECT_EQ(p.at(0.0f), (Vec2{0, 0}));
    EXPECT_EQ(p.at(1.0f), (Vec2{0, 4}));
}

TEST(LinearPath, FractionsBeyondTheEndsHoldThere) {
    LinearPath p({{1, 1}, {2, 1}});
    EXPECT_EQ(p.at(-0.2f), (Vec2{1, 1}));
    EXPECT_EQ(p.at(1.3f), (Vec2{2, 1}));
}

TEST(LinearPath, RepeatedPointsCostNoDistance) {
    LinearPath p({{0, 0}, {0, 0}, {2, 0}, {2, 0}, {2, 2}});
    EXPECT_FLOAT_EQ(p.length(), 4.0f);
    expectNear(p.at(0.25f), {1, 0});
    expectNear(p.at(0.5f), {2, 0});
    expectNear(p.at(0.75f), {2, 1});
}

TEST(LinearPath, DegenerateLines) {
    EXPECT_EQ(LinearPath().at(0.5f), (Vec2{}));
    EXPECT_FLOAT_EQ(LinearPath().length(), 0.0f);
    LinearPath single({{3, -1}});
    EXPECT_EQ(single.at(0.0f), (Vec2{3, -1}));
    EXPECT_EQ(single.at(0.5f), (Vec2{3, -1}));
    LinearPath still({{5, 5}, {5, 5}});
    EXPECT_EQ(still.at(0.5f), (Vec2{5, 5}));
}
