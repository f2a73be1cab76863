/*
 * Checks which canvases and scroll views of a scene take part as objects are hidden, disabled,
 * reordered or destroyed. The canvas test compares the list from UiTree::canvases after each such
 * change, in two separate scenes. The scroll test has two views in one scene, gives them a
 * velocity and compares how far their contents moved after a frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTree.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

Canvas& addCanvas(Scene& scene, const char* name, int order, Transform* parent = nullptr) {
    Canvas& c = scene.createObject(name, parent).addComponent<Canvas>();
    c.setSortOrder(order);
    return c;
}

}  // namespace

// The scene's list is compared whole each time, so a wrong order fails as well as a missing or
// extra canvas. Equal sort orders fall back to hierarchy order, which is why Menu comes before
// Popup until Popup is made the first sibling.
TEST(CanvasList, SortOrderThenHierarchyAndEachSceneItsOwn) {
    Scene first, second;
    Canvas& hud = addCanvas(first, "Hud", 1);
    Canvas& menu = addCanvas(first, "Menu", 0);
    Canvas& popup = addCanvas(first, "Popup", 0);
    Canvas& elsewhere = addCanvas(second, "Elsewhere", 0);
    EXPECT_EQ(UiTree::canvases(first), (std::vector<Canvas*>{&menu, &popup, &hud}));
    popup.transform().setAsFirstSibling();
    EXPECT_EQ(UiTree::canvases(first), (std::vector<Canvas*>{&popup, &menu, &hud}));

    // A nested canvas sorts by its own order: with 0 it comes before its parent Hud, which has 1.
    // Among the zeros it stands where Hud stands in the hierarchy, after Popup and before Menu.
    Canvas& nested = addCanvas(first, "Nested", 0, &hud.transform());
    EXPECT_EQ(UiTree::canvases(first), (std::vector<Canvas*>{&popup, &nested, &menu, &hud}));
    hud.gameObject().setActive(false);  // hides the nested one too
    EXPECT_EQ(UiTree::canvases(first), (std::vector<Canvas*>{&popup, &menu}));
    hud.gameObject().setActive(true);
    menu.setEnabled(false);
    EXPECT_EQ(UiTree::canvases(first), (std::vector<Canvas*>{&popup, &nested, &hud}));
    first.destroy(nested);  // a marked component is left out at once
    first.destroy(popup.gameObject());
    // Menu is still disabled, so only Hud is left, both before and after the step that follows the
    // destroys.
    EXPECT_EQ(UiTree::canvases(first), (std::vector<Canvas*>{&hud}));
    first.step(kFrame);
    EXPECT_EQ(UiTree::canvases(first), (std::vector<Canvas*>{&hud}));
    EXPECT_EQ(UiTree::canvases(second), (std::vector<Canvas*>{&elsewhere}));
}

// Two glides in one scene: only views that are active and enabled move, and
// destroying one leaves the other gliding.
class ScrollListTest : public UiFixture {
protected:
    // Plain pointers into the scene, not to be used once the view's object has been destroyed.
    struct View {
        ScrollView* scroll;
        RectTransform* content;
    };
    View makeView(Canvas& canvas, const char* name, float y) {
        RectTransform& view = element(name, canvas, at({0, y}, {600, 200}));
        auto* scroll = &view.gameObject().addComponent<ScrollView>();
        // The content is 3000 wide in a 600 wide view and starts at its left edge, which leaves
        // plenty of room to glide left.
        auto* content = &element("Content", view, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {3000, 200}});
        scroll->setContent(content);
        return {scroll, content};
    }
    static float left(const View& v) { return v.content->windowRect().x; }
};

TEST_F(ScrollListTest, OnlyLiveViewsGlide) {
    Canvas& canvas = makeCanvas();
    View top = makeView(canvas, "Top", 200);
    View bottom = makeView(canvas, "Bottom", -200);
    frame();
    const float start = left(top);
    ASSERT_FLOAT_EQ(left(bottom), start);

    // A negative x velocity moves the content left, so a glide shows as a smaller left().
    top.scroll->setVelocity({-500, 0});
    bottom.scroll->setVelocity({-500, 0});
    bottom.scroll->gameObject().setActive(false);
    frame();
    EXPECT_LT(left(top), start);
    EXPECT_FLOAT_EQ(left(bottom), start) << "an inactive view holds still";

    bottom.scroll->gameObject().setActive(true);
    bottom.scroll->setVelocity({-500, 0});  // hiding a view stops its glide
    top.scroll->setEnabled(false);
    const float topHeld = left(top);
    frame();
    EXPECT_FLOAT_EQ(left(top), topHeld) << "a disabled view holds still";
    EXPECT_LT(left(bottom), start);

    top.scroll->setEnabled(true);
    // The velocity is set again so that the check does not depend on whether disabling the view
    // kept its old glide.
    top.scroll->setVelocity({-500, 0});
    // From here on only top is read, as the pointers in bottom are about to become invalid.
    scene.destroy(bottom.scroll->gameObject());
    frame();
    frame();
    EXPECT_LT(left(top), topHeld) << "the remaining view glides on";
}

}  // namespace engine::test
