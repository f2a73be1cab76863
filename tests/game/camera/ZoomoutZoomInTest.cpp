// The pinch zoom: two fingers change the camera's size, always clamped to
// [2, 10] and printed on its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "level/ZoomoutZoomIn.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/ParamText.h"

namespace {

// Each test runs against a small scene: a camera of size 5 whose zoom component is pointed at the
// Text under Canvas/Size. Tests drive it through injected touches and whole frames, then read the
// camera size and the text, never the component itself.
class ZoomoutZoomInTest : public gametest::GameFixture {
protected:
    // The base SetUp has to run first, since the scene and the template library used here come
    // from it. The closing frame lets the component update once, so the text is already printed
    // when a test body starts.
    void SetUp() override {
        GameFixture::SetUp();
        nlohmann::json j = R"({
          "name": "Root",
          "children": [
            {"name": "Main Camera", "tag": "MainCamera",
             "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "ZoomoutZoomIn", "text": "Canvas/Size"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}],
             "children": [{"name": "Size", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]}]}
          ]
        })"_json;
        tpl = std::make_unique<engine::Template>(*templates, "test/zoom.json", j);
        ASSERT_NE(tpl->instantiate(*scene, {0, 0}), nullptr);
        // These paths repeat the object names in the JSON above, so both must change together.
        cam = scene->find("Root/Main Camera")->getComponent<engine::Camera>();
        text = scene->find("Root/Canvas/Size")->getComponent<engine::Text>();
        frame();
    }
    float size() const { return cam->orthographicSize(); }

    // Two fingers down at these window x (same y), then each moved by its delta, a frame each.
    void pinch(float x1, float x2, float dx1, float dx2) {
        // The first frame sees both fingers at rest, which gives the move in the second frame a
        // start to be measured from. The third frame takes the release, so a following pinch
        // begins with new touches instead of continuing this one.
        input.touchDown(1, {x1, 360});
        input.touchDown(2, {x2, 360});
        frame();
        input.touchMove(1, {x1 + dx1, 360});
        input.touchMove(2, {x2 + dx2, 360});
        frame();
        input.touchUp(1, {x1 + dx1, 360});
        input.touchUp(2, {x2 + dx2, 360});
        frame();
    }

    std::unique_ptr<engine::Template> tpl;
    engine::Camera* cam = nullptr;
    engine::Text* text = nullptr;
};

// The values are all exact in binary, so the expected strings carry no rounding noise, and whole
// sizes print without a decimal point.
TEST(ZoomTextTest, TheSizeIsPrintedInTheDefaultFloatForm) {
    EXPECT_EQ(ZoomoutZoomIn::SizeText(5.0f), "Camera size 5");
    EXPECT_EQ(ZoomoutZoomIn::SizeText(4.5f), "Camera size 4.5");
    EXPECT_EQ(ZoomoutZoomIn::SizeText(2.25f), "Camera size 2.25");
    EXPECT_EQ(ZoomoutZoomIn::SizeText(10.0f), "Camera size 10");
}

// The JSON gives the Text an empty string, so the text seen here must have been written by the
// component.
TEST_F(ZoomoutZoomInTest, WithNoTouchesTheSizeIsShownAsItIs) {
    EXPECT_FLOAT_EQ(size(), 5.0f);
    EXPECT_EQ(text->text(), "Camera size 5");
}

// Visibility is the active flag of the text's object and follows the debug switch only when a
// frame runs, hence a frame after each change.
TEST_F(ZoomoutZoomInTest, TheReadoutShowsOnlyWithTheDebugView) {
    EXPECT_FALSE(text->gameObject().activeSelf()) << "a player never sees it";
    render->setDebugShapesShown(true);
    frame();
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_EQ(text->text(), "Camera size 5");
    render->setDebugShapesShown(false);
    frame();
    EXPECT_FALSE(text->gameObject().activeSelf());
}

// The x values and deltas are window pixels passed straight to pinch, and expectedSize is the
// result from the starting size of 5.
struct PinchCase {
    float x1, x2, dx1, dx2;
    float expectedSize;
    const char* what;
};
void PrintTo(const PinchCase& c, std::ostream* os) { *os << c.what; }

class PinchTest : public ZoomoutZoomInTest, public ::testing::WithParamInterface<PinchCase> {};

// The size changes by the length of the fingers' relative movement x 0.1.
TEST_P(PinchTest, FingersClosingZoomOutAndSpreadingZoomIn) {
    const PinchCase c = GetParam();
    // For 500 and 780 moved by 10 and -10, the relative movement is 20 px, times 0.1 gives 2, and
    // closing adds it: 5 + 2 = 7.
    pinch(c.x1, c.x2, c.dx1, c.dx2);
    EXPECT_NEAR(size(), c.expectedSize, 1e-4f) << c.what;
    // The text is compared with the actual size, not the expected one, because the size itself is
    // only checked to within 1e-4.
    EXPECT_EQ(text->text(), ZoomoutZoomIn::SizeText(size())) << c.what;
}

// One finger moving 15 px gives 1.5, so 5 falls to 3.5; equal slides have no relative movement and
// leave 5. The crossing fingers end at 700 and 580: the gap shrinks from 280 to 120, so it counts
// as closing even though their order has swapped.
INSTANTIATE_TEST_SUITE_P(Pinches, PinchTest,
                         ::testing::Values(PinchCase{500, 780, 10, -10, 7.0f, "closing by 20 px: +2"},
                                           PinchCase{500, 780, -10, 10, 3.0f, "spreading by 20 px: -2"},
                                           PinchCase{500, 780, 0, 15, 3.5f, "one finger spreading alone"},
                                           PinchCase{500, 780, 30, 30, 5.0f, "both sliding the same way"},
                                           PinchCase{500, 780, 100, -100, 10.0f, "closing far: clamped at 10"},
                                           PinchCase{200, 1000, -100, 100, 2.0f, "spreading far: clamped at 2"},
                                           PinchCase{500, 780, 200, -200, 10.0f,
                                                     "fingers crossed over, nearer than before"}),
                         [](const auto& info) { return testsupport::camelOf(info.param.what); });

// Each 40 px pinch is worth 4, so the size goes 5, 9, 10 and then stays, and on the way back 10,
// 6, 2 and stays.
TEST_F(ZoomoutZoomInTest, RepeatedPinchesStopAtTheLimitsAndComeBack) {
    for (int i = 0; i < 5; ++i) pinch(300, 900, 20, -20);
    EXPECT_FLOAT_EQ(size(), 10.0f);
    EXPECT_EQ(text->text(), "Camera size 10");
    for (int i = 0; i < 10; ++i) pinch(300, 900, -20, 20);
    EXPECT_FLOAT_EQ(size(), 2.0f);
    EXPECT_EQ(text->text(), "Camera size 2");
    // Closing by 10 px adds 1, giving exactly 3. That holds only if the earlier movement past the
    // limit was dropped and not stored up.
    pinch(300, 900, 5, -5);
    EXPECT_FLOAT_EQ(size(), 3.0f);
}

struct TouchCountCase {
    int fingers;
    float setSize;
    float expected;
};
void PrintTo(const TouchCountCase& c, std::ostream* os) {
    *os << "fingers " << c.fingers << ", size " << c.setSize << " -> " << c.expected;
}

class TouchCountTest : public ZoomoutZoomInTest, public ::testing::WithParamInterface<TouchCountCase> {};

TEST_P(TouchCountTest, WithOneOrThreeFingersTheSizeIsOnlyClampedAndPrinted) {
    const TouchCountCase c = GetParam();
    // The size is set directly on the camera and may lie outside the limits until the component's
    // next frame clamps it.
    cam->setOrthographicSize(c.setSize);
    for (int f = 0; f < c.fingers; ++f) input.touchDown(f + 1, {400.0f + 100.0f * f, 300});
    frame();
    // Finger 0 stays at 400 while the others move away. With three fingers the first two part by
    // 200 px, which would change the size by 20 if they were taken as a pinch.
    for (int f = 0; f < c.fingers; ++f) input.touchMove(f + 1, {400.0f + 300.0f * f, 300});  // spreading wide
    frame();
    EXPECT_FLOAT_EQ(size(), c.expected);
    EXPECT_EQ(text->text(), ZoomoutZoomIn::SizeText(c.expected));
}

// The zero-finger case shows that clamping does not depend on any touch: 12 still becomes 10.
INSTANTIATE_TEST_SUITE_P(Counts, TouchCountTest,
                         ::testing::Values(TouchCountCase{1, 5.0f, 5.0f}, TouchCountCase{1, 14.0f, 10.0f},
                                           TouchCountCase{3, 6.5f, 6.5f}, TouchCountCase{3, 0.5f, 2.0f},
                                           TouchCountCase{0, 12.0f, 10.0f}),
                         [](const auto& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so a size such as 6.5 has to be turned into text that fits.
                             return testsupport::nameOf("Fingers" + std::to_string(info.param.fingers) + "_Size" +
                                                        testsupport::numberText(info.param.setSize));
                         });

TEST_F(ZoomoutZoomInTest, ZoomWorksWhileTheGameIsFrozen) {
    // Pinching reads fingers, not game time: it still works on a paused screen.
    scene->time().setTimeScale(0.0f);
    // The same 20 px spread gives 3 at normal speed; a zoom scaled by game time would leave the
    // size at 5 here.
    pinch(500, 780, -10, 10);
    EXPECT_NEAR(size(), 3.0f, 1e-4f);
}

TEST_F(ZoomoutZoomInTest, WithoutACameraOnItsObjectItReportsAndDoesNothing) {
    // An error is expected, so printing is muted for these frames only. Messages are still
    // recorded, which the contains check relies on.
    engine::Log::setPrinting(false);
    auto& o = scene->createObject("Lonely");
    o.addComponent<ZoomoutZoomIn>();
    frame();
    frame();
    engine::Log::setPrinting(true);
    EXPECT_TRUE(engine::Log::contains("ZoomoutZoomIn on 'Lonely': no Camera on this object"));
    // The size read here is that of the fixture's own camera, which the component on the other
    // object must not touch.
    EXPECT_FLOAT_EQ(size(), 5.0f);
}

}  // namespace
