/*
 * Builds the character list, shows the chosen one and sells locked ones. CreateCharacterUI reads
 * the records from the character templates into records_, makes one entry for each and ties its
 * click either to ShowCharacter or, when locked, to OnClickLockCharacter. ShowCharacter stores the
 * choice in GameController, slides the picture in and reveals the play button on arrival. A
 * purchase asks first, then pays, unlocks and rebuilds the whole list. Positions in records_ equal
 * positions in CharacterController's list, and that index is what the run uses.
 */
#include "ui/menus/ChoseCharacterPerUI.h"

#include <string>
#include <utility>

#include "character/VestroFirst.h"
#include "data/AlertMessages.h"
#include "data/PrefsKey.h"
#include "data/SkillInfo.h"
#include "level/CharacterController.h"
#include "level/GameController.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "skills/SkillManager.h"
#include "ui/level/AlertUIPanel.h"

namespace Vestro::Game::UI {

using Controller::CharacterController;
using Controller::GameController;
using engine::Log;

ENGINE_REGISTER_COMPONENT(ChoseCharacterPerUI, engine::Component);

namespace {
void setShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().setActive(shown);
}
void setText(engine::Handle<engine::Text>& text, std::string value) {
    if (auto* t = text.get()) t->setText(std::move(value));
}
}  // namespace

void ChoseCharacterPerUI::describe(engine::ClassBuilder<ChoseCharacterPerUI>& c) {
    c.field("characterUIPerfabs", &ChoseCharacterPerUI::characterUIPerfabs)
        .field("characterShowImage", &ChoseCharacterPerUI::characterShowImage)
        .field("buttonPlay", &ChoseCharacterPerUI::buttonPlay)
        .field("timeFlyIconCharacter", &ChoseCharacterPerUI::timeFlyIconCharacter)
        .field("timeEffButton", &ChoseCharacterPerUI::timeEffButton)
        .field("txtName", &ChoseCharacterPerUI::txtName)
        .field("txtNameSkill", &ChoseCharacterPerUI::txtNameSkill)
        .field("txtCurrGold", &ChoseCharacterPerUI::txtCurrGold)
        .field("txtCurrWorldStar", &ChoseCharacterPerUI::txtCurrWorldStar)
        .field("txtInfo", &ChoseCharacterPerUI::txtInfo)
        .field("imgSkillIcon", &ChoseCharacterPerUI::imgSkillIcon)
        .method("CreateCharacterUI", &ChoseCharacterPerUI::CreateCharacterUI)
        .method("ClearCharacterUI", &ChoseCharacterPerUI::ClearCharacterUI)
        .method("ShowCharacter", &ChoseCharacterPerUI::ShowCharacter);
}

// Reset when the screen goes rather than when it comes: the panel above
// builds the list (and shows character 0) before this object's own shown
// hook would run, and a reset then would let a tap on the character already
// on show replay its slide-in.
void ChoseCharacterPerUI::onHidden() { currChar = -1; }

// Returns one element per listed character, with nullopt where the template is missing, cannot be
// built or has no VestroFirst. The GameController's own list is preferred; the CharacterController
// instance is the fallback.
std::vector<std::optional<Data::CharacterInfor>> ChoseCharacterPerUI::characterRecords() {
    std::vector<std::optional<Data::CharacterInfor>> out;
    CharacterController* list = nullptr;
    if (auto* game = GameController::instance.get()) list = game->characterController.get();
    if (!list) list = CharacterController::instance.get();
    if (!list) {
        Log::error("ChoseCharacterPerUI: no CharacterController; no character to list");
        return out;
    }
    for (std::size_t i = 0; i < list->listCurCharacter.size(); ++i) {
        // The empty element goes in before anything can fail, so a bad entry never shifts the
        // later ones: with the second of three templates missing, the third is still index 2.
        out.emplace_back();
        const engine::Template* tpl = list->characterAt(static_cast<int>(i));
        if (!tpl) {
            Log::error("ChoseCharacterPerUI: CharacterController.listCurCharacter[", i, "] has no template");
            continue;
        }
        // Built inactive, so nothing of the runner wakes up (no body, no
        // sounds); only its record is read.
        std::vector<std::string> errors;
        engine::GameObject* probe = tpl->build(scene(), nullptr, {}, errors);
        if (!probe) {
            Log::error("ChoseCharacterPerUI: ", tpl->path(), " cannot be built (listCurCharacter[", i, "])");
            continue;
        }
        if (auto* runner = probe->getComponent<Main::VestroFirst>())
            out.back() = runner->info;
        else
            Log::error("ChoseCharacterPerUI: ", tpl->path(), ": its root has no VestroFirst");
        // The record was copied out above, so the probe can go at once; it is removed on the path
        // without a VestroFirst too.
        scene().destroyImmediate(*probe);
    }
    return out;
}

// Adds entries without removing those already there, so clear the list first when rebuilding, as
// buyCharacter does. The play button and picture are hidden up front and come back only through
// ShowCharacter.
void ChoseCharacterPerUI::CreateCharacterUI() {
    setShown(buttonPlay.get(), false);
    setShown(characterShowImage.get(), false);
    if (!characterUIPerfabs) {
        Log::error("ChoseCharacterPerUI '", gameObject().name(), "': field 'characterUIPerfabs' is not set");
        return;
    }
    auto& prefs = engine::Services::of(scene()).prefs();
    engine::Handle<ChoseCharacterPerUI> self(this);
    // Read afresh at each build and kept, so later taps in ShowCharacter need not build every
    // template again.
    records_ = characterRecords();
    const auto& records = records_;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) continue;
        const Data::CharacterInfor& info = *records[i];
        engine::GameObject* entry = characterUIPerfabs->instantiateLocal(scene(), transform());
        if (!entry) continue;
        entry->setName("Character" + std::to_string(i));
        // Ownership is a saved number under the character's own name: 1 means owned, and an absent
        // key reads as 0, locked. Changing a character's Name therefore makes it look locked to
        // players who had it.
        const bool owned = prefs.getInt(info.Name, 0) == 1;
        if (auto* image = entry->getComponent<engine::Image>()) image->setSprite(info.SpriteAvatar);
        // The template's first child covers the entry while it is locked. The named children
        // looked up below are optional; a missing one is just not filled.
        if (entry->transform().childCount() > 0) entry->transform().child(0).gameObject().setActive(!owned);
        if (auto* t = entry->transform().find("Name"))
            if (auto* text = t->gameObject().getComponent<engine::Text>()) text->setText(info.Name);
        if (auto* t = entry->transform().find("Lock/Price"))
            if (auto* text = t->gameObject().getComponent<engine::Text>())
                text->setText(std::to_string(info.moneyToUnlock));
        if (auto* t = entry->transform().find("Owned")) t->gameObject().setActive(owned);
        auto* button = entry->getComponent<engine::Button>();
        if (!button) {
            Log::error("ChoseCharacterPerUI: the entry template '", characterUIPerfabs.path, "' has no Button");
            // The entry stays visible with its texts but takes no taps.
            continue;
        }
        // Chosen now and kept until the list is rebuilt.
        if (owned) {
            const int index = static_cast<int>(i);
            button->onClick.add([self, index] {
                if (self) self->ShowCharacter(index);
            });
        } else {
            // A copy of the record, because info points into records_, which the next build
            // replaces.
            Data::CharacterInfor record = info;
            button->onClick.add([self, record] {
                if (self) self->OnClickLockCharacter(record);
            });
        }
    }
    // Forgets the shown character so that the call below is not dropped by ShowCharacter's
    // same-index check when 0 was already up.
    currChar = -1;
    ShowCharacter(0);
}

void ChoseCharacterPerUI::ClearCharacterUI() {
    engine::Transform& t = transform();
    // Walking by index needs the child list to keep its order and length during the loop; a
    // removal on the spot would move the rest down and skip every second child.
    for (std::size_t i = 0; i < t.childCount(); ++i) scene().destroy(t.child(i).gameObject());
}

// Checks the index before changing anything, so a bad one leaves the run's character, the picture
// and the texts as they were.
void ChoseCharacterPerUI::ShowCharacter(int index) {
    if (index == currChar) return;
    // Covers a call made before the list has been built.
    if (records_.empty()) records_ = characterRecords();
    const auto& records = records_;
    if (index < 0 || static_cast<std::size_t>(index) >= records.size() || !records[static_cast<std::size_t>(index)]) {
        Log::error("ChoseCharacterPerUI: no character ", index, " to show");
        return;
    }
    // The index chosen here is the one the run will use. Without a GameController the character is
    // still displayed, but the choice goes nowhere.
    if (auto* game = GameController::instance.get())
        game->currPlayerIndex = index;
    else
        Log::error("ChoseCharacterPerUI: no GameController to take the character choice");

    // Hidden again for each new character, so play cannot be pressed until the picture has
    // arrived.
    setShown(buttonPlay.get(), false);
    engine::Image* picture = characterShowImage.get();
    auto* tweens = scene().system<engine::TweenSystem>();
    if (picture) {
        engine::GameObject& pictureObj = picture->gameObject();
        auto* rect = pictureObj.getComponent<engine::RectTransform>();
        // Stops a slide still under way from the previous choice before the picture is put back at
        // its start; otherwise two tweens would move it at once.
        if (tweens) tweens->kill(pictureObj);
        if (rect) rect->setAnchoredPosition(kPictureFrom);
        pictureObj.setActive(true);
        engine::Handle<ChoseCharacterPerUI> self(this);
        // Runs when the slide ends, possibly after the panel is gone, so it looks everything up
        // again through the handle.
        auto arrived = [self] {
            if (!self) return;
            engine::Button* play = self->buttonPlay.get();
            if (!play) return;
            play->gameObject().setActive(true);
            if (auto* t = self->scene().system<engine::TweenSystem>())
                t->punchScale(play->transform(), {0.6f, 0.6f}, self->timeEffButton, 5, 1.0f);
        };
        if (tweens && rect) {
            engine::Handle<engine::RectTransform> r(rect);
            // Getter and setter both check the handle, so a picture destroyed in mid-slide is not
            // touched.
            tweens
                ->value(
                    pictureObj, [r] { return r ? r->anchoredPosition() : kPictureTo; },
                    [r](engine::Vec2 p) {
                        if (r) r->setAnchoredPosition(p);
                    },
                    kPictureTo, timeFlyIconCharacter)
                .onComplete(arrived);
        } else {
            // With no tween system or no rect there is no slide to wait for: the picture goes to
            // its end position if it can, and the play button appears at once.
            if (rect) rect->setAnchoredPosition(kPictureTo);
            arrived();
        }
    }
    // Recorded only once the index has proved good, so a failed attempt does not block a later one
    // with the same index.
    currChar = index;
    fillTexts(*records[static_cast<std::size_t>(index)]);
}

void ChoseCharacterPerUI::fillTexts(const Data::CharacterInfor& info) {
    if (auto* picture = characterShowImage.get()) picture->setOverrideSprite(info.SpriteAvatar);
    setText(txtName, info.Name);
    setText(txtInfo, info.Descriptions);
    setText(txtCurrGold,
            "Coin: " + std::to_string(engine::Services::of(scene()).prefs().getInt(PrefsKey::Player_Coin, 0)));

    std::shared_ptr<Data::SkillInfo> skill;
    if (auto* skills = SkillManager::instance.get()) skill = skills->GetSkillByID(info.IdSkill);
    if (!skill)
        Log::warning("ChoseCharacterPerUI: no skill record with IdSkill ", info.IdSkill, " for '", info.Name, "'");
    // A character with no skill record shows "Skill: " with nothing after it, and its icon is
    // hidden below.
    setText(txtNameSkill, "Skill: " + (skill ? skill->name : std::string()));
    if (auto* icon = imgSkillIcon.get()) {
        icon->setOverrideSprite(skill ? skill->icon : engine::AssetPath{});
        icon->gameObject().setActive(skill && !skill->icon.empty());
    }

    std::string stars;
    if (auto* game = GameController::instance.get(); game && game->WoldData) {
        // No world chosen yet (the world map's character button) plays world 0.
        const int w = game->currWorldIndex < 0 ? 0 : game->currWorldIndex;
        const auto& worlds = game->WoldData->worldsInfo;
        if (static_cast<std::size_t>(w) < worlds.size()) {
            const auto& world = worlds[static_cast<std::size_t>(w)];
            // A world titled "Desert" with 12 stars reads "Desert: 12 Star".
            stars = world.title + ": " + std::to_string(world.GetTotalStars()) + " Star";
        }
    }
    // Written even when no world was found, so the label is emptied instead of keeping an older
    // world's stars.
    setText(txtCurrWorldStar, std::move(stars));
}

// Only asks; the money is handled in buyCharacter once the answer is yes. The record is taken by
// value because the answer comes later, when the tapped entry may no longer exist.
void ChoseCharacterPerUI::OnClickLockCharacter(Data::CharacterInfor character) {
    AlertUIPanel* alert = AlertUIPanel::GetInstance();
    if (!alert) {
        Log::warning("ChoseCharacterPerUI: no alert dialog; '", character.Name, "' cannot be offered");
        return;
    }
    engine::Handle<ChoseCharacterPerUI> self(this);
    alert->ShowText(
        AlertMessages::UnlockCharacterQuestion(character.moneyToUnlock),
        [self, character](bool ok) {
            // A yes counts only while this panel still exists.
            if (ok && self) self->buyCharacter(character);
        },
        true);
}

void ChoseCharacterPerUI::buyCharacter(const Data::CharacterInfor& character) {
    auto& prefs = engine::Services::of(scene()).prefs();
    AlertUIPanel* alert = AlertUIPanel::GetInstance();
    // The balance is read at the answer, not when the entry was tapped.
    const int balance = prefs.getInt(PrefsKey::Player_Coin, 0);
    // The exact price is enough: 300 coins buy a character costing 300 and leave 0, while 299
    // bring up the refusal and change nothing.
    if (balance < character.moneyToUnlock) {
        if (alert) alert->ShowText(AlertMessages::kNotEnoughCoinCharacter, nullptr, false);
        return;
    }
    if (alert) alert->ShowText(AlertMessages::kUnlockSuccess, nullptr, false);
    prefs.setInt(PrefsKey::Player_Coin, balance - character.moneyToUnlock);
    character.SetUnlock(prefs, true);
    // One flush after both writes, so the payment and the unlock are written out together.
    prefs.flush();
    // Each entry's click was fixed when it was made, so the bought one needs a new entry to become
    // selectable. The rebuild also returns the choice to character 0 and refreshes the coin text.
    ClearCharacterUI();
    CreateCharacterUI();
}

}  // namespace Vestro::Game::UI
