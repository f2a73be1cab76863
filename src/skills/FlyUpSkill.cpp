/*
 * Adds a flight message to each end of the base skill's run. The timer started by the base Active
 * calls the virtual Deactive, so expiry also sends the stop message.
 */
#include "skills/FlyUpSkill.h"

#include "platform/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(FlyUpSkill, SkillBase);

void FlyUpSkill::Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo) {
    SkillBase::Setup(std::move(skillInfo));
}

void FlyUpSkill::Active() {
    SkillBase::Active();
    if (!info) return;  // the base refused: nothing started
    gameObject().sendMessage("FlyActive", info->bonusStat.flySpeed);
}

void FlyUpSkill::Deactive() {
    SkillBase::Deactive();
    gameObject().sendMessage("FlyActive", -1);
}

engine::Routine FlyUpSkill::CorouTiming() { return SkillBase::CorouTiming(); }
