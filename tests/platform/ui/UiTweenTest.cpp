/*
 * Runs tweens on laid-out UI elements and checks that layout and animation do not fight over the
 * position. The fixture adds a TweenSystem to the scene and makes one canvas. Each test lays out
 * its elements with a frame, starts a tween through the local, anchored or world position, runs
 * more frames than the tween needs, and compares where the element ends.
 */
#include "UiFixture.h"
#include "platform/tween/TweenSystem.h"

namespace engine::test {
namespace {

// Screens animate UI elements through their Transforms and anchored positions.
class UiTweenTest : public UiFixture {
protected:
    UiTweenTest() : tweens(scene.addSystem(std::make_unique<TweenSystem>())), canvas(makeCanvas()) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    TweenSystem& tweens;
    Canvas& canvas;
};

TEST_F(UiTweenTest, SlideInByLocalMoveAndScaleEndsOnTheLaidOutPlace) {
    RectTransform& panel = element("World", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {600, 300}});
    // The resting place is known only after a layout, and the tween below uses it as its target.
    frame();
    ScreenRect rest = panel.windowRect();
    Vec2 local = panel.transform().localPosition();
    panel.transform().setLocalScale({0.7f, 0.7f});
    // Starts 700 units to the right of the resting place, so a layout that ran each frame and
    // reset the position would show at the midway check.
    panel.transform().setLocalPosition(local + Vec2{700, 0});
    tweens.localMove(panel.transform(), local, 0.25f);
    tweens.scale(panel.transform(), {1, 1}, 0.25f);
    // Five frames are about 0.083 s of the 0.25 s tween, so it is still under way. The 20 that
    // follow take it well past the end.
    frames(5);
    float midX = panel.windowRect().x;
    EXPECT_GT(midX, rest.x) << "on its way in from the right";
    EXPECT_LT(midX, rest.x + 700);
    frames(20);
    expectRect(panel.windowRect(), rest.x, rest.y, rest.w, rest.h);
    EXPECT_EQ(panel.anchoredPosition(), (Vec2{0, -100}));
}

TEST_F(UiTweenTest, AnchoredPositionTweenFliesACoinToTheCounter) {
    RectTransform& counter = element("CointsPnl", canvas, {{1, 1}, {1, 1}, {1, 1}, {-40, -30}, {120, 60}});
    // Has the same anchors and pivot as the counter, so an equal anchored position means an equal
    // window point despite the different sizes: 1280 - 40 = 1240 across and 30 down.
    RectTransform& coin = element("Coin", canvas, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 30}});
    frame();
    coin.placeAtWindowPoint({300, 500});
    coin.transform().setAsFirstSibling();  // drawn behind the rest of the HUD
    RectTransform* c = &coin;
    bool landed = false;
    tweens
        .value(
            coin.gameObject(), [c] { return c->anchoredPosition(); }, [c](Vec2 p) { c->setAnchoredPosition(p); },
            counter.anchoredPosition(), 0.5f)
        .onComplete([&] { landed = true; });
    // 40 frames are about 0.67 s, past the 0.5 s the flight takes.
    frames(40);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(coin.localToWindow({0, 0}).x, counter.localToWindow({0, 0}).x, 1e-3f);
    EXPECT_NEAR(coin.localToWindow({0, 0}).y, counter.localToWindow({0, 0}).y, 1e-3f);
}

TEST_F(UiTweenTest, WorldMoveBetweenMarkersLandsOnTheMarker) {
    RectTransform& start = element("startPos", canvas, at({-400, 0}, {10, 10}));
    RectTransform& finish = element("finishPos", canvas, at({0, 100}, {10, 10}));
    RectTransform& cards = element("tfParent", canvas, stretch());
    // Lays out the markers, so their world positions are valid when read below. The card is
    // created afterwards, and its first layout comes while the tween is running and must not spoil
    // the landing.
    frame();
    RectTransform& card = element("Card", cards, at({}, {120, 160}));
    card.transform().setPosition(start.transform().position());
    tweens.move(card.transform(), finish.transform().position(), 0.3f);
    frames(30);
    // The card's pivot is its centre, as is the marker's, so equal world positions mean equal
    // window centres.
    Vec2 at = card.windowCenter(), target = finish.windowCenter();
    EXPECT_NEAR(at.x, target.x, 1e-3f);
    EXPECT_NEAR(at.y, target.y, 1e-3f);
}

}  // namespace
}  // namespace engine::test
