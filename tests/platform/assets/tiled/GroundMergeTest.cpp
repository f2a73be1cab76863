/*
 * Builds small sets of ground shapes in memory and checks what mergeGround makes of them. Level
 * boxes that share a tag and a top and touch or overlap become one shape: a box when the bottom is
 * flat, otherwise a stepped outline. Sloped boxes, polygons and boxes with no partner come through
 * as they were. Results are mostly looked up by object id rather than by index, since each merged
 * shape carries the ids of all its sources. The helpers describe and check boxes by their edges,
 * with y pointing up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/tiled/GroundMerge.h"

using namespace engine;

namespace {

using Kind = GroundShape::Kind;

// A box by its edges, as level designers think of ground.
GroundShape box(int id, float left, float right, float top, float bottom, const char* tag = "Ground",
                float rotation = 0.0f) {
    GroundShape g;
    g.kind = Kind::Box;
    g.tag = tag;
    // The edges describe the box before rotation, which then turns it about this centre. Edges 0,
    // 4, 2, 1 give centre (2, 1.5) and size (4, 1); top must be above bottom or the height goes
    // negative.
    g.centre = {(left + right) / 2, (top + bottom) / 2};
    g.size = {right - left, top - bottom};
    g.rotation = rotation;
    g.objectIds = {id};
    return g;
}

// The shoelace sum, with the last point joined back to the first. The result is signed, positive
// for counter-clockwise points, so comparing it with a positive area also checks the winding.
float area(const std::vector<Vec2>& pts) {
    double a = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a / 2);
}

// The pointer leads into the vector passed in, so that vector must outlive it. Two ids giving the
// same pointer were merged into one shape; an id found nowhere gives null.
const GroundShape* withId(const std::vector<GroundShape>& shapes, int id) {
    for (const auto& s : shapes)
        if (std::find(s.objectIds.begin(), s.objectIds.end(), id) != s.objectIds.end()) return &s;
    return nullptr;
}

void expectBox(const GroundShape& s, float left, float right, float top, float bottom) {
    // An ASSERT in a helper leaves only the helper, so the calling test carries on after a wrong
    // kind.
    ASSERT_EQ(s.kind, Kind::Box);
    EXPECT_NEAR(s.centre.x - s.size.x / 2, left, 1e-5);
    EXPECT_NEAR(s.centre.x + s.size.x / 2, right, 1e-5);
    EXPECT_NEAR(s.centre.y + s.size.y / 2, top, 1e-5);
    EXPECT_NEAR(s.centre.y - s.size.y / 2, bottom, 1e-5);
    EXPECT_FLOAT_EQ(s.rotation, 0.0f);
}

}  // namespace

TEST(GroundMergeTest, TouchingBoxesOfOneHeightBecomeOneBox) {
    auto out = mergeGround({box(1, 0, 4, 2, 1), box(2, 4, 6, 2, 1), box(3, 6, 10, 2, 1)});
    ASSERT_EQ(out.size(), 1u);
    expectBox(out[0], 0, 10, 2, 1);
    EXPECT_EQ(out[0].tag, "Ground");
    EXPECT_EQ(out[0].objectIds, (std::vector<int>{1, 2, 3}));
}

TEST(GroundMergeTest, ARunOfDifferentDepthsBecomesOneSteppedOutline) {
    // Authored out of order and overlapping: 0..4 one deep, 3..6 two deep.
    auto out = mergeGround({box(2, 3, 6, 2, 0), box(1, 0, 4, 2, 1)});
    ASSERT_EQ(out.size(), 1u);
    const GroundShape& s = out[0];
    ASSERT_EQ(s.kind, Kind::Polygon);
    // The deeper box wins where the two overlap, so the step lies at x = 3, where box 2 begins,
    // and not at 4, where box 1 ends.
    EXPECT_EQ(s.outline, (std::vector<Vec2>{{0, 2}, {0, 1}, {3, 1}, {3, 0}, {6, 0}, {6, 2}}));
    EXPECT_FLOAT_EQ(area(s.outline), 4 * 1 + 3 * 2 - 1 * 1);  // counter-clockwise, the union's area
    EXPECT_EQ(s.objectIds, (std::vector<int>{1, 2}));
    // For an outline, centre and size describe its bounding box: x from 0 to 6 and y from 0 to 2.
    EXPECT_EQ(s.centre, (Vec2{3, 1}));
    EXPECT_EQ(s.size, (Vec2{6, 2}));
}

TEST(GroundMergeTest, TheOutlineFollowsTheDeepestBoxUnderEachStretch) {
    // A shallow box inside a deep one, one sticking out, then a shallow tail.
    auto out = mergeGround({box(1, 0, 10, 5, 0), box(2, 2, 4, 5, 4), box(3, 8, 12, 5, 3), box(4, 12, 14, 5, 4.5f),
                            box(5, 14, 15, 5, 4.5f)});
    ASSERT_EQ(out.size(), 1u);
    // Box 2 adds nothing, as box 1 is deeper over its whole width, and box 3 shows only from 10 to
    // 12. Boxes 4 and 5 share the bottom 4.5, so no point is left at x = 14 where they meet.
    EXPECT_EQ(out[0].outline,
              (std::vector<Vec2>{{0, 5}, {0, 0}, {10, 0}, {10, 3}, {12, 3}, {12, 4.5f}, {15, 4.5f}, {15, 5}}));
    EXPECT_FLOAT_EQ(area(out[0].outline), 10 * 5 + 2 * 2 + 3 * 0.5f);
    // No two neighbouring edges lie on one line.
    const auto& o = out[0].outline;
    for (std::size_t i = 0; i < o.size(); ++i) {
        Vec2 a = o[i], b = o[(i + 1) % o.size()], c = o[(i + 2) % o.size()];
        // The cross product of two successive edges is zero when they lie on one line, and also
        // when a point is repeated, so both kinds of needless point fail here.
        EXPECT_NE((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0.0f) << "at " << i;
    }
}

TEST(GroundMergeTest, GapsAndStepsKeepBoxesApart) {
    struct Case {
        const char* name;
        GroundShape second;
        std::size_t shapes;
    };
    // Every case is set against the same first box, x 0..4 and y 1..2. The gaps of 0.004 and 0.006
    // enclose the tolerance from both sides, so changing it noticeably means changing these
    // numbers.
    const Case cases[] = {
        {"touching", box(2, 4, 6, 2, 1), 1},
        {"overlapping", box(2, 3, 6, 2, 1), 1},
        {"gap within the tolerance", box(2, 4.004f, 6, 2, 1), 1},
        {"top within the tolerance", box(2, 4, 6, 2.004f, 1), 1},
        {"gap just past the tolerance", box(2, 4.006f, 6, 2, 1), 2},
        {"wide gap", box(2, 8, 10, 2, 1), 2},
        {"step up", box(2, 4, 6, 2.5f, 1), 2},
        {"step down", box(2, 4, 6, 1.5f, 1), 2},
        {"other tag", box(2, 4, 6, 2, 1, "GroundSlide"), 2},
        {"slope", box(2, 4, 6, 2, 1, "Ground", 15), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = mergeGround({box(1, 0, 4, 2, 1), c.second});
        EXPECT_EQ(out.size(), c.shapes);
        if (c.shapes == 2) {
            // Kept apart, each keeps its own extent.
            ASSERT_TRUE(withId(out, 1));
            expectBox(*withId(out, 1), 0, 4, 2, 1);
        }
    }
}

TEST(GroundMergeTest, SlopesStaySeparateBoxesAndSplitTheRunsAroundThem) {
    // The slope overlaps its neighbours' range, x 4..8 against 7..9, yet must come out with its
    // centre, size and angle untouched.
    GroundShape slope = box(2, 4, 8, 2.5f, 2, "GroundSlide", 15);
    auto out = mergeGround({box(1, 0, 4, 2, 1), slope, box(3, 7, 9, 3, 2), box(4, 9, 12, 3, 2)});
    ASSERT_EQ(out.size(), 3u);
    const GroundShape* s = withId(out, 2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, Kind::Box);
    EXPECT_FLOAT_EQ(s->rotation, 15.0f);
    EXPECT_EQ(s->centre, slope.centre);
    EXPECT_EQ(s->size, slope.size);
    EXPECT_EQ(s->objectIds, (std::vector<int>{2}));
    expectBox(*withId(out, 1), 0, 4, 2, 1);
    // Equal pointers show that boxes 3 and 4 ended in one shape.
    EXPECT_EQ(withId(out, 3), withId(out, 4));
    expectBox(*withId(out, 4), 7, 12, 3, 2);
}

TEST(GroundMergeTest, DifferentTagsNeverMergeButEachMergesItsOwn) {
    auto out = mergeGround({box(1, 0, 2, 1, 0, "Ground"), box(2, 2, 4, 1, 0, "GroundSlide"),
                            box(3, 4, 6, 1, 0, "GroundSlide"), box(4, 1, 3, 1, 0, "Ground")});
    ASSERT_EQ(out.size(), 2u);
    const GroundShape* ground = withId(out, 1);
    const GroundShape* slide = withId(out, 2);
    ASSERT_TRUE(ground && slide);
    EXPECT_EQ(ground->tag, "Ground");
    EXPECT_EQ(ground->objectIds, (std::vector<int>{1, 4}));
    // The two results still overlap between x = 2 and x = 3: ground of another tag neither cuts a
    // run nor is cut by it. The input also alternates the tags, so merging can't rely on
    // neighbours in the list.
    expectBox(*ground, 0, 3, 1, 0);
    EXPECT_EQ(slide->tag, "GroundSlide");
    EXPECT_EQ(slide->objectIds, (std::vector<int>{2, 3}));
    expectBox(*slide, 2, 6, 1, 0);
}

TEST(GroundMergeTest, QuarterTurnsCountAsAxisAligned) {
    // 1 wide and 2 high once turned a quarter: it covers x 4..5, y 0..2.
    GroundShape turned = box(2, 3.5f, 5.5f, 1.5f, 0.5f, "Ground", -90.0f);
    // A half turn leaves the extent as it was, x 5..7 and y 0..2. It shares its bottom with the
    // turned box, so the outline has no point at x = 5.
    GroundShape upsideDown = box(3, 5, 7, 2, 0, "Ground", 180.0f);
    auto out = mergeGround({box(1, 0, 4, 2, 1), turned, upsideDown});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].outline, (std::vector<Vec2>{{0, 2}, {0, 1}, {4, 1}, {4, 0}, {7, 0}, {7, 2}}));
}

TEST(GroundMergeTest, PolygonsAndLoneBoxesPassThroughUnchanged) {
    GroundShape poly;
    poly.kind = Kind::Polygon;
    poly.tag = "Ground";
    poly.outline = {{10, 0}, {14, 0}, {12, 3}};
    poly.centre = {12, 1.5f};
    poly.size = {4, 3};
    poly.objectIds = {9};
    GroundShape lone = box(1, 0, 4, 2, 1);
    auto out = mergeGround({poly, lone});
    ASSERT_EQ(out.size(), 2u);
    // The polygon is found by its id, so the test doesn't depend on where it lands in the result.
    const GroundShape* p = withId(out, 9);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kind, Kind::Polygon);
    EXPECT_EQ(p->outline, poly.outline);
    expectBox(*withId(out, 1), 0, 4, 2, 1);
    EXPECT_TRUE(mergeGround({}).empty());
}

TEST(GroundMergeTest, ABoxInsideAnotherLeavesOneBox) {
    auto out = mergeGround({box(1, 0, 10, 3, 0), box(2, 2, 4, 3, 2)});
    ASSERT_EQ(out.size(), 1u);
    // The inner box is flush with the top and nowhere deeper, so the bottom stays flat and the
    // result is a plain box rather than an outline. Its id is kept all the same.
    expectBox(out[0], 0, 10, 3, 0);
    EXPECT_EQ(out[0].objectIds, (std::vector<int>{1, 2}));
}

TEST(GroundMergeTest, BoxCornersTurnAboutTheCentre) {
    GroundShape b = box(1, 0, 4, 2, 0, "Ground", 90.0f);
    auto c = b.corners();
    ASSERT_EQ(c.size(), 4u);
    // Corners go counter-clockwise from the unturned bottom left. About the centre (2, 1) that
    // corner is (-2, -1); a quarter turn maps (x, y) to (-y, x), giving (1, -2) and so the point
    // (3, -1).
    const Vec2 expected[4] = {{3, -1}, {3, 3}, {1, 3}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(c[i].y, expected[i].y, 1e-5) << i;
    }
}
