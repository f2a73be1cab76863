/*
 * Polls the current runner's skill each frame and mirrors it in the badge. The two shown values
 * remember what was last put on screen, so the icon, punch and text are touched only on a change.
 */
#include "ui/level/SkillTimerUI.h"

#include <cmath>
#include <string>

#include "level/GameController.h"
#include "platform/assets/Fields.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skills/SkillBase.h"

namespace Vestro::Game::UI {

ENGINE_REGISTER_COMPONENT(SkillTimerUI, engine::Component);

void SkillTimerUI::describe(engine::ClassBuilder<SkillTimerUI>& c) {
    c.field("badge", &SkillTimerUI::badge)
        .field("imgIcon", &SkillTimerUI::imgIcon)
        .field("txtTime", &SkillTimerUI::txtTime);
}

void SkillTimerUI::onFrame() {
    if (!badge) return;
    auto* gc = Controller::GameController::instance.get();
    engine::GameObject* runner = gc ? gc->currPlayer.get() : nullptr;
    SkillBase* skill = runner ? runner->getComponent<SkillBase>() : nullptr;
    // Any missing link (controller, runner, skill or its info) counts as inactive and hides the
    // badge.
    const bool on = skill && skill->info && skill->isSkillActive();
    if (badge->activeSelf() != on) badge->setActive(on);
    if (!on) {
        // No countdown shows -1, so the next activation writes its text even if it starts at the
        // number last shown.
        shownSeconds_ = -1;
        return;
    }
    if (skill->activations() != shownActivation_) {
        // A new start (or a second item on top): show it.
        shownActivation_ = skill->activations();
        if (imgIcon) imgIcon->setOverrideSprite(skill->info->icon);
        if (auto* tweens = scene().system<engine::TweenSystem>())
            tweens->punchScale(badge->transform(), {0.25f, 0.25f}, 0.4f);
    }
    // Rounding up turns 2.1 seconds into "3" and keeps "1" up until the time is really over.
    const int seconds = static_cast<int>(std::ceil(skill->secondsLeft()));
    if (seconds != shownSeconds_ && txtTime) {
        shownSeconds_ = seconds;
        txtTime->setText(std::to_string(seconds));
    }
}

}  // namespace Vestro::Game::UI
