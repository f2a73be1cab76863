/*
 * Fills the skill upgrade screen and pays out its rewarded video. A showing clears the old rows,
 * then walks the character list: each character's template is built briefly to learn which skill
 * it names, and a new row is handed that skill's record. From then on a row redraws itself after a
 * purchase, while this panel polls the saved balance and the ad state every frame. The video path
 * runs from the tap through a registered listener to coins added in the store, and the next poll
 * displays them.
 */
#include "ui/economy/UpdateUIPanel.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "ads/AdmobManager.h"
#include "character/VestroFirst.h"
#include "data/CharacterInfor.h"
#include "data/CoinBalance.h"
#include "data/PrefsKey.h"
#include "level/CharacterController.h"
#include "level/GameController.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "skills/SkillManager.h"
#include "ui/economy/UpgradeItemUI.h"
#include "ui/level/UIController.h"
#include "ui/menus/ClickBinding.h"

namespace Vestro::Game::UI {

using Controller::CharacterController;
using Controller::GameController;
using engine::Log;

ENGINE_REGISTER_COMPONENT(UpdateUIPanel, Vestro::Game::UI::UICore);

namespace {

// Prefers the list the game controller points to and falls back to the global instance when there
// is no game controller or its handle is empty. The result may still be null, so the caller has to
// check it.
CharacterController* characterList() {
    if (auto* game = GameController::instance.get())
        if (auto* list = game->characterController.get()) return list;
    return CharacterController::instance.get();
}

// The record of character `index`, read from its template built inactive, so
// nothing of the runner wakes up (no body, no sounds).
std::optional<Data::CharacterInfor> characterRecord(engine::Scene& scene, const CharacterController& list, int index) {
    const engine::Template* tpl = list.characterAt(index);
    if (!tpl) {
        Log::error("UpdateUIPanel: CharacterController.listCurCharacter[", index, "] has no template");
        return std::nullopt;
    }
    std::vector<std::string> errors;
    engine::GameObject* probe = tpl->build(scene, nullptr, {}, errors);
    if (!probe) {
        Log::error("UpdateUIPanel: ", tpl->path(), " cannot be built (listCurCharacter[", index, "])");
        return std::nullopt;
    }
    // Holds the record by value, because the probe and its component are destroyed before the
    // function returns.
    std::optional<Data::CharacterInfor> out;
    if (auto* runner = probe->getComponent<Main::VestroFirst>())
        out = runner->info;
    else
        Log::error("UpdateUIPanel: ", tpl->path(), ": its root has no VestroFirst");
    // Destroyed at once, not at the end of the frame, so the probes built by one pass over the
    // list do not pile up in the scene. This also runs when the root has no VestroFirst.
    scene.destroyImmediate(*probe);
    return out;
}

}  // namespace

void UpdateUIPanel::describe(engine::ClassBuilder<UpdateUIPanel>& c) {
    c.field("contentUpgrade", &UpdateUIPanel::contentUpgrade)
        .field("prefabUI", &UpdateUIPanel::prefabUI)
        .field("txtCoint", &UpdateUIPanel::txtCoint)
        .field("bonusRewardVideo", &UpdateUIPanel::bonusRewardVideo)
        .field("btnBack", &UpdateUIPanel::btnBack)
        .field("btnVideo", &UpdateUIPanel::btnVideo)
        .field("txtCoinReward", &UpdateUIPanel::txtCoinReward)
        .method("MapViewPanel", &UpdateUIPanel::MapViewPanel)
        .method("OnClickViewVideo", &UpdateUIPanel::OnClickViewVideo)
        .method("OnCloseVideoEvent", &UpdateUIPanel::OnCloseVideoEvent)
        .method("ClearItem", &UpdateUIPanel::ClearItem);
}

// Unset fields are only logged here; the methods that use them test them again and skip their
// part, so a half-wired screen still opens.
void UpdateUIPanel::onCreated() {
    bindClick(*this, btnBack, "btnBack", &UpdateUIPanel::MapViewPanel);
    bindClick(*this, btnVideo, "btnVideo", &UpdateUIPanel::OnClickViewVideo);
    if (!contentUpgrade) Log::error("UpdateUIPanel '", gameObject().name(), "': field 'contentUpgrade' is not set");
    if (!prefabUI) Log::error("UpdateUIPanel '", gameObject().name(), "': field 'prefabUI' is not set");
    if (!txtCoint) Log::error("UpdateUIPanel '", gameObject().name(), "': field 'txtCoint' is not set");
}

void UpdateUIPanel::onShown() {
    // Must come before createRows: clearing marks whatever is under the content object at that
    // moment, so rows created earlier would be destroyed with the old ones.
    ClearItem();
    createRows();
    // A negative reward is displayed as "+0". The label is written only here, so a CoinReward that
    // changes while the screen is open appears at the next showing.
    if (auto* t = txtCoinReward.get())
        if (auto* ads = AdmobManager::Instance()) t->setText("+" + std::to_string(std::max(ads->CoinReward, 0)));
    // At once, so the first frame drawn already shows the balance.
    showCoins();
}

void UpdateUIPanel::onFrame() { showCoins(); }

// Reads the balance from the store each time instead of caching it, so a row's purchase or a video
// reward shows up without notifying this panel. A missing key reads as 0.
void UpdateUIPanel::showCoins() {
    if (auto* t = txtCoint.get())
        t->setText(std::to_string(engine::Services::of(scene()).prefs().getInt(PrefsKey::Player_Coin, 0)));
    if (auto* video = btnVideo.get()) {
        auto* ads = AdmobManager::Instance();
        // With no ad manager the button is switched off as well.
        video->setInteractable(ads && ads->CheckRewardVideo());
    }
}

void UpdateUIPanel::ClearItem() {
    // Dropped first, so rows() is empty immediately although the row objects live until the end of
    // the frame.
    rows_.clear();
    auto* content = contentUpgrade.get();
    if (!content) return;
    engine::Transform& t = content->transform();
    // Counting upward works because destruction is deferred and the child list does not shrink
    // during the loop; with immediate destruction the indices would shift and children would be
    // skipped.
    for (std::size_t i = 0; i < t.childCount(); ++i) scene().destroy(t.child(i).gameObject());
}

void UpdateUIPanel::createRows() {
    auto* content = contentUpgrade.get();
    // Returns silently, since onCreated has already logged either missing field.
    if (!content || !prefabUI) return;
    auto* skills = SkillManager::instance.get();
    if (!skills) {
        Log::error("UpdateUIPanel: no SkillManager; no skill to list");
        return;
    }
    auto* list = characterList();
    if (!list) {
        Log::error("UpdateUIPanel: no CharacterController; no skill to list");
        return;
    }
    const std::size_t skillCount = skills->skillInfos.size();
    const std::size_t characterCount = list->listCurCharacter.size();
    // Rows are read by position from both lists; past the last character
    // there is no record naming a skill, so the list ends there.
    if (characterCount < skillCount && !warnedShortCharacterList_) {
        Log::warning("UpdateUIPanel: ", skillCount, " skill records but ", characterCount,
                     " characters; rows are shown for the characters only");
        warnedShortCharacterList_ = true;
    }
    // For example, 8 skills and 6 characters give at most 6 rows, and so do 6 skills and 8
    // characters, where the last two characters are not read.
    const std::size_t count = std::min(skillCount, characterCount);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        auto record = characterRecord(scene(), *list, index);
        if (!record) continue;
        // The skill is looked up by the character's IdSkill, not by position i; the size of the
        // skill list only limits how many characters are visited.
        auto skill = skills->GetSkillByID(record->IdSkill);
        if (!skill) {
            Log::error("UpdateUIPanel: no skill record with IdSkill ", record->IdSkill, " for '", record->Name, "'");
            continue;
        }
        engine::GameObject* entry = prefabUI->instantiateLocal(scene(), content->transform());
        if (!entry) continue;
        // Named by list position, not by row count: if character 1 is skipped, the names run
        // UpgradeRow0, UpgradeRow2.
        entry->setName("UpgradeRow" + std::to_string(i));
        auto* row = entry->getComponent<UpgradeItemUI>();
        if (!row) {
            Log::error("UpdateUIPanel: the row template '", prefabUI.path, "' has no UpgradeItemUI at its root");
            // The entry already hangs under the content object, so it has to be removed or it
            // would stay as an unfilled row.
            scene().destroy(*entry);
            continue;
        }
        row->Show(record->SpriteAvatar, skill);
        rows_.emplace_back(row);
    }
}

// Filters out handles whose row has been destroyed. Because of that, and because characters can be
// skipped, a position in the result need not match the character's index.
std::vector<UpgradeItemUI*> UpdateUIPanel::rows() const {
    std::vector<UpgradeItemUI*> out;
    for (const auto& row : rows_)
        if (row) out.push_back(row.get());
    return out;
}

void UpdateUIPanel::MapViewPanel() {
    PlaySoundClick();
    if (auto* screens = UIController::instance.get())
        screens->ChoseUIActive(ScreenSlots::kWorldMap);
    else
        Log::warning("UpdateUIPanel: no UIController to show the world map");
}

void UpdateUIPanel::OnClickViewVideo() {
    PlaySoundClick();
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) {
        Log::error("UpdateUIPanel: no AdmobManager; no video");
        return;
    }
    // The listener runs later, when the panel may be gone; the handle then tests false and nothing
    // is paid through it.
    engine::Handle<UpdateUIPanel> self(this);
    // Registered before the video is requested, so the listener is already in place when the ad
    // reports its reward.
    ads->AddEventRewardListener([self] {
        if (self) self->OnCloseVideoEvent();
    });
    ads->ShowAdRewared();
}

void UpdateUIPanel::OnCloseVideoEvent() {
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) {
        Log::error("UpdateUIPanel: a video reward with no AdmobManager; no coins added");
        return;
    }
    auto& prefs = engine::Services::of(scene()).prefs();
    // The amount is read when the reward arrives, not when the button was tapped.
    Data::CoinBalance::Add(prefs, ads->CoinReward);
    // Written out right away so the earned coins do not wait in memory for a later flush.
    prefs.flush();
}

}  // namespace Vestro::Game::UI
