/*
 * Checks how TiledSpace turns Tiled's pixel coordinates, where y runs down, into world units,
 * where y runs up from the map's bottom edge. Most tests build a TiledObject by hand, pass it
 * through place() and compare the world corners, centre, position, size and rotation with values
 * worked out separately. The last test takes the longer path, from JSON through TiledMap::parse,
 * so that layer offsets and the map's own scale take part too. The two TiledSpace constructor
 * arguments are the map height in pixels and the number of pixels per world unit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/tiled/TiledMap.h"
#include "platform/assets/tiled/TiledObject.h"
#include "platform/assets/tiled/TiledSpace.h"
#include "platform/assets/tiled/TiledTestMaps.h"

using namespace engine;
using namespace tiledtest;
using nlohmann::json;

namespace {

// Absolute tolerance for each component. Sines and cosines in float leave small remainders, for
// example at 90 degrees, so exact comparison would fail.
constexpr float kEps = 1e-4f;

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// Takes the object by value and returns the placed copy, so the caller's object stays unplaced and
// can be changed and placed again, as the polygon test does.
TiledObject placed(const TiledSpace& space, TiledObject o) {
    space.place(o);
    return o;
}

TiledObject rectangle(Vec2 pos, Vec2 size, float rotation) {
    TiledObject o;
    o.shape = TiledShape::Rectangle;
    o.pixelPosition = pos;
    o.pixelSize = size;
    o.pixelRotation = rotation;
    return o;
}

}  // namespace

TEST(TiledSpaceTest, YIsFlippedOnceWithTheMapBottomAtZero) {
    TiledSpace space(160.0f, 10.0f);
    expectNear(space.toWorld({0, 0}), {0, 16}, "top-left corner");
    expectNear(space.toWorld({0, 160}), {0, 0}, "bottom-left corner");
    // x is 100 / 10 = 10, and y is measured from the bottom: (160 - 40) / 10 = 12.
    expectNear(space.toWorld({100, 40}), {10, 12}, "inside");
    expectNear(space.toWorld({-20, 200}), {-2, -4}, "outside the map");
    expectNear(space.toPixel(space.toWorld({37, 81})), {37, 81}, "round trip");
    // An offset has no origin, so its y changes sign but the map height is not added. A size below
    // keeps both signs.
    expectNear(space.toWorldOffset({10, 20}), {1, -2}, "offset");
    expectNear(space.toWorldSize({10, 20}), {1, 2}, "size");
    // Flipping the y axis reverses the sense of turning, so clockwise in Tiled becomes a negative
    // angle in the world.
    EXPECT_FLOAT_EQ(TiledSpace::toWorldRotation(30.0f), -30.0f);
}

TEST(TiledSpaceTest, ARectangleRotatesAboutItsTopLeftCorner) {
    // 40 x 20 pixels at (100, 50), turned 90 degrees clockwise on screen:
    // its width now runs down from the corner and its height to the left,
    // so it covers pixels x 80..100, y 50..90.
    TiledSpace space(160.0f, 10.0f);
    TiledObject o = placed(space, rectangle({100, 50}, {40, 20}, 90));
    // Fatal on purpose: the lines below index the four corners.
    ASSERT_EQ(o.worldPoints.size(), 4u);
    expectNear(o.worldPoints[0], {10, 11}, "top-left (the pivot)");
    expectNear(o.worldPoints[1], {10, 7}, "top-right");
    expectNear(o.worldPoints[2], {8, 7}, "bottom-right");
    expectNear(o.worldPoints[3], {8, 11}, "bottom-left");
    expectNear(o.worldCentre, {9, 9}, "centre");
    expectNear(o.worldPosition, {10, 11}, "position");
    expectNear(o.worldSize, {4, 2}, "size");
    EXPECT_FLOAT_EQ(o.worldRotation, -90.0f);
}

TEST(TiledSpaceTest, ASlopeRotatedAgainstTheClockRisesToTheRight) {
    // The usual slope: Tiled rotation -15 (counter-clockwise on screen).
    TiledSpace space(320.0f, 32.0f);
    TiledObject o = placed(space, rectangle({64, 256}, {256, 32}, -15));
    EXPECT_FLOAT_EQ(o.worldRotation, 15.0f);
    const float c = std::cos(15 * kDegToRad), s = std::sin(15 * kDegToRad);
    // The pivot is (64 / 32, (320 - 256) / 32) = (2, 2), and the rectangle is 8 by 1 units.
    Vec2 tl{2, 2};
    expectNear(o.worldPoints[0], tl, "top-left");
    expectNear(o.worldPoints[1], tl + Vec2{8 * c, 8 * s}, "top-right is higher");
    // One unit down from the pivot is (0, -1); turned by +15 degrees it becomes (s, -c), so the
    // lower corner swings to the right.
    expectNear(o.worldPoints[3], tl + Vec2{1 * s, -1 * c}, "bottom-left");
    expectNear(o.worldCentre, tl + Vec2{4 * c + 0.5f * s, 4 * s - 0.5f * c}, "centre");
    EXPECT_GT(o.worldPoints[1].y, o.worldPoints[0].y);
}

TEST(TiledSpaceTest, CornersAgreeWithTurningInPixelsThenFlipping) {
    // The same corners computed the other way round: Tiled's own rotation in
    // y-down pixels, converted afterwards.
    TiledSpace space(500.0f, 25.0f);
    // Covers no turn, both directions, more than half a turn, and -270, which must land where 90
    // would.
    for (float rot : {0.0f, 30.0f, -45.0f, 135.0f, 200.0f, -270.0f, 359.0f}) {
        SCOPED_TRACE(rot);
        Vec2 pos{123, 321}, size{70, 30};
        TiledObject o = placed(space, rectangle(pos, size, rot));
        const float c = std::cos(rot * kDegToRad), s = std::sin(rot * kDegToRad);
        const Vec2 local[4] = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
        Vec2 sum;
        for (int i = 0; i < 4; ++i) {
            // With y pointing down, this ordinary rotation formula turns clockwise on screen for
            // positive angles, which is Tiled's sense, so no sign change is needed before toWorld.
            Vec2 px = pos + Vec2{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
            expectNear(o.worldPoints[i], space.toWorld(px), "corner");
            sum += o.worldPoints[i];
        }
        expectNear(o.worldCentre, sum / 4.0f, "centre is the corners' mean");
        // Side lengths must survive the turn: 70 / 25 = 2.8 and 30 / 25 = 1.2 units at each angle.
        EXPECT_NEAR(Vec2::distance(o.worldPoints[0], o.worldPoints[1]), 70.0f / 25.0f, kEps);
        EXPECT_NEAR(Vec2::distance(o.worldPoints[1], o.worldPoints[2]), 30.0f / 25.0f, kEps);
    }
}

TEST(TiledSpaceTest, PolygonPointsAreRelativeToTheObjectAndTurnWithIt) {
    TiledSpace space(160.0f, 10.0f);
    TiledObject o;
    o.shape = TiledShape::Polygon;
    o.pixelPosition = {100, 50};
    o.pixelPoints = {{0, 0}, {10, 0}, {0, 20}};
    TiledObject flat = placed(space, o);
    ASSERT_EQ(flat.worldPoints.size(), 3u);
    expectNear(flat.worldPoints[0], {10, 11}, "origin");
    expectNear(flat.worldPoints[1], {11, 11}, "right");
    expectNear(flat.worldPoints[2], {10, 9}, "below, since Tiled's y points down");
    o.pixelRotation = 90;
    TiledObject turned = placed(space, o);
    expectNear(turned.worldPoints[0], {10, 11}, "origin stays");
    expectNear(turned.worldPoints[1], {10, 10}, "right turns down");
    // The pixel offset (0, 20) turns into (-20, 0), giving pixel (80, 50) and so world (8, 11).
    expectNear(turned.worldPoints[2], {8, 11}, "down turns left");
    expectNear(turned.worldCentre, {10, 11}, "a polygon's centre is its position");
}

TEST(TiledSpaceTest, PointsAndEllipsesHaveTheirCentres) {
    TiledSpace space(100.0f, 10.0f);
    TiledObject p;
    p.shape = TiledShape::Point;
    p.pixelPosition = {30, 40};
    p = placed(space, p);
    expectNear(p.worldCentre, {3, 6}, "point");
    EXPECT_TRUE(p.worldPoints.empty());
    TiledObject e = rectangle({30, 40}, {20, 10}, 0);
    e.shape = TiledShape::Ellipse;
    e = placed(space, e);
    // Half the size is added to the top-left corner: pixel (40, 45) becomes (4, (100 - 45) / 10) =
    // (4, 5.5).
    expectNear(e.worldCentre, {4, 5.5f}, "ellipse centre");
}

TEST(TiledSpaceTest, LoadedMapsPlaceObjectsWithTheirLayerOffset) {
    json m = mapWith(json::array({rect(1, "Ground", 0, 64, 64, 32, 90)}));
    // The offset is added in pixels before the flip: (0, 64) + (32, -32) = (32, 32), which gives
    // world (1, (160 - 32) / 32) = (1, 4).
    m["layers"][0]["offsetx"] = 32;
    m["layers"][0]["offsety"] = -32;
    m["properties"] = json::array({property("pixelsPerUnit", "float", 32)});
    std::string error;
    auto map = TiledMap::parse(fixtureContent(), "levels/t.json", m.dump(), error);
    ASSERT_TRUE(map) << error;
    const TiledObject* o = map->findObject(1);
    // Pixel (32, 32) after the offset; the map is 160 pixels high.
    expectNear(o->worldPosition, {1, 4}, "position");
    expectNear(o->worldCentre, {0.5f, 3}, "centre: width runs down, height left");
    expectNear(o->worldSize, {2, 1}, "size");
}
