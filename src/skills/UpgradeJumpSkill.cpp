/*
 * Forwards each step of the skill's life unchanged to SkillBase, so this class adds a registered
 * component type and no behaviour.
 */
#include "skills/UpgradeJumpSkill.h"

ENGINE_REGISTER_COMPONENT(UpgradeJumpSkill, SkillBase);

void UpgradeJumpSkill::Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo) {
    SkillBase::Setup(std::move(skillInfo));
}

void UpgradeJumpSkill::Active() { SkillBase::Active(); }

void UpgradeJumpSkill::Deactive() { SkillBase::Deactive(); }

engine::Routine UpgradeJumpSkill::CorouTiming() { return SkillBase::CorouTiming(); }
