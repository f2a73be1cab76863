/*
 * Draws one skill row and turns a tap on it into a purchase. The panel calls Show with a picture
 * path and a shared skill record; the row keeps both and derives the price, button state and level
 * marks from the record's level. A tap passes that same record to the skill manager and then runs
 * Show again with the kept pair, so a changed level appears without the list being rebuilt.
 */
#include "ui/economy/UpgradeItemUI.h"

#include <string>
#include <utility>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skills/SkillManager.h"

namespace Vestro::Game::UI {

using engine::Log;

ENGINE_REGISTER_COMPONENT(UpgradeItemUI, engine::Component);

namespace {
// Skips an unset label, so callers need no check of their own.
void setText(const engine::Handle<engine::Text>& text, std::string value) {
    if (auto* t = text.get()) t->setText(std::move(value));
}
}  // namespace

void UpgradeItemUI::describe(engine::ClassBuilder<UpgradeItemUI>& c) {
    c.field("imgIconVestro", &UpgradeItemUI::imgIconVestro)
        .field("imgIconSkill", &UpgradeItemUI::imgIconSkill)
        .field("txtUpgradePrice", &UpgradeItemUI::txtUpgradePrice)
        .field("txtNameSkill", &UpgradeItemUI::txtNameSkill)
        .field("btnUpgrade", &UpgradeItemUI::btnUpgrade)
        .field("UpgradeLevel1", &UpgradeItemUI::UpgradeLevel1)
        .field("UpgradeLevel2", &UpgradeItemUI::UpgradeLevel2)
        .field("UpgradeLevel3", &UpgradeItemUI::UpgradeLevel3)
        .field("UpgradeLevel4", &UpgradeItemUI::UpgradeLevel4)
        .field("UpgradeLevel5", &UpgradeItemUI::UpgradeLevel5)
        .field("UpgradeLevel6", &UpgradeItemUI::UpgradeLevel6)
        .field("priceCoin", &UpgradeItemUI::priceCoin)
        .method("LevelUpSkill", &UpgradeItemUI::LevelUpSkill);
}

void UpgradeItemUI::onCreated() {
    auto* button = btnUpgrade.get();
    if (!button) {
        Log::error("UpgradeItemUI '", gameObject().name(), "': field 'btnUpgrade' is not set");
        return;
    }
    engine::Handle<UpgradeItemUI> self(this);
    button->onClick.add([self] {
        if (self) self->LevelUpSkill();
    });
}

std::array<engine::GameObject*, UpgradeItemUI::kLevelMarks> UpgradeItemUI::levelMarks() const {
    return {UpgradeLevel1.get(), UpgradeLevel2.get(), UpgradeLevel3.get(),
            UpgradeLevel4.get(), UpgradeLevel5.get(), UpgradeLevel6.get()};
}

void UpgradeItemUI::Show(engine::AssetPath iconVestro, std::shared_ptr<Data::SkillInfo> skill) {
    gameObject().setActive(true);
    // Both arguments arrive by value, so LevelUpSkill can pass these very members back in: the
    // parameters hold their own copies before the members are overwritten.
    mySkill = std::move(skill);
    myIcon = std::move(iconVestro);
    auto* button = btnUpgrade.get();
    if (!mySkill) {
        Log::error("UpgradeItemUI '", gameObject().name(), "': no skill record to show");
        setText(txtNameSkill, "");
        setText(txtUpgradePrice, "");
        if (button) button->setInteractable(false);
        return;
    }
    const Data::SkillInfo& info = *mySkill;

    if (!info.icon.empty()) {
        if (auto* picture = imgIconVestro.get()) picture->setOverrideSprite(myIcon);
    }
    if (auto* icon = imgIconSkill.get()) icon->setOverrideSprite(info.icon);
    setText(txtNameSkill, info.name);

    // The row at position level - 1 is the step to the next level.
    const long long position = static_cast<long long>(info.level) - 1;
    // With 5 upgrade rows, level 1 reads position 0 and level 5 reads position 4; level 6 gives
    // position 5, which is past the end and shows "Max". Level 0 gives -1 and also counts as
    // having no next step. The signed 64-bit position keeps the subtraction from overflowing and
    // makes the negative case testable before the cast to an index.
    const bool hasNext = position >= 0 && position < static_cast<long long>(info.upgrades.size());
    if (hasNext) {
        setText(txtUpgradePrice, std::to_string(info.upgrades[static_cast<std::size_t>(position)].costUpgrade));
    } else {
        setText(txtUpgradePrice, "Max");
    }
    // Set both ways: Show runs again on the same row after every tap.
    if (button) button->setInteractable(hasNext);
    if (auto* coin = priceCoin.get()) coin->setActive(hasNext);

    // Each mark is set on or off, so a reused row carries nothing over. Level 3 shows marks 1 to 3
    // and hides 4 to 6; a level above 6 shows all six.
    const auto marks = levelMarks();
    for (int k = 1; k <= kLevelMarks; ++k)
        if (auto* mark = marks[static_cast<std::size_t>(k - 1)]) mark->setActive(k <= info.level);
}

void UpgradeItemUI::LevelUpSkill() {
    auto* skills = SkillManager::instance.get();
    if (!skills || !mySkill) {
        Log::error("UpgradeItemUI '", gameObject().name(), "': ", skills ? "no skill record" : "no SkillManager",
                   "; nothing bought");
        return;
    }
    skills->LevelUpSkill(*mySkill);
    // Redraws whether or not the level changed; after a refused purchase the row simply shows the
    // same values again.
    Show(myIcon, mySkill);
}

}  // namespace Vestro::Game::UI
