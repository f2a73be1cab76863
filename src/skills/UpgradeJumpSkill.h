#pragma once
// The stronger jump: the jump and speed bonuses of its record, which every
// skill grants, are its whole effect.
#include "skills/SkillBase.h"

class UpgradeJumpSkill : public SkillBase {
    ENGINE_COMPONENT(UpgradeJumpSkill)
public:
    void Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo) override;
    void Active() override;

protected:
    void Deactive() override;
    engine::Routine CorouTiming() override;
};
