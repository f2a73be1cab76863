#include "skills/SkillBase.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "sound/SoundManager.h"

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
    const double now = scene().time().time();
    endsAt_.insert(std::upper_bound(endsAt_.begin(), endsAt_.end(), now + info->timeLife), now + info->timeLife);
    gameObject().sendMessage("SetActiveSkill", true);
    startRoutine(CorouTiming());
    engine::Log::info("Active the skill");
    gameObject().sendMessage("BuffForceJump", info->bonusStat.bonusJump);
    gameObject().sendMessage("BuffSpeedMovement", info->bonusStat.bonusSpeed);
}

void SkillBase::Deactive() {
    const bool wasActive = isActive;
    if (!endsAt_.empty()) endsAt_.erase(endsAt_.begin());  // the timer that ran out first
    isActive = false;
    if (wasActive && info && !info->nameDeactiveSound.empty())
        if (auto* sound = Vestro::Game::Manager::SoundManager::instance.get())
            sound->PlaySound(info->nameDeactiveSound);
    gameObject().sendMessage("SetActiveSkill", false);
    engine::Log::info("Deactive the skill");
    gameObject().sendMessage("BuffForceJump", 0);
    gameObject().sendMessage("BuffSpeedMovement", 0);
}

float SkillBase::secondsLeft() const {
    if (!isActive || endsAt_.empty()) return 0.0f;
    return std::max(0.0f, static_cast<float>(endsAt_.front() - scene().time().time()));
}

engine::Routine SkillBase::CorouTiming() {
    // Read at the start so that a level bought meanwhile changes only later activations.
    const float seconds = info ? static_cast<float>(info->timeLife) : 0.0f;
    co_await engine::WaitSeconds{seconds};
    Deactive();
}
