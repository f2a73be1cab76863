#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenTestSupport.h"

using namespace engine;
using tweentest::TweenSceneTest;

namespace {

class TweenKinds : public TweenSceneTest {};

struct Gauge : Component {
    float level = 0.0f;
    Vec2 anchored{};
    int sets = 0;
};

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = ab.lengthSquared() > 0 ? clamp01(Vec2::dot(p - a, ab) / ab.lengthSquared()) : 0.0f;
    return Vec2::distance(p, a + ab * t);
}

float distanceToPolyline(Vec2 p, const std::vector<Vec2>& line) {
    float best = Vec2::distance(p, line.front());
    for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, distanceToSegment(p, line[i - 1], line[i]));
    return best;
}

}  // namespace

TEST_F(TweenKinds, TransformTweensReachTheirEndInTheirOwnSpace) {
    // A parent that is moved and scaled, so world and local values differ.
    auto& parent = object("Panel", {5, 0});
    parent.transform().setLocalScale({2, 2});
    struct Case {
        const char* name;
        std::function<Tween&(Transform&)> make;
        Vec2 worldEnd;
        Vec2 localEnd;
        Vec2 scaleEnd;
    };
    const Case cases[] = {
        {"move (world)",
         [&](Transform& t) -> Tween& {
             return tweens.move(t, {9, 4}, 0.2f);
         },
         {9, 4},
         {2, 2},
         {1, 1}},
        {"local move",
         [&](Transform& t) -> Tween& {
             return tweens.localMove(t, {1, 1}, 0.2f);
         },
         {7, 2},
         {1, 1},
         {1, 1}},
        {"scale (local)",
         [&](Transform& t) -> Tween& {
             return tweens.scale(t, {0.5f, 3}, 0.2f);
         },
         {5, 0},
         {0, 0},
         {0.5f, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& child = scene.createObject("Child", &parent.transform());
        int completed = 0;
        c.make(child.transform()).ease(Ease::InOutCubic).onComplete([&] { ++completed; });
        frames(6);
        EXPECT_EQ(completed, 0);
        frames(6);
        EXPECT_EQ(completed, 1);
        EXPECT_NEAR(child.transform().position().x, c.worldEnd.x, 1e-5f);
        EXPECT_NEAR(child.transform().position().y, c.worldEnd.y, 1e-5f);
        EXPECT_NEAR(child.transform().localPosition().x, c.localEnd.x, 1e-5f);
        EXPECT_NEAR(child.transform().localPosition().y, c.localEnd.y, 1e-5f);
        EXPECT_EQ(child.transform().localScale(), c.scaleEnd);
    }
}

TEST_F(TweenKinds, AWorldMoveReadsItsStartWhenItStarts) {
    auto& o = object("Card", {0, 0});
    tweens.move(o.transform(), {10, 0}, 0.5f).ease(Ease::Linear).delay(0.1f);
    frames(3);
    o.transform().setPosition({4, 0});  // moved during the delay
    frames(3 + 15);
    EXPECT_NEAR(o.transform().position().x, 7.0f, 1e-3f);
}

TEST_F(TweenKinds, PunchScaleSwingsAndReturnsExactlyToTheStart) {
    auto& button = object("ButtonPlay");
    const Vec2 start{1.5f, 0.75f};
    button.transform().setLocalScale(start);
    int completed = 0;
    tweens.punchScale(button.transform(), {0.6f, 0.6f}, 0.5f, 5, 1.0f).onComplete([&] { ++completed; });
    float above = 0.0f, below = 0.0f;
    for (int f = 1; f < 30; ++f) {
        frames(1);
        float dx = button.transform().localScale().x - start.x;
        above = std::max(above, dx);
        below = std::min(below, dx);
        ASSERT_NEAR(button.transform().localScale().y - start.y, dx, 1e-5f) << "both axes by the same punch";
    }
    EXPECT_GT(above, 0.4f);
    EXPECT_LT(below, -0.2f);  // elasticity 1 swings past the start
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(button.transform().localScale(), start);
}

TEST_F(TweenKinds, APunchStartedDuringAPunchStillEndsOnTheOriginalScale) {
    auto& button = object("ButtonPlay");
    int first = 0, second = 0;
    tweens.punchScale(button.transform(), {0.6f, 0.6f}, 0.5f, 5, 1.0f).onComplete([&] { ++first; });
    frames(4);  // mid-punch
    EXPECT_NE(button.transform().localScale(), (Vec2{1, 1}));
    tweens.punchScale(button.transform(), {0.6f, 0.6f}, 0.5f, 5, 1.0f).onComplete([&] { ++second; });
    frames(1);
    EXPECT_EQ(first, 1) << "the earlier punch is completed when the later one starts";
    frames(29);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button.transform().localScale(), (Vec2{1, 1}));
}

TEST_F(TweenKinds, PathRunsThroughEveryPointAtConstantSpeed) {
    auto& o = object("Item", {0, 0});
    const std::vector<Vec2> waypoints{{3, 0}, {3, 4}, {0, 4}};  // 3 + 4 + 3 units
    const std::vector<Vec2> line{{0, 0}, {3, 0}, {3, 4}, {0, 4}};
    int completed = 0;
    tweens.path(o.transform(), waypoints, 1.0f).ease(Ease::Linear).onComplete([&] { ++completed; });
    for (int f = 1; f <= 60; ++f) {
        frames(1);
        Vec2 p = o.transform().position();
        ASSERT_LT(distanceToPolyline(p, line), 1e-4f) << "off the line at frame " << f;
        if (f == 18) {
            EXPECT_LT(Vec2::distance(p, {3, 0}), 1e-4f);  // 30 % of the way
        }
        if (f == 30) {
            EXPECT_LT(Vec2::distance(p, {3, 2}), 1e-4f);
        }
        if (f == 42) {
            EXPECT_LT(Vec2::distance(p, {3, 4}), 1e-4f);  // 70 %
        }
        if (f < 60) {
            ASSERT_EQ(completed, 0);
        }
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o.transform().position(), (Vec2{0, 4}));
}

TEST_F(TweenKinds, PathStartsFromWhereTheObjectIsWhenItStarts) {
    auto& o = object("Item", {0, 0});
    tweens.path(o.transform(), {{2, 0}}, 0.5f).ease(Ease::Linear).delay(0.1f);
    frames(2);
    o.transform().setPosition({-2, 0});
    frames(4 + 15);  // the delay ends, then half the path: from -2 to 2
    EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(TweenKinds, AZeroTimePathThroughItsOwnStartLandsOnTheLastPointAtTheNextUpdate) {
    // A bought item sent to the runner: the first point is where it already is.
    const Vec2 p{1, 1};
    auto& item = object("Item", p);
    const Vec2 runner{6, -2};
    int completed = 0;
    tweens.path(item.transform(), {p, p + Vec2{-1, 1}, p + Vec2{0, 2}, runner}, 0.0f).onComplete([&] { ++completed; });
    EXPECT_EQ(item.transform().position(), p);
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(item.transform().position(), runner);
}

TEST_F(TweenKinds, APathWithNoPointsLeavesTheObjectWhereItIs) {
    auto& o = object("Item", {2, 3});
    int completed = 0;
    tweens.path(o.transform(), {}, 0.1f).onComplete([&] { ++completed; });
    frames(6);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o.transform().position(), (Vec2{2, 3}));
}

TEST_F(TweenKinds, ValueTweensGoThroughTheGetterAndSetter) {
    auto& g = object("Hud").addComponent<Gauge>();
    g.level = 2.0f;
    g.anchored = {-1200, 0};
    int done = 0;
    tweens
        .value(
            g, [&] { return g.level; },
            [&](float v) {
                g.level = v;
                ++g.sets;
            },
            10.0f, 0.5f)
        .ease(Ease::Linear)
        .onComplete([&] { ++done; });
    tweens
        .value(
            g, [&] { return g.anchored; }, [&](Vec2 v) { g.anchored = v; }, Vec2{-440, 0}, 0.5f)
        .ease(Ease::Linear)
        .onComplete([&] { ++done; });
    frames(15);
    EXPECT_NEAR(g.level, 6.0f, 1e-3f);
    EXPECT_NEAR(g.anchored.x, -820.0f, 1e-2f);
    frames(15);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(g.level, 10.0f);
    EXPECT_EQ(g.anchored, (Vec2{-440, 0}));
    EXPECT_EQ(g.sets, 30);
}

TEST_F(TweenKinds, TheGetterIsReadWhenTheTweenStartsAfterItsDelay) {
    auto& g = object("Hud").addComponent<Gauge>();
    int reads = 0;
    tweens
        .value(
            g,
            [&] {
                ++reads;
                return g.level;
            },
            [&](float v) { g.level = v; }, 1.0f, 0.5f)
        .ease(Ease::Linear)
        .delay(0.25f);
    frames(5);
    EXPECT_EQ(reads, 0);
    g.level = 0.5f;  // changed by someone else during the delay
    frames(10 + 15);
    EXPECT_EQ(reads, 1);
    EXPECT_NEAR(g.level, 0.75f, 1e-3f);
}

TEST_F(TweenKinds, AValueTweenWithoutSetterIsLoggedAndOnlyWaits) {
    auto& g = object("Hud").addComponent<Gauge>();
    int done = 0;
    tweens
        .value(
            g, [&] { return g.level; }, std::function<void(float)>{}, 5.0f, 0.1f)
        .onComplete([&] { ++done; });
    EXPECT_TRUE(Log::contains("value of Component on 'Hud' has no setter", LogLevel::Error));
    frames(6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g.level, 0.0f);
}

TEST_F(TweenKinds, WaitChangesNothingAndCallsBackAfterItsTime) {
    auto& o = object("Spin", {1, 2});
    int done = 0;
    tweens.wait(o, 0.25f).onComplete([&] { ++done; });
    frames(14);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o.transform().position(), (Vec2{1, 2}));
    EXPECT_EQ(o.transform().localScale(), (Vec2{1, 1}));
}

TEST_F(TweenKinds, TweensRunOnInactiveObjects) {
    // A hidden popup scaled to nothing, then shown and popped up.
    auto& popup = object("GoldPopup");
    popup.setActive(false);
    tweens.scale(popup.transform(), {0, 0}, 0.0f).onComplete([&] {
        popup.setActive(true);
        tweens.scale(popup.transform(), {1, 1}, 0.25f);
    });
    frames(1);
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(popup.transform().localScale(), (Vec2{0, 0}));
    frames(15);
    EXPECT_EQ(popup.transform().localScale(), (Vec2{1, 1}));
}
