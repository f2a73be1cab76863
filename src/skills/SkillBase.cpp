#include "skills/SkillBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

ENGINE_REGISTER_COMPONENT(SkillBase, engine::Component);

void SkillBase::Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo) { info = std::move(skillInfo); }

void SkillBase::Active() {
    if (!info) {
        // A character whose skill id matches no record: the item is still
        // used up, but nothing pretends the skill ran.
        engine::Log::error("skill on '", gameObject().name(), "' activated before Setup gave it a record");
        return;
    }
    isActive = true;
    ++activations_;
    gameObject().sendMessage("SetActiveSkill", true);
    startRoutine(CorouTiming());
    engine::Log::info("Active the skill");
    gameObject().sendMessage("BuffForceJump", info->bonusStat.bonusJump);
    gameObject().sendMessage("BuffSpeedMovement", info->bonusStat.bonusSpeed);
}

void SkillBase::Deactive() {
    isActive = false;
    gameObject().sendMessage("SetActiveSkill", false);
    engine::Log::info("Deactive the skill");
    gameObject().sendMessage("BuffForceJump", 0);
    gameObject().sendMessage("BuffSpeedMovement", 0);
}

engine::Routine SkillBase::CorouTiming() {
    // Read at the start so that a level bought meanwhile changes only later activations.
    const float seconds = info ? static_cast<float>(info->timeLife) : 0.0f;
    co_await engine::WaitSeconds{seconds};
    Deactive();
}
