/*
 * Checks how anchors, pivot, offset and size delta become a rectangle in window pixels, and how
 * that layout stays in step with the object's Transform. Layout offsets and UI world positions
 * have y up, while window rectangles have y down from the top left, so many expected values flip y
 * against the 720 px height. Most tests build elements under a canvas, call forceUpdate to run the
 * layout, and compare rectangles or positions. Others write through the Transform, a new parent or
 * a placement call and check that the anchored values follow.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"

namespace engine::test {
namespace {

// One parent and child placement with the child's expected rectangle, worked out by hand.
struct NestedCase {
    const char* label;
    Placement parent;  // under a 1280x720 canvas
    Placement child;
    ScreenRect expected;  // child, window pixels
};
void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.label; }

class NestedRectTest : public UiFixture, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedRectTest, ChildRectFollowsParentRect) {
    const NestedCase& c = GetParam();
    Canvas& canvas = makeCanvas();
    RectTransform& parent = element("Parent", canvas, c.parent);
    RectTransform& child = element("Child", parent, c.child);
    // Window rectangles are read after a layout pass, so the canvas is updated before the
    // comparison.
    canvas.forceUpdate();
    expectRect(child.windowRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
}

// Parent: 400x200 centred, i.e. window (440, 260)-(840, 460).
const Placement kPanel = at({0, 0}, {400, 200});

// Size is the anchor span plus the size delta, and the pivot is placed at the anchor point plus
// the offset. For stretchWithInset that is 400 - 20 by 200 - 40, centred in the panel. offsetUp
// moves 20 up, so y falls from 335 to 315. pivotTopRight puts its top right corner on (640, 360),
// so it starts at x 580. In parentStretched the parent is 1080x620 from (100, 50), which is still
// centred on the screen.
INSTANTIATE_TEST_SUITE_P(
    Layouts, NestedRectTest,
    ::testing::Values(
        NestedCase{"centred", kPanel, at({0, 0}, {100, 50}), {590, 335, 100, 50}},
        NestedCase{"offsetUp", kPanel, at({10, 20}, {100, 50}), {600, 315, 100, 50}},
        NestedCase{"stretchWithInset", kPanel, stretch({-20, -40}), {450, 280, 380, 160}},
        NestedCase{"bottomRightCorner", kPanel, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 30}}, {790, 430, 50, 30}},
        NestedCase{"leftHalf", kPanel, {{0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, {440, 260, 200, 200}},
        NestedCase{"pivotTopRight", kPanel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {60, 40}}, {580, 360, 60, 40}},
        // Size never goes negative: a sizeDelta that would make it so gives zero.
        NestedCase{"negativeSize", kPanel, stretch({-500, 0}), {640, 260, 0, 200}},
        // Parent stretched with margins and itself anchored off-centre.
        NestedCase{"parentStretched",
                   {{0, 0}, {1, 1}, {0, 0}, {100, 50}, {-200, -100}},
                   at({0, 0}, {100, 100}),
                   {590, 310, 100, 100}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiFixture, SizeAndSetSizeAgreeUnderStretchAnchors) {
    Canvas& canvas = makeCanvas();
    RectTransform& panel = element("Panel", canvas, kPanel);
    // The anchors span the panel's width but no height, so the size delta is an addition in x and
    // the plain size in y.
    RectTransform& bar = element("Bar", panel, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}});
    EXPECT_EQ(bar.size(), (Vec2{400, 30}));
    // setSize has to solve for the delta: 300 - 400 gives -100. That delta is kept when the panel
    // grows, so the width becomes 600 - 100 = 500.
    bar.setSize({300, 40});
    EXPECT_EQ(bar.sizeDelta(), (Vec2{-100, 40}));
    EXPECT_EQ(bar.size(), (Vec2{300, 40}));
    panel.setWidth(600);
    EXPECT_EQ(bar.size(), (Vec2{500, 40})) << "stretch anchors follow the parent";
}

TEST_F(UiFixture, TransformLocalPositionIsThePivotFromTheParentPivot) {
    Canvas& canvas = makeCanvas();
    RectTransform& panel = element("Panel", canvas, kPanel);
    RectTransform& corner = element("Corner", panel, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}});
    canvas.forceUpdate();
    // From the panel's central pivot its top left corner is (-200, 100); adding the offset (10,
    // -10) gives (-190, 90). In window pixels that is (450, 270), and 720 - 270 makes the world y
    // 450.
    EXPECT_EQ(corner.transform().localPosition(), (Vec2{-190, 90}));
    // UI world is window pixels with y up.
    EXPECT_EQ(corner.transform().position(), (Vec2{450, 450}));
}

TEST_F(UiFixture, MovingTheTransformMovesAnchoredPosition) {
    Canvas& canvas = makeCanvas();
    RectTransform& content = element("Content", canvas, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {100, 0}, {300, 100}});
    canvas.forceUpdate();
    Vec2 local = content.transform().localPosition();
    // The write has to flow back into the anchored position, 100 + 2000 = 2100. If it changed the
    // Transform alone, the next layout pass would undo it.
    content.transform().setLocalPosition(local + Vec2{2000, 0});
    EXPECT_EQ(content.anchoredPosition(), (Vec2{2100, 0}));
    canvas.forceUpdate();
    EXPECT_EQ(content.transform().localPosition(), (local + Vec2{2000, 0})) << "the layout keeps the move";
    content.setAnchoredPosition({50, 10});
    // Read without a layout pass, so setAnchoredPosition must update the Transform at once.
    // Against the original offset of (100, 0) the change is (-50, 10).
    EXPECT_EQ(content.transform().localPosition(), (local + Vec2{-50, 10}));
}

TEST_F(UiFixture, TransformScaleScalesTheElementOnScreenAndItsHitArea) {
    Canvas& canvas = makeCanvas();
    RectTransform& e = element("Pop", canvas, at({0, 0}, {100, 100}));
    // Scaling works around the central pivot, so 100 px becomes 150 and the element covers 565 to
    // 715 by 285 to 435. The point (570, 290) is inside the enlarged area but outside the unscaled
    // one.
    e.transform().setLocalScale({1.5f, 1.5f});
    canvas.forceUpdate();
    expectRect(e.windowRect(), 565, 285, 150, 150);
    EXPECT_TRUE(e.containsWindowPoint({570, 290}));
    EXPECT_FALSE(e.containsWindowPoint({580, 280}));
    EXPECT_EQ(e.size(), (Vec2{100, 100})) << "scale is not size";
}

TEST_F(UiFixture, PlacedTransformWinsOverAuthoredAnchoredPositionAtCreation) {
    Canvas& canvas = makeCanvas();
    canvas.forceUpdate();
    // As a template instantiated at a world position builds it: inactive, placed, then activated.
    GameObject& g = scene.createObject("Card", &canvas.transform(), false);
    RectTransform& rt = g.addComponent<RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    // The position is set while the object is inactive, after its anchors are chosen. Activation
    // must derive the anchored position from it rather than reset the object to its default
    // offset. World y 200 is window y 720 - 200 = 520.
    g.transform().setPosition({300, 200});
    g.setActive(true);
    canvas.forceUpdate();
    EXPECT_EQ(g.transform().position(), (Vec2{300, 200}));
    EXPECT_EQ(rt.windowCenter(), (Vec2{300, 520}));
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{300, 200}));
}

TEST_F(UiFixture, ReparentingKeepsThePlaceOnScreen) {
    Canvas& canvas = makeCanvas();
    RectTransform& a = element("A", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300}});
    RectTransform& b = element("B", canvas, {{1, 1}, {1, 1}, {1, 1}, {-50, -50}, {200, 200}});
    RectTransform& item = element("Item", a, at({0, 0}, {40, 40}));
    canvas.forceUpdate();
    Vec2 before = item.windowCenter();
    // The item's centre is at (250, 470) and b's at (1130, 150). To stay put, the item needs a new
    // offset of 880 left and 320 down from its new parent.
    item.transform().setParent(&b.transform());
    canvas.forceUpdate();
    EXPECT_NEAR(item.windowCenter().x, before.x, 1e-3f);
    EXPECT_NEAR(item.windowCenter().y, before.y, 1e-3f);
}

TEST_F(UiFixture, PlaceAtWindowScreenAndWorldPoints) {
    ui->setScreenSize({2400, 1080});
    Canvas& canvas = makeCanvas();
    RectTransform& counter = element("Counter", canvas, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 40}});
    RectTransform& coin = element("Coin", canvas, at({0, 0}, {30, 30}));
    canvas.forceUpdate();

    coin.placeAtWindowPoint({600, 300});
    EXPECT_NEAR(coin.windowCenter().x, 600, 1e-3f);
    EXPECT_NEAR(coin.windowCenter().y, 300, 1e-3f);

    // A camera that maps world units to screen pixels (100 px per unit, y flipped, origin at the centre).
    auto worldToScreen = [](Vec2 w) { return Vec2{1200 + w.x * 100, 540 - w.y * 100}; };
    coin.placeAtWorldPoint({2, 1}, worldToScreen);
    EXPECT_NEAR(coin.windowCenter().x, 1400, 1e-3f);
    EXPECT_NEAR(coin.windowCenter().y, 440, 1e-3f);

    // World positions of UI objects are comparable across the canvas: a flight to the counter ends on it.
    coin.transform().setPosition(counter.transform().position());
    canvas.forceUpdate();
    EXPECT_NEAR(coin.windowCenter().x, counter.localToWindow({0, 0}).x, 1e-3f);
}

TEST_F(UiFixture, ObjectWithoutRectTransformIsAPointForItsChildren) {
    Canvas& canvas = makeCanvas();
    GameObject& holder = scene.createObject("Holder", &canvas.transform());
    holder.transform().setLocalPosition({100, 0});
    // The holder has no rectangle, so the anchors span zero and the delta alone gives the size:
    // 20x20 around the holder's point at window (740, 360).
    RectTransform& child = element("Child", holder, stretch({20, 20}));
    canvas.forceUpdate();
    EXPECT_EQ(child.size(), (Vec2{20, 20}));
    expectRect(child.windowRect(), 730, 350, 20, 20);
}

}  // namespace
}  // namespace engine::test
