/*
 * Checks how a canvas turns its own units into window pixels. Tests set a window size, place
 * elements by anchors, run the layout with a forced update or a whole frame, and compare the
 * resulting window rectangles. The scale factor links everything: sizes and offsets are multiplied
 * by it, while anchors pick the point of the window they start from. Window rectangles count y
 * downwards from the top, but anchored positions count it upwards, so an offset of -10 from a top
 * anchor ends up at +10.
 */
#include "UiFixture.h"

namespace engine::test {
namespace {

struct ScaleCase {
    const char* label;
    Vec2 screen;
    CanvasScaleMode mode;
    float match;
    float scale;
};
// GoogleTest finds this overload by argument type and prints the label for a failing case instead
// of the raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.label; }

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorAndCanvasSize) {
    const ScaleCase& c = GetParam();
    ui->setScreenSize(c.screen);
    Canvas& canvas = makeCanvas();
    canvas.setScaleMode(c.mode);
    canvas.setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    // The canvas size is the window measured in canvas units: 2400x1080 at scale 1.5 is 1600x720.
    EXPECT_NEAR(canvas.canvasSize().x, c.screen.x / c.scale, 1e-2f);
    EXPECT_NEAR(canvas.canvasSize().y, c.screen.y / c.scale, 1e-2f);
    // Expand never makes the canvas smaller than the reference: nothing laid out for 1280x720 is cut.
    if (c.mode == CanvasScaleMode::Expand) {
        EXPECT_GE(canvas.canvasSize().x, 1280.0f - 1e-2f);
        EXPECT_GE(canvas.canvasSize().y, 720.0f - 1e-2f);
    }
}

// Expand takes the smaller of the two ratios: 1024x768 gives 1024/1280 = 0.8 and 768/720 = 1.067,
// so 0.8, and the canvas becomes 1280x960. In the match mode 0 follows the width and 1 the height.
// The blend case has ratios 2 and 1, and sqrt(2 * 1) is 1.414.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{"reference", {1280, 720}, CanvasScaleMode::Expand, 1, 1.0f},
                      ScaleCase{"phone2400x1080", {2400, 1080}, CanvasScaleMode::Expand, 1, 1.5f},
                      ScaleCase{"desktop21x9", {2560, 1080}, CanvasScaleMode::Expand, 1, 1.5f},
                      ScaleCase{"tablet4x3", {1024, 768}, CanvasScaleMode::Expand, 1, 0.8f},
                      ScaleCase{"small", {640, 360}, CanvasScaleMode::Expand, 1, 0.5f},
                      ScaleCase{"matchHeight", {1024, 768}, CanvasScaleMode::MatchWidthOrHeight, 1, 768.0f / 720.0f},
                      ScaleCase{"matchWidth", {2400, 1080}, CanvasScaleMode::MatchWidthOrHeight, 0, 2400.0f / 1280.0f},
                      // Halfway in log space: the geometric mean of the two ratios.
                      ScaleCase{"blend", {2560, 720}, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 1.41421356f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiFixture, CanvasObjectSitsAtWindowCentreWithItsScale) {
    ui->setScreenSize({2400, 1080});
    Canvas& canvas = makeCanvas();
    canvas.forceUpdate();
    EXPECT_EQ(canvas.transform().position(), (Vec2{1200, 540}));
    EXPECT_EQ(canvas.transform().lossyScale(), (Vec2{1.5f, 1.5f}));
    auto* rt = canvas.gameObject().getComponent<RectTransform>();
    ASSERT_NE(rt, nullptr) << "a canvas gets its own RectTransform";
    expectRect(rt->windowRect(), 0, 0, 2400, 1080, 1e-2f);
}

TEST_F(UiFixture, CanvasUnderAScaledHolderStillMapsCanvasUnitsToPixels) {
    GameObject& holder = scene.createObject("SceneRoot");
    // The holder's scale and offset must not reach the window: the corner element is expected at
    // 10,10 with its plain 100x50, not doubled or shifted.
    holder.transform().setLocalScale({2, 2});
    holder.transform().setLocalPosition({50, -30});
    GameObject& g = scene.createObject("Canvas", &holder.transform());
    Canvas& canvas = g.addComponent<Canvas>();
    RectTransform& e = element("Corner", canvas, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}});
    canvas.forceUpdate();
    expectRect(e.windowRect(), 10, 10, 100, 50, 1e-2f);
}

struct EdgeCase {
    const char* label;
    Placement placement;
    Vec2 screen;
    ScreenRect expected;  // window pixels
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.label; }

class AnchoredEdgeTest : public UiFixture, public ::testing::WithParamInterface<EdgeCase> {};

// Elements anchored to an edge stay on that edge however wide the screen is.
TEST_P(AnchoredEdgeTest, StaysOnItsEdge) {
    const EdgeCase& c = GetParam();
    ui->setScreenSize(c.screen);
    Canvas& canvas = makeCanvas();
    RectTransform& e = element("E", canvas, c.placement);
    canvas.forceUpdate();
    expectRect(e.windowRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h, 1e-2f);
}

// The five pairs are lower anchor, upper anchor, pivot, anchored position and size. In a direction
// where the two anchors differ, the size is added to the span between them, so -40 on a full-width
// bar leaves 20 units free on each side.
const Placement kRightMiddle{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {100, 50}};
const Placement kTopLeft{{0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 50}};
const Placement kTopStretch{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 60}};

// At the reference size the right-hand box starts at 1280 - 20 - 100 = 1160 and is centred at 360
// - 25 = 335. On the tablet the scale is 0.8 and the canvas 1280 units wide, so the bar is (1280 -
// 40) * 0.8 = 992 px wide and starts at 20 * 0.8 = 16.
INSTANTIATE_TEST_SUITE_P(
    Screens, AnchoredEdgeTest,
    ::testing::Values(EdgeCase{"rightAtReference", kRightMiddle, {1280, 720}, {1160, 335, 100, 50}},
                      // 2400x1080: scale 1.5, so 20 units are 30 px and the box is 150x75.
                      EdgeCase{"rightOnWidePhone", kRightMiddle, {2400, 1080}, {2220, 502.5f, 150, 75}},
                      EdgeCase{"rightOn21x9", kRightMiddle, {2560, 1080}, {2380, 502.5f, 150, 75}},
                      EdgeCase{"topLeftOnWidePhone", kTopLeft, {2400, 1080}, {30, 30, 150, 75}},
                      // Stretched across the top with 20 units of margin each side.
                      EdgeCase{"topBarOnWidePhone", kTopStretch, {2400, 1080}, {30, 0, 2340, 90}},
                      EdgeCase{"topBarOnTablet", kTopStretch, {1024, 768}, {16, 0, 992, 48}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiFixture, ResizingTheWindowKeepsElementsOnTheirAnchors) {
    Canvas& canvas = makeCanvas();
    RectTransform& e = element("Pause", canvas, kRightMiddle);
    frame();
    expectRect(e.windowRect(), 1160, 335, 100, 50, 1e-2f);
    ui->setScreenSize({2400, 1080});
    // An ordinary frame has to pick up the new size without a forced update.
    frame();
    expectRect(e.windowRect(), 2220, 502.5f, 150, 75, 1e-2f);
    // The resize changes the scale and the anchor's place in the window, never the element's own
    // offset in canvas units.
    EXPECT_EQ(e.anchoredPosition(), (Vec2{-20, 0}));
}

TEST_F(UiFixture, BadReferenceResolutionIsReportedAndReplaced) {
    GameObject& g = scene.createObject("HudCanvas", nullptr, false);
    Canvas& canvas = g.addComponent<Canvas>();
    // Set while the object is still inactive, so the replacement has to be in place before the
    // canvas is switched on. A zero width cannot be kept, as the width ratio divides by it.
    canvas.setReferenceResolution({0, 720});
    EXPECT_TRUE(Log::contains("HudCanvas"));
    EXPECT_TRUE(Log::contains("referenceResolution"));
    EXPECT_EQ(canvas.referenceResolution(), Canvas::kDefaultReference);
    g.setActive(true);
    EXPECT_NEAR(canvas.scaleFactor(), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine::test
