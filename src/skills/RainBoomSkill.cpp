/*
 * Wraps the base activation and deactivation with an immortality message. A refused activation is
 * recognised by the null info, because the base Active returns nothing to its caller.
 */
#include "skills/RainBoomSkill.h"

#include "platform/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(RainBoomSkill, SkillBase);

void RainBoomSkill::Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo) {
    SkillBase::Setup(std::move(skillInfo));
}

void RainBoomSkill::Active() {
    SkillBase::Active();
    if (!info) return;  // the base refused: nothing started
    gameObject().sendMessage("ImmortalActive", true);
}

void RainBoomSkill::Deactive() {
    SkillBase::Deactive();
    gameObject().sendMessage("ImmortalActive", false);
}

engine::Routine RainBoomSkill::CorouTiming() { return SkillBase::CorouTiming(); }
