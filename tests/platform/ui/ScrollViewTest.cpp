/*
 * Checks how a ScrollView moves its content under drags, glides and moves from code, and how it
 * shares presses with the buttons inside it. The fixtures build a view with an Image, attach
 * larger content and run one frame, so each test starts from a settled layout. Pointer events go
 * in through frame callbacks, and results are read from the content's window rectangle, the
 * velocity and the normalized position. Clamping keeps the content covering the view; the elastic
 * mode may pass the limit for a while. The second fixture repeats the basics on the vertical axis.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollView.h"

namespace engine::test {
namespace {

// A 600x200 horizontal list at the screen centre (window x 340..940) over
// content pivoted on its left edge.
class ScrollViewTest : public UiFixture {
protected:
    ScrollViewTest() : canvas(makeCanvas()) {
        RectTransform& view = element("Stages", canvas, at({0, 0}, {600, 200}));
        view.gameObject().addComponent<Image>().setColor({0.1f, 0.1f, 0.1f, 1});
        scroll = &view.gameObject().addComponent<ScrollView>();
        // The content is 1800 wide in a 600 view, so it can travel 1200: its left edge runs from
        // 340 at the start to -860 at the end.
        content = &element("Content", view, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1800, 200}});
        scroll->setContent(content);
        frame();
    }

    float contentLeft() const { return content->windowRect().x; }
    float contentRight() const { return content->windowRect().right(); }

    // Down at `from`, `frames` even moves to `to`, up at `to` on the frame after.
    void drag(Vec2 from, Vec2 to, int frames, bool release = true) {
        frame([&] { input.pointerDown(from); });
        for (int i = 1; i <= frames; ++i) {
            Vec2 p = Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
            frame([&] { input.pointerMove(p); });
        }
        if (release) frame([&] { input.pointerUp(to); });
    }

    Canvas& canvas;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, DragFollowsThePointer) {
    scroll->setInertia(false);
    // The pointer moves 200 to the left, so the content's left edge goes from 340 to 140.
    drag({800, 360}, {600, 360}, 4, false);
    EXPECT_NEAR(contentLeft(), 140, 1e-3f);
    EXPECT_NE(ui->draggedScrollView(), nullptr);
    frame([&] { input.pointerUp({600, 360}); });
    EXPECT_NEAR(contentLeft(), 140, 1e-3f) << "no inertia: it stays where it was let go";
    EXPECT_EQ(ui->draggedScrollView(), nullptr);
}

TEST_F(ScrollViewTest, ClampedAtBothEnds) {
    drag({400, 360}, {900, 360}, 5);  // pull past the start
    EXPECT_NEAR(contentLeft(), 340, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);
    drag({900, 360}, {-1500, 360}, 10);  // far past the end
    // The release leaves a fast glide, so frames are run until it has had time to stop. Velocity
    // must then be exactly zero rather than still pushing against the limit.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_NEAR(contentRight(), 940, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-5f);
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0})) << "the glide stops at the limit";
}

TEST_F(ScrollViewTest, InertiaGlidesOnAndDecays) {
    // The left edge is the pivot, so widening the content adds length on the right and leaves the
    // start in place.
    content->setWidth(50000);          // long enough never to reach the end
    drag({900, 360}, {700, 360}, 10);  // 20 px a frame to the left
    float v0 = scroll->velocity().x;
    ASSERT_LT(v0, -100.0f) << "it keeps the drag's speed";
    float previousLeft = contentLeft();
    float previousSpeed = std::abs(v0);
    int frames = 0;
    while (scroll->velocity().x != 0.0f && frames < 2000) {
        frame();
        ++frames;
        // The small tolerance allows a last frame with no visible movement, while the speed check
        // below stays strict.
        EXPECT_LT(contentLeft(), previousLeft + 1e-4f) << "keeps going the same way";
        EXPECT_LT(std::abs(scroll->velocity().x), previousSpeed) << "slower every frame";
        previousLeft = contentLeft();
        previousSpeed = std::abs(scroll->velocity().x);
        if (frames == 60) {
            EXPECT_NEAR(previousSpeed, std::abs(v0) * 0.135f, 1.0f) << "0.135 of the speed is left after one second";
        }
    }
    EXPECT_LT(frames, 2000) << "it comes to rest";
    EXPECT_LT(contentLeft(), 140.0f) << "it travelled past where the finger let go";
}

TEST_F(ScrollViewTest, GlideRunsWhileTheGameIsPaused) {
    // With time scale 0 the scaled frame time is zero, so the glide has to run on unscaled time to
    // move at all.
    scene.time().setTimeScale(0.0f);
    content->setWidth(50000);
    drag({900, 360}, {700, 360}, 10);
    float left = contentLeft();
    frame();
    EXPECT_LT(contentLeft(), left);
}

TEST_F(ScrollViewTest, NormalizedPositionGetAndSet) {
    scroll->setHorizontalNormalizedPosition(0.5f);
    canvas.forceUpdate();
    EXPECT_NEAR(contentLeft(), 340 - 600, 1e-3f);  // half of the 1200 px range
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    // Values outside 0 to 1 are clamped, so 3 ends at 1 and -1 at 0.
    scroll->setHorizontalNormalizedPosition(3.0f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-5f);
    scroll->setHorizontalNormalizedPosition(-1.0f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(ScrollViewTest, MovesFromCodeAreHeldWithinTheLimits) {
    scroll->setHorizontalNormalizedPosition(0.75f);
    // Pushing the content far toward its start, as the world map does to show its first stage.
    Vec2 local = content->transform().localPosition();
    // At 0.75 the content is 900 past its start, so a push of 2000 would leave it 1100 beyond the
    // limit. The update must pull it back to 340.
    content->transform().setLocalPosition(local + Vec2{2000, 0});
    canvas.forceUpdate();
    EXPECT_NEAR(contentLeft(), 340, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(ScrollViewTest, ContentNarrowerThanTheViewSitsAtTheStart) {
    // At 300 wide in a 600 view there is no scroll range. The position must be a plain 0, not a
    // division by zero, and neither an offset nor a drag may move the content.
    content->setWidth(300);
    content->setAnchoredPosition({150, 0});
    canvas.forceUpdate();
    EXPECT_NEAR(contentLeft(), 340, 1e-3f);
    drag({600, 360}, {800, 360}, 5);
    EXPECT_NEAR(contentLeft(), 340, 1e-3f);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollViewTest, ElasticStretchesPastTheEndAndSpringsBack) {
    scroll->setMovementType(ScrollMovement::Elastic);
    // The press is kept down so the stretch can be measured before the spring starts. The finger
    // moves 200, so a rigid follow would put the left edge at 540.
    drag({400, 360}, {600, 360}, 5, false);
    EXPECT_GT(contentLeft(), 340.0f) << "pulled past the start";
    EXPECT_LT(contentLeft(), 540.0f) << "but less far than the finger";
    frame([&] { input.pointerUp({600, 360}); });
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_NEAR(contentLeft(), 340, 0.5f);
    EXPECT_EQ(scroll->velocity().x, 0.0f);
}

TEST_F(ScrollViewTest, TapOnAnEntryClicksAndADragDoesNot) {
    int clicks = 0;
    button("Stage1", *content, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {160, 160}}, &clicks);
    tap({440, 360});
    EXPECT_EQ(clicks, 1);
    // The button moves along with the content and is still under the pointer at the release. The
    // click is therefore lost to the drag itself, not to a miss.
    drag({440, 360}, {300, 360}, 5);
    EXPECT_EQ(clicks, 1) << "the drag took the press over";
    // The drag alone gives 340 - 140 = 200. The wide tolerance leaves room for the glide on the
    // release frame, at about 28 px a frame.
    EXPECT_NEAR(contentLeft(), 200, 30.0f);
}

TEST_F(ScrollViewTest, EntriesOutsideTheViewportTakeNoPress) {
    int clicks = 0;
    // At the start this entry covers x 1040 to 1140, beyond the view's right edge at 940.
    // Scrolling half of the 1200 range moves it left by 600.
    button("Stage5", *content, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {700, 0}, {100, 100}}, &clicks);
    frame();
    frame([&] { input.pointerDown({1090, 360}); });  // where it would be, outside the 340..940 view
    EXPECT_FALSE(input.pressTakenByUi());
    frame([&] { input.pointerUp({1090, 360}); });
    EXPECT_EQ(clicks, 0);
    scroll->setHorizontalNormalizedPosition(0.5f);  // brings it into view at 440..540
    tap({490, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ContentPositionToShowAChild) {
    auto& row = content->gameObject().addComponent<HorizontalLayoutGroup>();
    row.setChildAlignment(TextAnchor::MiddleLeft);
    std::vector<RectTransform*> stages;
    // Nine entries of 200 fill the 1800 px of content exactly, so entry 3 starts at 600 and needs
    // an offset of -600. Entry 8 starts at 1600, but the range ends at 1200.
    for (int i = 0; i < 9; ++i) stages.push_back(&element("Stage" + std::to_string(i), *content, at({}, {200, 200})));
    Vec2 p3 = scroll->contentPositionToShow(*stages[3]);
    EXPECT_NEAR(p3.x, -600, 1e-3f);
    EXPECT_NEAR(p3.y, 0, 1e-3f);
    Vec2 p8 = scroll->contentPositionToShow(*stages[8]);
    EXPECT_NEAR(p8.x, -1200, 1e-3f) << "held within the limits";
    EXPECT_NEAR(contentLeft(), 340, 1e-3f) << "nothing moved";
    // The returned value is an anchored position, so it can be assigned directly to bring the
    // entry to the view's left edge.
    content->setAnchoredPosition(p3);
    canvas.forceUpdate();
    EXPECT_NEAR(stages[3]->windowRect().x, 340, 1e-3f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A vertical list: 300x400 at the centre (window 490..790 x 160..560), content 900 tall pinned at its top.
class VerticalScrollTest : public UiFixture {
protected:
    // Horizontal movement is switched off so sideways drags can be shown to have no effect, and
    // inertia is off so positions are exact right after a move.
    VerticalScrollTest() : canvas(makeCanvas()) {
        RectTransform& view = element("Shop", canvas, at({0, 0}, {300, 400}));
        view.gameObject().addComponent<Image>();
        scroll = &view.gameObject().addComponent<ScrollView>();
        scroll->setHorizontal(false);
        scroll->setVertical(true);
        scroll->setInertia(false);
        content = &element("Items", view, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 900}});
        scroll->setContent(content);
        frame();
    }
    Canvas& canvas;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(VerticalScrollTest, StartsAtTheTopAndClampsAtTheBottom) {
    EXPECT_NEAR(content->windowRect().y, 160, 1e-3f);
    // The vertical scale runs opposite to the horizontal one: the starting position reads 1, and
    // the far end reads 0.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f) << "1 is the top";
    frame([&] { input.pointerDown({640, 500}); });
    frame([&] { input.pointerMove({620, 300}); });  // up by 200, and sideways: only y moves
    EXPECT_NEAR(content->windowRect().y, -40, 1e-3f);
    EXPECT_NEAR(content->windowRect().x, 490, 1e-3f);
    // The pointer goes far beyond the 500 px range (900 - 400), so the content stops with its
    // bottom edge on the view's at 560.
    frame([&] { input.pointerMove({620, -900}); });
    frame([&] { input.pointerUp({620, -900}); });
    EXPECT_NEAR(content->windowRect().bottom(), 560, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->setVerticalNormalizedPosition(0.5f);
    // Half of the 500 px range lifts the top edge by 250 from 160.
    EXPECT_NEAR(content->windowRect().y, 160 - 250, 1e-3f);
}

}  // namespace
}  // namespace engine::test
