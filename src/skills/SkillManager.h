#pragma once
// The registry of skill records and their levels: a scene service reached
// through `instance`. The first manager created wins, is moved to the root of
// the scene and survives scene changes; a later copy destroys its own object.
//
// The records are shared by reference (shared_ptr): every skill component,
// character and screen that holds one sees the same level and timeLife, so a
// level bought on the upgrade screen lengthens the next spawned skill.
//
// Saved keys: the record at list position 0..5 keeps its level under
// "lvSkill1".."lvSkill6" (Data::ProgressKeys::skillLevelKey); the coin balance
// is "Coin". Levels are read once, when the manager starts; nothing here
// flushes the store (the app flushes on its own schedule).
#include <memory>
#include <string>
#include <vector>

#include "data/SkillInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

class SkillManager : public engine::Component {
    ENGINE_COMPONENT(SkillManager)
public:
    using SkillInfo = Vestro::Game::Data::SkillInfo;

    // The one live manager; none once its object is gone.
    static engine::Handle<SkillManager> instance;

    // Every skill record, authored; list order ties a record to its saved key.
    std::vector<std::shared_ptr<SkillInfo>> skillInfos;

    // The first record whose IdSkill is `id`, or null.
    std::shared_ptr<SkillInfo> GetSkillByID(int id) const;
    // Buys the next level of `skillUpLevel` (a record of skillInfos, or any
    // other record, which then keeps its level only until restart). Refused
    // with "Not enough gold !!" at the highest level or when the balance is
    // below the price, changing nothing; on success charges the price,
    // lengthens timeLife by the new level's bonus, saves "Coin" and the
    // record's level key and shows "Level up success !!".
    void LevelUpSkill(SkillInfo& skillUpLevel);
    // Saves 10000 coins and level 1 for all six keys, then shows
    // "pls reload game !!". Records in memory keep their levels until restart.
    void ResetLevelSkill();

    static void describe(engine::ClassBuilder<SkillManager>& c);
    void onCreated() override;
    void onStarted() override;

private:
    void UpdateStatSkill(SkillInfo& skill, int level);
    void UpradeLevelFail();
    int GetTimePlusByLvl(const SkillInfo& skill, int newLevel) const;
    int GetPriceUpLvl(const SkillInfo& skill, int nextLevel) const;
    // Logs authoring slips in the records (rows out of step, negative
    // prices or bonuses, a repeated IdSkill), leaving them as authored.
    void warnAboutRecords() const;
    // Shows `text` in the alert dialog (confirm button only, no answer), through SkillAlert.
    void showAlert(const std::string& text);

    bool registered_ = false;
};
