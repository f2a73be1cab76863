#pragma once
// Immortality: "ImmortalActive" true after the base activation, false
// after the base deactivation, which also ends an immortality item still running.
#include "skills/SkillBase.h"

class RainBoomSkill : public SkillBase {
    ENGINE_COMPONENT(RainBoomSkill)
public:
    void Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo) override;
    void Active() override;

protected:
    void Deactive() override;
    engine::Routine CorouTiming() override;
};
