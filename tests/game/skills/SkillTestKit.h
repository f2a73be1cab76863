#pragma once
// Shared pieces of the skill tests: a stand-in for the character that
// answers every message a skill sends and records it as "Name:value", and a
// fixture that builds skill records, characters and managers.
#include <memory>
#include <string>
#include <vector>

#include "data/SkillInfo.h"
#include "game/GameFixture.h"
#include "game/data/TempContent.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "skills/SkillBase.h"
#include "skills/SkillManager.h"
#include "ui/level/AlertUIPanel.h"

namespace skilltest {

using Vestro::Game::Data::SkillInfo;
using Vestro::Game::Data::UpgradeSkill;

// On the character's object, beside the skill. When `effectPath` is set it
// also does what the character does on "SetActiveSkill" true: spawns that
// effect as its child and sets it up for the skill's timeLife.
class SkillMessageRecorder : public engine::Component {
    ENGINE_COMPONENT(SkillMessageRecorder)
public:
    std::vector<std::string> received;
    std::string effectPath;

    void SetActiveSkill(bool on);
    void BuffForceJump(int plus) { received.push_back("BuffForceJump:" + std::to_string(plus)); }
    void BuffSpeedMovement(int plus) { received.push_back("BuffSpeedMovement:" + std::to_string(plus)); }
    void FlyActive(int speed) { received.push_back("FlyActive:" + std::to_string(speed)); }
    void ImmortalActive(bool on) { received.push_back(std::string("ImmortalActive:") + (on ? "true" : "false")); }

    int count(const std::string& message) const;

    static void describe(engine::ClassBuilder<SkillMessageRecorder>& c);
};

class SkillFixture : public gametest::GameFixture {
protected:
    static std::shared_ptr<SkillInfo> record(int id, int timeLife, int bonusJump = 0, int bonusSpeed = 0,
                                             int flySpeed = 0, std::vector<UpgradeSkill> upgrades = {}) {
        auto r = std::make_shared<SkillInfo>();
        r->IdSkill = id;
        r->name = "Skill " + std::to_string(id);
        r->timeLife = timeLife;
        r->bonusStat.bonusJump = bonusJump;
        r->bonusStat.bonusSpeed = bonusSpeed;
        r->bonusStat.flySpeed = flySpeed;
        r->upgrades = std::move(upgrades);
        return r;
    }

    // A character stand-in carrying the recorder and a skill of class S set up with `info`.
    template <class S>
    S& character(std::shared_ptr<SkillInfo> info, const std::string& effectPath = "") {
        engine::GameObject& obj = scene->createObject("Player", nullptr, false);
        obj.setTag("Player");
        recorder = &obj.addComponent<SkillMessageRecorder>();
        recorder->effectPath = effectPath;
        S& skill = obj.addComponent<S>();
        obj.setActive(true);
        skill.Setup(std::move(info));
        player = obj.handle();
        return skill;
    }

    // A manager over `records`, started (saved levels read) by one frame.
    SkillManager& manager(std::vector<std::shared_ptr<SkillInfo>> records, const std::string& name = "SkillManager") {
        engine::GameObject& obj = scene->createObject(name, nullptr, false);
        auto& m = obj.addComponent<SkillManager>();
        m.skillInfos = std::move(records);
        obj.setActive(true);
        frame();
        return m;
    }

    // A bare alert dialog (text, the three buttons) in this scene.
    AlertUIPanel& installAlert();
    // The text the alert dialog shows now, "" while it is hidden.
    static std::string shownAlert();
    // The dialog's one-button form is up (confirm only, no answer callback).
    bool alertIsConfirmOnly() const;

    datatest::TempContent alertContent;
    SkillMessageRecorder* recorder = nullptr;
    engine::Handle<engine::GameObject> player;
};

}  // namespace skilltest
