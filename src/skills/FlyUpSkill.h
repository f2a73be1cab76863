#pragma once
// Flight: while it lasts the character flies at its record's flySpeed
// ("FlyActive" with flySpeed after the base activation, with -1 after the
// base deactivation; a flySpeed of 0 or below gives no flight).
#include "skills/SkillBase.h"

class FlyUpSkill : public SkillBase {
    ENGINE_COMPONENT(FlyUpSkill)
public:
    void Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo) override;
    void Active() override;

protected:
    void Deactive() override;
    engine::Routine CorouTiming() override;
};
