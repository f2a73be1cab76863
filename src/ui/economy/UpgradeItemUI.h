#pragma once
// One row of the skill upgrade screen: the character's picture, the skill's
// icon and name, six level marks and the upgrade button with the price of
// the next level ("Max", with the button not interactable, once the skill
// has no upgrade row for its current level).
//
// Built from the screen's row template and filled by Show. The button is
// bound to LevelUpSkill when the row is created; a tap buys the next level
// through SkillManager::instance (which charges, saves and shows the alert)
// and then refreshes the row from the same shared record. Main thread only.
#include <array>
#include <memory>

#include "data/SkillInfo.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class UpgradeItemUI : public engine::Component {
    ENGINE_COMPONENT(UpgradeItemUI)
public:
    static void describe(engine::ClassBuilder<UpgradeItemUI>& c);

    static constexpr int kLevelMarks = 6;

    engine::Handle<engine::Image> imgIconVestro;   // the character's picture
    engine::Handle<engine::Image> imgIconSkill;    // the skill's icon
    engine::Handle<engine::Text> txtUpgradePrice;  // next level's price, or "Max"
    engine::Handle<engine::Text> txtNameSkill;
    engine::Handle<engine::Button> btnUpgrade;
    // The level marks, in order: mark k is shown exactly when k <= level.
    engine::Handle<engine::GameObject> UpgradeLevel1, UpgradeLevel2, UpgradeLevel3, UpgradeLevel4, UpgradeLevel5,
        UpgradeLevel6;
    // Optional: the coin beside the price, hidden in the "Max" state.
    engine::Handle<engine::GameObject> priceCoin;

    // Run time: the row's record (shared with the skill manager) and picture.
    std::shared_ptr<Data::SkillInfo> mySkill;
    engine::AssetPath myIcon;

    // Shows the row and fills it from `skill`. A null skill is logged and
    // leaves the row with empty texts and its button not interactable.
    void Show(engine::AssetPath iconVestro, std::shared_ptr<Data::SkillInfo> skill);
    // The upgrade button: SkillManager::LevelUpSkill with mySkill, then Show
    // again. With no manager or no record it changes nothing (logged).
    void LevelUpSkill();

    // The level marks as authored, in order (unset ones are null).
    std::array<engine::GameObject*, kLevelMarks> levelMarks() const;

    void onCreated() override;
};

}  // namespace Vestro::Game::UI
