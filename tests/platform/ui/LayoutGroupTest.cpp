/*
 * Checks where layout groups put their children and how a size fitter follows them. Tests build a
 * canvas with a row or grid, add children whose own placement the group must override, run a
 * layout pass and compare window rectangles. Groups read child sizes, or impose a cell size, and
 * work out positions from padding, spacing and alignment; the fitter then gives the container the
 * group's preferred size. Children added or moved after a pass keep their own placement until the
 * next one, so the tests call for an update before reading results.
 */
#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace engine::test {
namespace {

struct RowCase {
    const char* label;
    TextAnchor alignment;
    bool controlHeight;
    // One rectangle per child, in the order in which the children are created.
    std::vector<ScreenRect> expected;  // window pixels
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.label; }

class HorizontalLayoutTest : public UiFixture, public ::testing::WithParamInterface<RowCase> {};

// A 1000x200 row at the centre (window 140..1140 x 260..460), padding 10/10/5/5,
// spacing 20, children 100x50, 150x80, 100x100: the padded area is 150..1130 x 265..455.
TEST_P(HorizontalLayoutTest, PlacesChildrenInARow) {
    const RowCase& c = GetParam();
    Canvas& canvas = makeCanvas();
    RectTransform& row = element("Row", canvas, at({}, {1000, 200}));
    auto& group = row.gameObject().addComponent<HorizontalLayoutGroup>();
    group.setPadding({10, 10, 5, 5});
    group.setSpacing(20);
    group.setChildAlignment(c.alignment);
    group.setChildControlHeight(c.controlHeight);
    // A starts well off its place and B with stretched anchors, so the expected row can only come
    // from the group's own placement.
    std::vector<RectTransform*> kids{&element("A", row, at({300, 300}, {100, 50})),
                                     &element("B", row, stretch({150, 80})),  // anchors are replaced
                                     &element("C", row, at({}, {100, 100}))};
    // With both anchors at one point, B's size no longer depends on the row's, and 150x80 is its
    // full size.
    kids[1]->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    canvas.forceUpdate();
    // Stops the test here on a mismatch, because the loop indexes the expected list by child
    // number.
    ASSERT_EQ(c.expected.size(), kids.size());
    for (std::size_t i = 0; i < kids.size(); ++i) {
        SCOPED_TRACE(i);
        const ScreenRect& e = c.expected[i];
        expectRect(kids[i]->windowRect(), e.x, e.y, e.w, e.h);
    }
    // The width is 20 of padding plus 100 + 150 + 100 and two gaps of 20, which makes 410. The
    // height is 10 of padding plus the tallest child: C's 100 normally, or 190 once height control
    // has stretched the children to the padded area.
    EXPECT_EQ(group.preferredSize(), (Vec2{20 + 390, 10 + (c.controlHeight ? 190.0f : 100.0f)}));
}

// From the left edge the children start at 150, then 150 + 100 + 20 = 270, then 270 + 150 + 20 =
// 440. Centring shifts the row by half the free width, (980 - 390) / 2 = 295, to 445, and the
// right-hand case starts at 1130 - 390 = 740. Vertically each child is aligned by its own height:
// A at 265 + (190 - 50) / 2 = 335 in the middle, or 455 - 50 = 405 at the bottom.
INSTANTIATE_TEST_SUITE_P(Alignments, HorizontalLayoutTest,
                         ::testing::Values(RowCase{"upperLeft",
                                                   TextAnchor::UpperLeft,
                                                   false,
                                                   {{150, 265, 100, 50}, {270, 265, 150, 80}, {440, 265, 100, 100}}},
                                           RowCase{"middleCenter",
                                                   TextAnchor::MiddleCenter,
                                                   false,
                                                   {{445, 335, 100, 50}, {565, 320, 150, 80}, {735, 310, 100, 100}}},
                                           RowCase{"lowerRight",
                                                   TextAnchor::LowerRight,
                                                   false,
                                                   {{740, 405, 100, 50}, {860, 375, 150, 80}, {1030, 355, 100, 100}}},
                                           RowCase{"controlHeight",
                                                   TextAnchor::UpperLeft,
                                                   true,
                                                   {{150, 265, 100, 190}, {270, 265, 150, 190}, {440, 265, 100, 190}}}),
                         [](const auto& info) { return std::string(info.param.label); });

struct GridCase {
    const char* label;
    GridConstraint constraint;
    int count;
    GridAxis axis;
    TextAnchor alignment;
    // The expected number of columns, then rows, for seven children.
    GridLayoutGroup::Shape shape;
    std::size_t probe;  // which child to check
    Vec2 probeTopLeft;  // window pixels
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.label; }

class GridLayoutTest : public UiFixture, public ::testing::WithParamInterface<GridCase> {};

// Seven children in a 700x400 grid at the centre (window 290..990 x 160..560),
// cells 100x80, spacing 10 across and 20 down.
TEST_P(GridLayoutTest, PlacesChildrenInCells) {
    const GridCase& c = GetParam();
    Canvas& canvas = makeCanvas();
    RectTransform& grid = element("Items", canvas, at({}, {700, 400}));
    auto& group = grid.gameObject().addComponent<GridLayoutGroup>();
    group.setCellSize({100, 80});
    group.setSpacing({10, 20});
    group.setConstraint(c.constraint);
    group.setConstraintCount(c.count);
    group.setStartAxis(c.axis);
    group.setChildAlignment(c.alignment);
    std::vector<RectTransform*> kids;
    // The children start at 30x30 so that the 100x80 checked below can only come from the cell
    // size.
    for (int i = 0; i < 7; ++i) kids.push_back(&element("Item" + std::to_string(i), grid, at({}, {30, 30})));
    canvas.forceUpdate();
    // Asks for the column and row counts directly, so a wrong shape is reported apart from a wrong
    // position.
    GridLayoutGroup::Shape s = group.shapeFor(7);
    EXPECT_EQ(s.columns, c.shape.columns);
    EXPECT_EQ(s.rows, c.shape.rows);
    expectRect(kids[c.probe]->windowRect(), c.probeTopLeft.x, c.probeTopLeft.y, 100, 80);
    // Passes the child's own position back in, so this compares only its size.
    expectRect(kids[0]->windowRect(), kids[0]->windowRect().x, kids[0]->windowRect().y, 100, 80);
}

// Cells start 110 px apart across and 100 px down. The flexible grid fits (700 + 10) / 110,
// rounded down to 6 columns, so child 5 ends the first row at 290 + 5 * 110 = 840 and child 6
// opens the second at 160 + 100 = 260. Two rows need 7 / 2 rounded up to 4 columns. Child 5 is
// then in column 1 when rows fill first, but in column 2 (x = 510) when columns do. The centred
// block is 650x180, leaving 25 px at the left and 110 px above.
INSTANTIATE_TEST_SUITE_P(Shapes, GridLayoutTest,
                         ::testing::Values(GridCase{"flexible",
                                                    GridConstraint::Flexible,
                                                    0,
                                                    GridAxis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {6, 2},
                                                    6,
                                                    {290, 260}},
                                           GridCase{"flexibleLastInRow",
                                                    GridConstraint::Flexible,
                                                    0,
                                                    GridAxis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {6, 2},
                                                    5,
                                                    {840, 160}},
                                           GridCase{"threeColumns",
                                                    GridConstraint::FixedColumnCount,
                                                    3,
                                                    GridAxis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {3, 3},
                                                    4,
                                                    {400, 260}},
                                           GridCase{"twoRows",
                                                    GridConstraint::FixedRowCount,
                                                    2,
                                                    GridAxis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {4, 2},
                                                    5,
                                                    {400, 260}},
                                           GridCase{"twoRowsColumnsFirst",
                                                    GridConstraint::FixedRowCount,
                                                    2,
                                                    GridAxis::Vertical,
                                                    TextAnchor::UpperLeft,
                                                    {4, 2},
                                                    5,
                                                    {510, 260}},
                                           GridCase{"centred",
                                                    GridConstraint::Flexible,
                                                    0,
                                                    GridAxis::Horizontal,
                                                    TextAnchor::MiddleCenter,
                                                    {6, 2},
                                                    0,
                                                    {315, 270}},
                                           // A count below 1 is taken as 1 rather than dividing by zero.
                                           GridCase{"zeroCountIsOne",
                                                    GridConstraint::FixedColumnCount,
                                                    0,
                                                    GridAxis::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {1, 7},
                                                    2,
                                                    {290, 360}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiFixture, ListRebuiltInOneFrameLaysOutOnlyTheNewEntries) {
    Canvas& canvas = makeCanvas();
    // Anchor and pivot sit at the left edge, so when the fitter changes the width the list grows
    // to the right and its left side stays at window x 0.
    RectTransform& list = element("List", canvas, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {10, 200}});
    auto& row = list.gameObject().addComponent<HorizontalLayoutGroup>();
    row.setSpacing(10);
    auto& fitter = list.gameObject().addComponent<ContentSizeFitter>();
    fitter.setHorizontalFit(FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) element("Old" + std::to_string(i), list, at({}, {100, 100}));
    canvas.forceUpdate();
    // Four children of 100 and three gaps of 10. The starting width of 10 has been replaced by the
    // fitter.
    EXPECT_EQ(list.size().x, 430.0f);

    // The screens' way: destroy every child (taking effect at the end of the frame), then build anew.
    for (std::size_t i = list.transform().childCount(); i-- > 0;) scene.destroy(list.transform().child(i).gameObject());
    RectTransform& a = element("New0", list, at({}, {200, 100}));
    RectTransform& b = element("New1", list, at({}, {200, 100}));
    // An inactive child must take no room: counting it would add 200 and another gap of 10.
    element("Hidden", list, at({}, {200, 100})).gameObject().setActive(false);
    canvas.forceUpdate();  // read at once, before the frame ends
    // Two children of 200 and one gap of 10. The four old entries are still waiting for the end of
    // the frame, yet they may not add to the width or push the new ones along.
    EXPECT_EQ(list.size().x, 410.0f);
    EXPECT_NEAR(a.windowRect().x, 0, 1e-3f);
    EXPECT_NEAR(b.windowRect().x, 210, 1e-3f);
}

TEST_F(UiFixture, ForcedRefreshGivesFinalPositionsRightAfterBuilding) {
    Canvas& canvas = makeCanvas();
    RectTransform& content = element("Content", canvas, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 200}});
    auto& row = content.gameObject().addComponent<HorizontalLayoutGroup>();
    row.setSpacing(10);
    row.setPadding({20, 20, 0, 0});
    content.gameObject().addComponent<ContentSizeFitter>().setHorizontalFit(FitMode::PreferredSize);
    // Runs a whole frame with the list still empty, so the stages below are added to a canvas that
    // has already been laid out.
    frame();
    std::vector<RectTransform*> stages;
    for (int i = 0; i < 5; ++i) stages.push_back(&element("Stage" + std::to_string(i), content, at({}, {200, 150})));
    // Each stage still has the placement it was created with, so the first and the last share the
    // same x until a pass runs.
    EXPECT_EQ(stages[4]->windowRect().x, stages[0]->windowRect().x) << "not laid out yet";
    canvas.forceUpdate();
    // Padding of 20 at both ends, five stages of 200 and four gaps of 10 give 1080.
    EXPECT_EQ(content.size().x, 20 + 5 * 200 + 4 * 10 + 20.0f);
    // Each stage starts 200 + 10 after the one before, which puts the fifth at 20 + 840 = 860.
    EXPECT_NEAR(stages[4]->windowRect().x, 20 + 4 * 210, 1e-3f);
    // The Transform is final too (what code moving the list reads).
    EXPECT_NEAR(stages[4]->transform().position().x, 20 + 4 * 210 + 100, 1e-3f);
}

TEST_F(UiFixture, LayoutGroupOverridesChildMovesAtTheNextPass) {
    Canvas& canvas = makeCanvas();
    RectTransform& row = element("Row", canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {600, 100}});
    row.gameObject().addComponent<HorizontalLayoutGroup>();
    RectTransform& a = element("A", row, at({}, {100, 100}));
    canvas.forceUpdate();
    // A position set by hand holds only until the next pass. The group has no padding here, so its
    // only child returns to the row's top left corner at 0,0.
    a.setAnchoredPosition({999, 999});
    canvas.forceUpdate();
    expectRect(a.windowRect(), 0, 0, 100, 100);
}

}  // namespace
}  // namespace engine::test
