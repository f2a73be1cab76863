/*
 * Holds the skill records, applies the saved levels to them at start and sells upgrades for coins.
 * onCreated claims the shared instance, and onStarted then checks the records and turns each saved
 * level into a longer timeLife. LevelUpSkill changes the record in memory and the saved values
 * together, whereas ResetLevelSkill writes only the saved values. Records are shared pointers, so
 * a holder obtained through GetSkillByID sees later upgrades. Messages to the player go through
 * showAlert.
 */
#include "skills/SkillManager.h"

#include <algorithm>
#include <climits>

#include "data/AlertMessages.h"
#include "data/PrefsKey.h"
#include "data/ProgressKeys.h"
#include "platform/app/Services.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SoleInstance.h"
#include "platform/prefs/PrefsStore.h"
#include "skills/SharedRecordField.h"
#include "skills/SkillAlert.h"

using Vestro::Game::Data::ProgressKeys;

ENGINE_REGISTER_COMPONENT(SkillManager, engine::Component);

engine::Handle<SkillManager> SkillManager::instance;

namespace {

constexpr int kSkillKeyCount = 6;
constexpr int kResetCoins = 10000;

// Durations grow by authored bonuses; a silly table must not overflow.
int addSaturated(int a, int b) {
    // Widened before adding, so INT_MAX + 1 is formed exactly and then clamped back to INT_MAX.
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

void SkillManager::describe(engine::ClassBuilder<SkillManager>& c) {
    c.field("skillInfos", &SkillManager::skillInfos).method("ResetLevelSkill", &SkillManager::ResetLevelSkill);
}

void SkillManager::onCreated() {
    // The result also gates onStarted: a component that fails to claim the instance neither checks
    // the records nor applies levels to them.
    registered_ = engine::claimSoleInstance(instance, *this);
    if (!registered_) return;
}

void SkillManager::onStarted() {
    if (!registered_) return;
    if (skillInfos.size() < static_cast<std::size_t>(kSkillKeyCount))
        engine::Log::warning("SkillManager: skillInfos holds ", skillInfos.size(), " records, expected at least ",
                             kSkillKeyCount);
    warnAboutRecords();
    auto& prefs = engine::Services::of(scene()).prefs();
    for (std::size_t i = 0; i < skillInfos.size(); ++i) {
        if (!skillInfos[i]) continue;
        SkillInfo& skill = *skillInfos[i];
        int level = 1;
        // The key follows the position in skillInfos, not IdSkill, so reordering the list hands
        // saved levels to other skills. A record without a key stays at level 1.
        if (auto key = ProgressKeys::skillLevelKey(static_cast<int>(i))) {
            level = prefs.getInt(*key, 1);
            // A saved 9 with a maximum of 5 becomes 5, and a saved 0 becomes 1.
            int clamped = std::clamp(level, 1, skill.maxLevel());
            if (clamped != level) {
                // Left as saved: a later successful upgrade writes a sound value.
                engine::Log::warning("saved skill level '", *key, "' is ", level, ", outside 1..", skill.maxLevel(),
                                     " for skill ", skill.IdSkill, "; using ", clamped);
                level = clamped;
            }
        }
        UpdateStatSkill(skill, level);
    }
}

void SkillManager::warnAboutRecords() const {
    // Authoring slips that the rules below would silently turn into odd
    // prices or a shadowed skill: named here, left as authored.
    for (std::size_t i = 0; i < skillInfos.size(); ++i) {
        const SkillInfo* skill = skillInfos[i].get();
        if (!skill) continue;
        const std::string where =
            "SkillManager: skillInfos[" + std::to_string(i) + "] (IdSkill " + std::to_string(skill->IdSkill) + ")";
        if (std::string problem = skill->upgradeRowsProblem(); !problem.empty())
            engine::Log::warning(where, ": ", problem, "; the upgrade screen's prices will not match the charges");
        for (std::size_t k = 0; k < skill->upgrades.size(); ++k)
            if (skill->upgrades[k].costUpgrade < 0 || skill->upgrades[k].bonusTime < 0)
                engine::Log::warning(where, ": upgrades[", k, "] has a negative costUpgrade or bonusTime");
        // Looks only at earlier records, because GetSkillByID returns the first match and so the
        // later duplicate is the one shadowed.
        for (std::size_t j = 0; j < i; ++j)
            if (skillInfos[j] && skillInfos[j]->IdSkill == skill->IdSkill)
                engine::Log::warning(where, ": the same IdSkill as skillInfos[", j, "], which characters get instead");
    }
}

// Skips null entries and gives nullptr for an unknown id. The caller shares ownership of the
// record itself, not a copy.
std::shared_ptr<SkillManager::SkillInfo> SkillManager::GetSkillByID(int id) const {
    for (const auto& skill : skillInfos)
        if (skill && skill->IdSkill == id) return skill;
    return nullptr;
}

void SkillManager::UpdateStatSkill(SkillInfo& skill, int level) {
    skill.level = level;
    // Adds to the current timeLife, so this must run once per loaded record: 10 seconds with a
    // total bonus of 4 gives 14, and a second call would give 18.
    skill.timeLife = addSaturated(skill.timeLife, skill.bonusTimeUpTo(level));
}

void SkillManager::LevelUpSkill(SkillInfo& skill) {
    // Both refusals come before the first write, so a failed purchase leaves the record and the
    // saved coins as they were.
    if (skill.level >= skill.maxLevel()) {
        UpradeLevelFail();
        return;
    }
    auto& prefs = engine::Services::of(scene()).prefs();
    const int coins = prefs.getInt(PrefsKey::Player_Coin, 0);
    // The price is that of the level being bought: going from 2 to 3 asks for level 3's price, and
    // 500 coins at a price of 300 leave 200.
    const int price = GetPriceUpLvl(skill, skill.level + 1);
    if (coins < price) {
        UpradeLevelFail();
        return;
    }
    skill.level += 1;
    // skill.level is already raised here, so this adds the new level's bonus alone; the earlier
    // bonuses are in timeLife since onStarted or previous upgrades.
    skill.timeLife = addSaturated(skill.timeLife, GetTimePlusByLvl(skill, skill.level));
    prefs.setInt(PrefsKey::Player_Coin, coins - price);

    // Matched by address, since the position in the list selects the save key and an IdSkill may
    // occur twice.
    auto it = std::find_if(skillInfos.begin(), skillInfos.end(), [&](const auto& p) { return p.get() == &skill; });
    if (it != skillInfos.end())
        if (auto key = ProgressKeys::skillLevelKey(static_cast<int>(it - skillInfos.begin())))
            prefs.setInt(*key, skill.level);
    showAlert(AlertMessages::kLevelUpSuccess);
}

void SkillManager::UpradeLevelFail() { showAlert(AlertMessages::kNotEnoughGold); }

void SkillManager::ResetLevelSkill() {
    auto& prefs = engine::Services::of(scene()).prefs();
    // Records in memory keep their level and timeLife; the saved values take effect when onStarted
    // next reads them, hence the request to reload.
    prefs.setInt(PrefsKey::Player_Coin, kResetCoins);
    // The key is dereferenced unchecked, so kSkillKeyCount must not exceed the number of indexes
    // that skillLevelKey has a key for.
    for (int i = 0; i < kSkillKeyCount; ++i) prefs.setInt(*ProgressKeys::skillLevelKey(i), 1);
    showAlert(AlertMessages::kPleaseReloadGame);
}

int SkillManager::GetTimePlusByLvl(const SkillInfo& skill, int newLevel) const {
    return skill.bonusTimeOfLevel(newLevel);
}

int SkillManager::GetPriceUpLvl(const SkillInfo& skill, int nextLevel) const { return skill.priceOfLevel(nextLevel); }

void SkillManager::showAlert(const std::string& text) {
    // Logged before the dialog is looked up, so the message leaves a trace with or without one.
    engine::Log::info("SkillManager alert: ", text);
    if (SkillAlert* alert = SkillAlert::current()) {
        alert->ShowSkillAlert(text);
        return;
    }
    // No dialog in this scene (a tool or test scene): the player loses only the message.
    engine::Log::warning("no alert dialog to show '", text, "'");
}
