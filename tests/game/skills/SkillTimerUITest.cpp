// The HUD's skill countdown against a running skill.
#include <gtest/gtest.h>

#include "SkillTestKit.h"
#include "level/GameController.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "skills/UpgradeJumpSkill.h"
#include "ui/level/SkillTimerUI.h"

namespace skilltest {
namespace {

using Vestro::Game::UI::SkillTimerUI;

// Builds by hand the few objects the countdown needs: a game controller that names the current
// player, and a HUD object with a badge holding an icon and a text.
class SkillTimerUITest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        game = &scene->createObject("Game").addComponent<Vestro::Game::Controller::GameController>();
        // Created inactive, so the countdown does not start before its badge, icon and text are
        // assigned. Activating the HUD is therefore the last step of the set-up.
        engine::GameObject& hud = scene->createObject("Hud", nullptr, false);
        hud.addComponent<engine::RectTransform>();
        timer = &hud.addComponent<SkillTimerUI>();
        engine::GameObject& badge = scene->createObject("SkillTimer", &hud.transform(), false);
        badge.addComponent<engine::RectTransform>();
        engine::GameObject& icon = scene->createObject("Icon", &badge.transform());
        icon.addComponent<engine::RectTransform>();
        engine::GameObject& text = scene->createObject("TxtTime", &badge.transform());
        text.addComponent<engine::RectTransform>();
        timer->badge = &badge;
        timer->imgIcon = &icon.addComponent<engine::Image>();
        timer->txtTime = &text.addComponent<engine::Text>();
        hud.setActive(true);
    }
    Vestro::Game::Controller::GameController* game = nullptr;
    SkillTimerUI* timer = nullptr;
};

TEST_F(SkillTimerUITest, ShowsTheIconAndWholeSecondsLeftOnlyWhileTheSkillRuns) {
    auto info = record(3, 4);
    info->icon.path = "sprites/effects/iconSkillJump.svg";
    auto& skill = character<UpgradeJumpSkill>(info);
    // The countdown finds the skill through the controller's current player, so without this line
    // the badge would stay hidden.
    game->currPlayer = player;
    frame();
    EXPECT_FALSE(timer->badge->activeSelf()) << "nothing running";

    skill.Active();
    frame();
    ASSERT_TRUE(timer->badge->activeSelf());
    EXPECT_EQ(timer->imgIcon->overrideSprite().path, "sprites/effects/iconSkillJump.svg");
    EXPECT_EQ(timer->txtTime->text(), "4") << "rounded up: a skill never shows 0 while it lasts";
    // About 2.5 s of the 4 s are left, which rounds up to 3.
    seconds(1.5f);
    EXPECT_EQ(timer->txtTime->text(), "3");
    // Together with the 1.5 s before, 4.1 s have passed, just more than the skill lasts.
    seconds(2.6f);
    EXPECT_FALSE(skill.isSkillActive());
    EXPECT_FALSE(timer->badge->activeSelf()) << "gone with the skill";

    game->currPlayer = nullptr;  // no runner: nothing to show, nothing to crash on
    frames(2);
    EXPECT_FALSE(timer->badge->activeSelf());
}

}  // namespace
}  // namespace skilltest
