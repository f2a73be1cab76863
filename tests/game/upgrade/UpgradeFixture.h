#pragma once
// The whole game scene (scene/scene.json, as the app builds it) over the game
// fixture, with helpers for the skill upgrade screen (slot 1): its panel and
// rows, the shared skill records, and taps the way a finger would.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobManager.h"
#include "data/PrefsKey.h"
#include "data/SkillInfo.h"
#include "game/GameFixture.h"
#include "game/GameHooks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "skills/SkillManager.h"
#include "ui/economy/UpdateUIPanel.h"
#include "ui/economy/UpgradeItemUI.h"
#include "ui/level/AlertUIPanel.h"
#include "ui/level/UIController.h"

namespace upgradetest {

class UpgradeFixture : public gametest::GameFixture {
protected:
    static constexpr int kSlot = 1;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
        beforeStart();
        ASSERT_TRUE(Vestro::Game::startGame(*scene, {})) << problems();
        controller = Vestro::Game::UI::UIController::instance.get();
        skills = SkillManager::instance.get();
        admob = AdmobManager::Instance();
        alert = AlertUIPanel::GetInstance();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(skills, nullptr);
        ASSERT_NE(admob, nullptr);
        ASSERT_NE(alert, nullptr);
        panel = dynamic_cast<Vestro::Game::UI::UpdateUIPanel*>(controller->uiCores.at(kSlot).get());
        ASSERT_NE(panel, nullptr) << "slot 1 is not the upgrade screen";
        // The ads finish loading; the menus come up.
        seconds(1.0f);
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Log::setPrinting(true);
    }

    // Runs before the scene is built (the skill manager reads saved levels at its start).
    virtual void beforeStart() {}

    static std::string problems() {
        std::string out;
        for (const auto& line : engine::Log::lines())
            if (line.level >= engine::LogLevel::Warning) out += line.text + "\n";
        return out;
    }

    void showScreen() {
        controller->ChoseUIActive(kSlot);
        frame();
    }
    std::vector<Vestro::Game::UI::UpgradeItemUI*> rows() const { return panel->rows(); }
    Vestro::Game::UI::UpgradeItemUI& row(std::size_t i) const {
        auto all = rows();
        if (i >= all.size()) throw std::out_of_range("no upgrade row " + std::to_string(i));
        return *all[i];
    }
    // The shared record of skill list position `i`.
    Vestro::Game::Data::SkillInfo& skill(std::size_t i) const { return *skills->skillInfos.at(i); }

    // Which level marks of the row are shown, "x" for shown, "." for hidden.
    static std::string marks(const Vestro::Game::UI::UpgradeItemUI& r) {
        std::string out;
        for (auto* mark : r.levelMarks()) out += mark && mark->activeInHierarchy() ? 'x' : '.';
        return out;
    }
    static std::string price(const Vestro::Game::UI::UpgradeItemUI& r) {
        return r.txtUpgradePrice ? r.txtUpgradePrice->text() : "<unset>";
    }
    static bool canBuy(const Vestro::Game::UI::UpgradeItemUI& r) {
        return r.btnUpgrade && r.btnUpgrade->interactable();
    }
    std::string coinText() const { return panel->txtCoint ? panel->txtCoint->text() : "<unset>"; }
    int savedCoins() const { return prefs.getInt(PrefsKey::Player_Coin, 0); }
    std::string alertText() const {
        engine::Transform* t = alert->gameObject().transform().find("Box/TxtContent");
        auto* text = t ? t->gameObject().getComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }

    // A finger down on the centre of a UI element, one frame, up, one more frame.
    void tapOn(engine::Component& c) {
        auto* rect = c.gameObject().getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        ASSERT_TRUE(c.gameObject().activeInHierarchy()) << c.gameObject().name() << " is not on screen";
        const engine::Vec2 at = rect->windowCenter();
        input.pointerDown(at);
        frame();
        input.pointerUp(at);
        frame();
    }
    void closeAlert() {
        if (alert->gameObject().activeSelf()) alert->OnClickOK();
        frame();
    }
    // Frames until the rewarded video card is gone, at most `limit` seconds.
    void watchVideoToTheEnd(float limit = 10.0f) {
        int left = static_cast<int>(limit * 60.0f);
        while (ads.rewardSecondsLeft() > 0.0f && left-- > 0) frame();
    }

    Vestro::Game::UI::UIController* controller = nullptr;
    Vestro::Game::UI::UpdateUIPanel* panel = nullptr;
    SkillManager* skills = nullptr;
    AdmobManager* admob = nullptr;
    AlertUIPanel* alert = nullptr;
};

}  // namespace upgradetest
