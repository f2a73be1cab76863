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
