/*
 * Fills the panel for one world and slides it into place. Setup is the entry point and its order
 * matters: building the stage buttons loads each stage's saved stars into the shared records, and
 * the star total and the bonus check are computed from those records afterwards. Stage buttons are
 * thrown away and made anew at each Setup, while the bonus widget is reused. An unset field skips
 * its own part and the rest is still shown.
 */
#include "ui/menus/WorldUI.h"

#include <string>

#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/menus/StageUI.h"
#include "ui/menus/WorldBonusUI.h"

using engine::Log;

ENGINE_REGISTER_COMPONENT(WorldUI, engine::Component);

void WorldUI::describe(engine::ClassBuilder<WorldUI>& c) {
    c.field("imgWorld", &WorldUI::imgWorld)
        .field("txtWorldName", &WorldUI::txtWorldName)
        .field("txtMaxStar", &WorldUI::txtMaxStar)
        .field("txtStarEarned", &WorldUI::txtStarEarned)
        .field("bonusUI", &WorldUI::bonusUI)
        .field("prefabStageUI", &WorldUI::prefabStageUI)
        .field("tfParen", &WorldUI::tfParen)
        .field("stageScrollRect", &WorldUI::stageScrollRect);
}

void WorldUI::Setup(Vestro::Game::Data::WorldInfo& world, int worldId, bool isR) {
    engine::Transform& t = transform();
    t.setLocalScale({kScaleFrom, kScaleFrom});
    t.setLocalPosition({isR ? kSlideFrom : -kSlideFrom, 0.0f});
    if (auto* tweens = scene().system<engine::TweenSystem>()) {
        // A page turned mid-slide starts the new slide from the edge, not from
        // wherever the old one had got to.
        tweens->kill(gameObject());
        tweens->localMove(t, {0.0f, 0.0f}, kSlideSeconds).unscaledTime();
        tweens->scale(t, {1.0f, 1.0f}, kSlideSeconds).unscaledTime();
    } else {
        t.setLocalScale({1.0f, 1.0f});
        t.setLocalPosition({0.0f, 0.0f});
    }

    gameObject().setActive(true);
    info = &world;
    // Three stars per stage: six stages give 18, which is also the total the bonus demands.
    info->allStar = 3 * static_cast<int>(info->listStage.size());
    if (auto* img = imgWorld.get()) img->setOverrideSprite(info->spriteMainImage);
    if (auto* txt = txtWorldName.get()) txt->setText(info->title);
    // The maximum reads as one ("/ 18"), with the stars earned beside it.
    if (auto* txt = txtMaxStar.get()) txt->setText("/ " + std::to_string(info->allStar));

    // Has to precede the star count: each button's Setup writes starFinish, and before that
    // earnedStars would add up values from an earlier showing.
    SetupStage(worldId);
    if (auto* txt = txtStarEarned.get()) txt->setText(std::to_string(earnedStars()));
    SetupBonus();
}

void WorldUI::SetupStage(int wordId) {
    ClearStage();
    engine::RectTransform* parent = tfParen.get();
    if (!parent) {
        Log::error("WorldUI '", gameObject().name(), "': field 'tfParen' is not set; no stage buttons");
        return;
    }
    if (!prefabStageUI) {
        Log::error("WorldUI '", gameObject().name(), "': field 'prefabStageUI' is not set; no stage buttons");
        return;
    }
    // Raised before use, so names start at 1: instances named StageButton become StageButton1,
    // StageButton2 and so on.
    int number = 0;
    for (auto& stage : info->listStage) {
        engine::GameObject* obj = prefabStageUI->instantiateLocal(scene(), parent->transform());
        // A name per stage, so a track or a test can press "StageButton1".
        if (obj) obj->setName(obj->name() + std::to_string(++number));
        StageUI* button = obj ? obj->getComponent<StageUI>() : nullptr;
        if (!button) {
            Log::error("WorldUI: the template '", prefabStageUI.path, "' has no StageUI on its root");
            // The instance is already in the row, so one without a StageUI is destroyed before
            // leaving; buttons made earlier stay, and the row is not shifted.
            if (obj) scene().destroy(*obj);
            return;
        }
        button->Setup(stage, wordId);
    }
    FocusFirstStage();
}

void WorldUI::FocusFirstStage() {
    engine::RectTransform* content = tfParen.get();
    if (!content) return;
    if (auto* canvas = content->canvas()) canvas->forceUpdate();
    Log::info("Width", content->size().x);
    engine::Transform& t = content->transform();
    content->refresh();  // the Transform of a row laid out for the first time may not be placed yet
    // Only x changes: from -150 it becomes 1850, an overshoot that leans on the scroll view's
    // clamp.
    t.setLocalPosition({t.localPosition().x + kFocusShift, t.localPosition().y});
}

void WorldUI::ClearStage() {
    engine::RectTransform* content = tfParen.get();
    if (!content) return;
    engine::Transform& t = content->transform();
    // Walking forward by index works because destruction is deferred: the child count does not
    // shrink inside the loop.
    for (std::size_t i = 0; i < t.childCount(); ++i) scene().destroy(t.child(i).gameObject());
}

void WorldUI::SetupBonus() {
    if (!info) return;
    // The requirement is rewritten from allStar at each showing, so a value the catalogue held
    // before does not count.
    info->bonus.starBonus = info->allStar;
    if (auto* bonus = bonusUI.get())
        bonus->Setup(info->bonus, CheckTakeBonus(info->bonus.starBonus));
    else
        Log::error("WorldUI '", gameObject().name(), "': field 'bonusUI' is not set");
}

int WorldUI::earnedStars() const {
    int total = 0;
    if (info)
        for (const auto& stage : info->listStage) total += stage.starFinish;
    return total;
}

// A world with no stages needs 0 stars and has 0, so the check passes.
bool WorldUI::CheckTakeBonus(int numberReward) const { return earnedStars() >= numberReward; }
