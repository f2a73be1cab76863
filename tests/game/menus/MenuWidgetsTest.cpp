// Small menu helpers: the scroll snap position and the tap punch.
#include <cmath>

#include "game/GameFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "ui/menus/ButtonPunch.h"
#include "ui/menus/ScrollRectExtensions.h"

namespace menustest {
namespace {

// Builds small canvases in code, without the game's scene, to check two helpers by their numbers:
// the position that scrolls a child into view, and the scale of a button over the frames after a
// tap. Elements are made by one function that parents them and then sets size and position
// relative to the parent.
class MenuWidgetsTest : public gametest::GameFixture {
protected:
    engine::GameObject& element(const char* name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size) {
        auto& obj = scene->createObject(name);
        obj.transform().setParent(&parent.transform(), false);
        auto& rect = obj.addComponent<engine::RectTransform>();
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(at);
        return obj;
    }
};

TEST_F(MenuWidgetsTest, SnapPositionIsTheNegatedHeightOfViewportAndChild) {
    auto& canvas = scene->createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& view = element("View", canvas, {0.0f, 40.0f}, {400.0f, 300.0f});
    auto& scroll = view.addComponent<engine::ScrollView>();
    auto& content = element("Content", view, {0.0f, 0.0f}, {400.0f, 900.0f});
    scroll.setContent(content.getComponent<engine::RectTransform>());
    scroll.setVertical(true);
    auto& child = element("Child", content, {0.0f, -120.0f}, {100.0f, 100.0f});
    // Pinned 120 below the content's top edge, 450 above its centre: only a
    // layout places it, and none has run yet, so the helper must do one.
    child.getComponent<engine::RectTransform>()->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    engine::Vec2 at = ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(
        scroll, *child.getComponent<engine::RectTransform>());
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    // The content is 900 high, so its top edge is 450 above its centre and the child, 120 lower,
    // is at 330. The view itself stands at 40; the sum of 370 is negated.
    EXPECT_FLOAT_EQ(at.y, -(40.0f + 330.0f));
}

TEST_F(MenuWidgetsTest, ATapPunchesTheButtonAndItComesBackToSize) {
    auto& canvas = scene->createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& obj = element("Btn", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
    obj.addComponent<engine::Image>();
    auto& button = obj.addComponent<engine::Button>();
    auto& punch = obj.addComponent<Vestro::Game::UI::ButtonPunch>();
    // Lets the punch component start before the button is clicked.
    frame();
    scene->time().setTimeScale(0.0f);  // menus punch over a frozen game too
    ASSERT_TRUE(button.click());
    float widest = 1.0f;
    for (int i = 0; i < 10; ++i) {
        frame();
        // The peak can fall on any of these frames, so the largest scale seen is kept.
        widest = std::max(widest, obj.transform().localScale().x);
    }
    EXPECT_GT(widest, 1.05f);
    // The scale may grow by at most the punch amount; the small extra allows for float rounding.
    EXPECT_LE(widest, 1.0f + punch.punch + 1e-4f);
    // Time enough for the punch to end, after which both axes must be back at 1 so that repeated
    // taps do not add up.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(obj.transform().localScale().y, 1.0f);
}

}  // namespace
}  // namespace menustest
