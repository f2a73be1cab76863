#pragma once
// Base of the six skill components. A skill sits on the character's own
// object, beside the character component, and talks to it only by messages
// sent to that object (one argument each, a receiver must exist there):
//   "SetActiveSkill"     bool  true on Active, false on Deactive
//   "BuffForceJump"      int   info->bonusStat.bonusJump on Active, 0 on Deactive
//   "BuffSpeedMovement"  int   info->bonusStat.bonusSpeed on Active, 0 on Deactive
// Derived skills send their own messages after the base ones.
//
// Activation does not look at whether the skill is already active: each call
// starts its own timer of info->timeLife seconds of game time, and each timer
// calls Deactive once when it runs out. The timers belong to this component,
// so they end unfinished (no Deactive) when the character's object is
// deactivated or destroyed.
//
// Extending: override the four virtual operations and call the base ones
// first; register the class with ENGINE_REGISTER_COMPONENT(Class, SkillBase).
#include <memory>
#include <vector>

#include "data/SkillInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

class SkillBase : public engine::Component {
    ENGINE_COMPONENT(SkillBase)
public:
    // The skill's record, owned by SkillManager and shared with every screen
    // and character that shows it (level and timeLife change in place).
    // Set by Setup; none before.
    std::shared_ptr<Vestro::Game::Data::SkillInfo> info;

    // Stores `skillInfo`; nothing else. Called once by the character right
    // after it is spawned. A null record leaves the skill unable to start.
    virtual void Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo);
    // Starts the skill (six steps: flag, "SetActiveSkill", timer, log line
    // "Active the skill", "BuffForceJump", "BuffSpeedMovement"). Without a
    // record it only logs an error.
    virtual void Active();

    // True from Active until Deactive.
    bool isSkillActive() const { return isActive; }
    // How many times Active started the skill on this character (summaries, tests).
    int activations() const { return activations_; }
    // Game seconds until the first running timer ends the skill; 0 while inactive.
    float secondsLeft() const;

protected:
    // Ends the skill (flag, "SetActiveSkill" false, log line "Deactive the
    // skill", "BuffForceJump" 0, "BuffSpeedMovement" 0), with the record's
    // nameDeactiveSound when it was active. Called by the timer.
    virtual void Deactive();
    // A new timer bound to this skill: reads info->timeLife when it starts,
    // waits that many seconds of game time, then calls Deactive once.
    virtual engine::Routine CorouTiming();

    bool isActive = false;

private:
    int activations_ = 0;
    std::vector<double> endsAt_;  // game times at which the running timers end, earliest first
};
