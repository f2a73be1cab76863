// The debug view's outlines, and the geometry behind polygon colliders.
#include <algorithm>
#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/physics/ShapeGeometry.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

// The result points into the given vector, so it is valid only as long as that vector lives
// unchanged. It is null when the object has no outline, which the test uses for the disabled
// collider.
const ColliderOutline* shapeOf(const std::vector<ColliderOutline>& shapes, const GameObject& g) {
    for (const auto& s : shapes)
        if (&s.collider->gameObject() == &g) return &s;
    return nullptr;
}

// Compares by distance, because rotation and scaling leave small rounding errors.
bool near(Vec2 a, Vec2 b) { return Vec2::distance(a, b) < 1e-4f; }

TEST_F(PhysicsTest, ColliderOutlinesOutlineEveryColliderInTheSimulationInWorldUnits) {
    GameObject& crate = make("Crate", {10, 0});
    crate.transform().setRotation(90);
    crate.transform().setLocalScale({2, 1});
    box(crate, {1, 1}).setOffset({0.5f, 0});
    go(crate);
    GameObject& coin = make("Coin", {0, 3});
    circle(coin, 0.5f, true);
    go(coin);
    GameObject& ground = make("Ground", {0, 0});
    ground.addComponent<EdgeCollider>().setPoints({{-2, 0}, {0, 1}, {2, 0}});
    go(ground);
    GameObject& off = make("Off", {0, 0});
    // A disabled collider is not part of the simulation, so three outlines are expected from four
    // objects.
    box(off, {1, 1}).setEnabled(false);
    go(off);

    auto shapes = physics->colliderOutlines();
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_FALSE(shapeOf(shapes, off));

    const ColliderOutline* c = shapeOf(shapes, crate);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->closed);
    EXPECT_FALSE(c->trigger);
    ASSERT_EQ(c->points.size(), 4u);
    // Local corners (0..1, -0.5..0.5), scaled by 2 along x, turned a quarter, moved to (10, 0).
    for (Vec2 expected : {Vec2{10.5f, 0}, Vec2{10.5f, 2}, Vec2{9.5f, 2}, Vec2{9.5f, 0}}) {
        // Searches the whole outline for the corner, so the test doesn't depend on which corner
        // comes first or on the winding.
        bool found = std::any_of(c->points.begin(), c->points.end(), [&](Vec2 p) { return near(p, expected); });
        EXPECT_TRUE(found) << expected.x << ", " << expected.y;
    }
    const ColliderOutline* k = shapeOf(shapes, coin);
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->trigger);
    EXPECT_EQ(k->points.size(), 24u);
    // A circle is drawn as 24 points, and they must lie on the radius around the coin's centre.
    for (Vec2 p : k->points) EXPECT_NEAR(Vec2::distance(p, {0, 3}), 0.5f, 1e-4f);
    const ColliderOutline* g = shapeOf(shapes, ground);
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->closed);
    // An edge keeps its points in the authored order and isn't closed, so the peak is still at
    // index 1.
    ASSERT_EQ(g->points.size(), 3u);
    EXPECT_TRUE(near(g->points[1], {0, 1}));
}

TEST(ShapeGeometry, ConvexPiecesCoverAConcaveOutlineWithoutGaps) {
    std::vector<Vec2> u{{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}};
    // The list above runs counter-clockwise, so this makes it clockwise. The pieces must come out
    // with positive area all the same.
    std::reverse(u.begin(), u.end());  // either winding
    std::vector<std::vector<Vec2>> pieces;
    ASSERT_TRUE(geometry::convexPieces(u, pieces));
    float area = 0;
    for (const auto& p : pieces) {
        EXPECT_GE(p.size(), 3u);
        EXPECT_LE(p.size(), static_cast<std::size_t>(geometry::kMaxPolygonVertices));
        EXPECT_GT(geometry::signedArea(p), 0.0f);
        area += geometry::signedArea(p);
    }
    // The outline is 4 * 2 = 8 less the 2 * 1 notch. A gap between pieces would give less than 6,
    // an overlap or a filled notch more.
    EXPECT_NEAR(area, 6.0f, 1e-4f);
}

TEST(ShapeGeometry, BigConvexOutlinesAreSplitIntoPiecesBox2DTakes) {
    std::vector<Vec2> circle;
    for (int i = 0; i < 20; ++i) {
        float t = 2.0f * 3.14159265f * static_cast<float>(i) / 20.0f;
        circle.push_back({std::cos(t), std::sin(t)});
    }
    std::vector<std::vector<Vec2>> pieces;
    ASSERT_TRUE(geometry::convexPieces(circle, pieces));
    // Twenty corners are more than one Box2D polygon can hold, so even a convex outline has to be
    // cut up.
    EXPECT_GT(pieces.size(), 1u);
    float area = 0;
    for (const auto& p : pieces) {
        EXPECT_LE(p.size(), static_cast<std::size_t>(geometry::kMaxPolygonVertices));
        EXPECT_TRUE(geometry::hullUsable(p.data(), static_cast<int>(p.size())));
        area += geometry::signedArea(p);
    }
    // The pieces must add up to the area of the outline they came from, so no corner may be
    // dropped to meet the limit.
    EXPECT_NEAR(area, geometry::signedArea(circle), 1e-4f);
}

struct OutlineCase {
    std::vector<Vec2> points;
    bool ok;
    const char* message;
};

TEST(ShapeGeometry, PolygonChecks) {
    const OutlineCase cases[] = {
        {{{0, 0}, {1, 0}, {0, 1}}, true, ""},
        {{{0, 0}, {1, 0}}, false, "at least 3 points, got 2"},
        {{{0, 0}, {1, 0}, {2, 0}}, false, "enclose no area"},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 1}}, false, "crosses itself"},
        {{{0, 0}, {NAN, 0}, {0, 1}}, false, "point 1 is not a finite number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(geometry::checkPolygon(c.points, error), c.ok) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ShapeGeometry, HullUsableRejectsWhatBox2DWouldWeldAway) {
    // These corners are 0.001 apart, closer than the distance at which Box2D merges points. The
    // flat set below fails for another reason: its points lie on one line.
    const Vec2 tiny[] = {{0, 0}, {0.001f, 0}, {0, 0.001f}};
    const Vec2 flat[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const Vec2 fine[] = {{0, 0}, {1, 0}, {0, 1}};
    EXPECT_FALSE(geometry::hullUsable(tiny, 3));
    EXPECT_FALSE(geometry::hullUsable(flat, 4));
    EXPECT_TRUE(geometry::hullUsable(fine, 3));
}

TEST_F(PhysicsTest, AZeroScaleTakesTheColliderOutWithAWarningAndBringsItBack) {
    Log::setPrinting(false);
    GameObject& g = make("Flat", {0, 0});
    // A zero in one axis is enough, because it leaves the box without any width.
    g.transform().setLocalScale({0, 1});
    BoxCollider& c = box(g, {1, 1});
    go(g);
    EXPECT_FALSE(c.isSimulated());
    EXPECT_TRUE(Log::contains("BoxCollider on 'Flat': not simulated: its object's scale is zero"));
    g.transform().setLocalScale({1, 1});
    // The new scale is picked up by the sync, so the collider returns without being added or
    // enabled again.
    physics->syncTransforms();
    EXPECT_TRUE(c.isSimulated());
    EXPECT_TRUE(physics->lineCast({0, 5}, {0, 0}));
    Log::setPrinting(true);
}

}  // namespace
