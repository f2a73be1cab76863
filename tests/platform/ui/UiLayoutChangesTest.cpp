// The per-frame layout runs only when something changed; each test changes
// one thing between frames and checks that the next frame lays it out. Only
// frames run here (no Canvas::forceUpdate, which always lays out).
#include "UiFixture.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace engine::test {
namespace {

class UiLayoutChangesTest : public UiFixture {
protected:
    UiLayoutChangesTest() : tweens(scene.addSystem(std::make_unique<TweenSystem>())), canvas(makeCanvas()) {}

    // A 600x100 row at the centre (window 340..940 x 310..410) of 100x50
    // entries 10 apart from its left edge, growing with them.
    HorizontalLayoutGroup& makeRow(int entries) {
        row = &element("Row", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {-300, 0}, {600, 100}});
        auto& group = row->gameObject().addComponent<HorizontalLayoutGroup>();
        group.setSpacing(10);
        auto& fitter = row->gameObject().addComponent<ContentSizeFitter>();
        fitter.setHorizontalFit(FitMode::PreferredSize);
        for (int i = 0; i < entries; ++i) addEntry("E" + std::to_string(i));
        return group;
    }
    // The position passed here is only a start value, since the group places the entry. makeRow
    // must have run first, as row is null until then.
    RectTransform& addEntry(const std::string& name) { return element(name, *row, at({}, {100, 50})); }
    // Counts children by hierarchy index, hidden ones included: with the middle of three entries
    // inactive, index 2 is still the last one.
    float entryLeft(int index) const {
        return row->transform().child(index).gameObject().getComponent<RectTransform>()->windowRect().x;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    TweenSystem& tweens;
    Canvas& canvas;
    RectTransform* row = nullptr;
};

// Moves the second entry in two ways, through its Transform by a tween and through its anchored
// position by code. Both must count as a change that makes the group lay out again.
TEST_F(UiLayoutChangesTest, ALayoutGroupPutsBackAChildMovedByATweenOrByCode) {
    makeRow(2);
    frames(2);
    RectTransform& second = *row->transform().child(1).gameObject().getComponent<RectTransform>();
    // The row starts at 340, and one 100 wide entry plus the spacing of 10 puts the second at 450.
    ASSERT_NEAR(second.windowRect().x, 450, 1e-3f);
    Vec2 slot = second.transform().localPosition();

    tweens.localMove(second.transform(), slot + Vec2{0, 200}, 0.1f);
    // Ten frames are about 0.167 s, enough for the 0.1 s tween to end and a layout to follow it.
    frames(10);
    EXPECT_EQ(second.transform().localPosition(), slot) << "the group owns where its children sit";

    second.setAnchoredPosition(second.anchoredPosition() + Vec2{50, 0});
    frame();
    EXPECT_EQ(second.transform().localPosition(), slot);
}

TEST_F(UiLayoutChangesTest, AnElementFollowsItsParentsNewSize) {
    RectTransform& panel = element("Panel", canvas, at({}, {400, 200}));
    // Anchor and pivot are both the bottom right corner. The 400x200 panel covers 440..840 x
    // 260..460 in the window, so the 50x30 corner starts at 840 - 50 = 790 and 460 - 30 = 430.
    RectTransform& corner = element("Corner", panel, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 30}});
    RectTransform& fill = element("Fill", panel, stretch({-20, -20}));
    frames(2);
    expectRect(corner.windowRect(), 790, 430, 50, 30);

    panel.setSizeDelta({600, 300});
    EXPECT_EQ(fill.size(), (Vec2{580, 280})) << "sizes read at once, before any layout";
    frame();
    // At 600x300 the panel covers 340..940 x 210..510, which moves the corner to 890, 480 although
    // nothing on the corner itself was changed.
    expectRect(corner.windowRect(), 890, 480, 50, 30);
    expectRect(fill.windowRect(), 350, 220, 580, 280);

    // The same by a tween of the size.
    RectTransform* p = &panel;
    tweens.value(
        panel.gameObject(), [p] { return p->sizeDelta(); }, [p](Vec2 s) { p->setSizeDelta(s); }, Vec2{200, 100}, 0.1f);
    frames(10);
    // The tween ends at 200x100, so the panel covers 540..740 x 310..410 and the corner lands on
    // 690, 380.
    expectRect(corner.windowRect(), 690, 380, 50, 30);
}

TEST_F(UiLayoutChangesTest, EntriesAddedRemovedOrReorderedAreLaidOutAgain) {
    makeRow(2);
    frames(2);
    // Two entries of 100 and one gap of 10. A third entry makes it 3 x 100 + 2 x 10 = 320.
    ASSERT_NEAR(row->size().x, 210, 1e-3f);

    RectTransform& added = addEntry("Added");
    frame();
    EXPECT_NEAR(added.windowRect().x, 560, 1e-3f) << "a new entry takes the next slot";
    EXPECT_NEAR(row->size().x, 320, 1e-3f) << "and the fitter grows the row";
    frame();  // the pass that follows a pass which changed sizes

    // The extra frame above has used up the follow-up pass, so the reorder has to trigger a layout
    // by itself. The added entry then takes 340 and the old first one moves to 450.
    added.transform().setAsFirstSibling();
    frame();
    EXPECT_NEAR(added.windowRect().x, 340, 1e-3f);
    EXPECT_NEAR(entryLeft(1), 450, 1e-3f);

    scene.destroy(added.gameObject());
    // Once the entry is gone, the old first entry returns to 340 and the row shrinks back to 210.
    frames(2);
    EXPECT_NEAR(entryLeft(0), 340, 1e-3f);
    EXPECT_NEAR(row->size().x, 210, 1e-3f);
}

TEST_F(UiLayoutChangesTest, DeactivatedAndReactivatedObjectsAreLaidOutAgain) {
    makeRow(3);
    frames(2);
    GameObject& middle = row->transform().child(1).gameObject();
    middle.setActive(false);
    frame();
    // The hidden entry gives up its slot and its gap, so the third moves from 560 to 450.
    EXPECT_NEAR(entryLeft(2), 450, 1e-3f) << "the last entry closes the gap";
    middle.setActive(true);
    frame();
    EXPECT_NEAR(entryLeft(2), 560, 1e-3f);

    // A panel resized while a child of it is hidden: the child follows once shown.
    RectTransform& panel = element("Panel", canvas, at({}, {400, 200}));
    RectTransform& corner = element("Corner", panel, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 30}});
    frames(2);
    corner.gameObject().setActive(false);
    // The panel changes while the corner is inactive, so showing the corner again must itself
    // bring it to the new place. Otherwise it would still stand at 790, 430.
    panel.setSizeDelta({600, 300});
    frame();
    corner.gameObject().setActive(true);
    frame();
    expectRect(corner.windowRect(), 890, 480, 50, 30);
}

TEST_F(UiLayoutChangesTest, ANewScreenSizeOrCanvasSettingLaysTheCanvasOutAgain) {
    // Anchored and pivoted at the top right, 10 in from both edges: 1280 - 10 - 100 = 1170 from
    // the left and 10 from the top.
    RectTransform& corner = element("Corner", canvas, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    frames(2);
    expectRect(corner.windowRect(), 1170, 10, 100, 50);

    ui->setScreenSize({2560, 1440});
    frame();
    // Twice the screen gives a canvas scale of 2, so offsets and size double: 2560 - 20 - 200 =
    // 2340.
    expectRect(corner.windowRect(), 2340, 20, 200, 100);

    canvas.setReferenceResolution({2560, 1440});
    frame();
    // With a reference as large as the screen the scale is 1 again, giving 2560 - 10 - 100 = 2450.
    expectRect(corner.windowRect(), 2450, 10, 100, 50);
}

TEST_F(UiLayoutChangesTest, ALayoutSettingChangedBetweenFramesIsLaidOut) {
    HorizontalLayoutGroup& group = makeRow(2);
    frames(2);
    group.setSpacing(30);
    frame();
    // 340 + 100 + 30, the new spacing.
    EXPECT_NEAR(entryLeft(1), 470, 1e-3f);
    // The first value is the left padding, which moves the first entry from 340 to 360.
    group.setPadding({20, 0, 0, 0});
    frame();
    EXPECT_NEAR(entryLeft(0), 360, 1e-3f);
    group.setEnabled(false);
    // Moved while the group is off, so the 360 checked at the end depends on enabling the group
    // being noticed as a change.
    row->transform().child(0).gameObject().getComponent<RectTransform>()->setAnchoredPosition({0, 0});
    frame();
    group.setEnabled(true);
    frame();
    EXPECT_NEAR(entryLeft(0), 360, 1e-3f) << "enabled again, the group places its children";
}

}  // namespace
}  // namespace engine::test
