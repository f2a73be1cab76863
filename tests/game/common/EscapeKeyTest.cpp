#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "platform/ui/Button.h"
#include "ui/common/EscapeKey.h"

namespace {

using Vestro::Game::UI::EscapeKey;

class EscapeKeyTest : public gametest::GameFixture {
protected:
    engine::GameObject& button(const char* name, int& clicks) {
        auto& o = scene->createObject(name);
        o.addComponent<engine::Button>().onClick.add([&clicks] { ++clicks; });
        o.addComponent<EscapeKey>();
        return o;
    }
    void pressEscape() {
        input.keyDown("Escape");
        frame();
        input.keyUp("Escape");
        frame();
    }
};

// A dialog over a screen: Escape closes the dialog first, then goes back on
// the screen, one step per press.
TEST_F(EscapeKeyTest, ClicksOnlyTheButtonShownLast) {
    int screenClicks = 0, dialogClicks = 0;
    button("Back", screenClicks);
    frame();
    auto& close = button("Close", dialogClicks);
    frame();

    pressEscape();
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_EQ(screenClicks, 0);

    close.setActive(false);
    pressEscape();
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_EQ(screenClicks, 1);
}

// A back button that opens a screen with a back button of its own: the one
// press must not also take that second step.
TEST_F(EscapeKeyTest, OnePressGoesBackOneStepEvenWhenTheBackOpensAnotherBack) {
    int mapClicks = 0, upgradeClicks = 0;
    // The map's button comes later in the scene, so it runs after the upgrade's in the frame.
    auto& upgradeBack = scene->createObject("UpgradeBack");
    auto& upgradeButton = upgradeBack.addComponent<engine::Button>();
    upgradeBack.addComponent<EscapeKey>();
    auto& mapBack = button("MapBack", mapClicks);
    frame();  // the map was shown before, so its button has started
    mapBack.setActive(false);
    upgradeButton.onClick.add([&] {
        ++upgradeClicks;
        upgradeBack.setActive(false);
        mapBack.setActive(true);
    });
    frame();

    pressEscape();
    EXPECT_EQ(upgradeClicks, 1);
    EXPECT_EQ(mapClicks, 0);
    pressEscape();
    EXPECT_EQ(mapClicks, 1);
}

// Nothing of one scene's presses carries over to the next, even when the new
// scene is built where the old one was and counts the same frames.
TEST_F(EscapeKeyTest, EveryFreshSceneAnswersItsFirstPress) {
    for (int run = 0; run < 3; ++run) {
        if (run > 0) {
            TearDown();
            SetUp();
        }
        int clicks = 0;
        button("Back", clicks);
        frame();
        pressEscape();
        EXPECT_EQ(clicks, 1) << "scene " << run;
    }
}

TEST_F(EscapeKeyTest, SkipsButtonsThatCannotBePressed) {
    int screenClicks = 0, dialogClicks = 0;
    button("Back", screenClicks);
    frame();
    auto& close = button("Close", dialogClicks);
    close.getComponent<engine::Button>()->setInteractable(false);
    frame();

    pressEscape();
    EXPECT_EQ(dialogClicks, 0);
    EXPECT_EQ(screenClicks, 1);

    input.keyDown("Space");  // other keys do nothing
    frame();
    EXPECT_EQ(screenClicks, 1);
}

}  // namespace
