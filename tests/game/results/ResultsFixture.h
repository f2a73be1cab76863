#pragma once
// The whole game scene (scene/scene.json, as the app builds it) over the game
// fixture, with helpers for the two result screens: their panels, texts and
// stars, taps on UI objects the way a finger would, and a small stand-in for
// a level's star bands.
#include <string>

#include "ads/AdmobManager.h"
#include "game/GameFixture.h"
#include "game/GameHooks.h"
#include "level/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/level/EndGameUIPanel.h"
#include "ui/level/FinishUIPanel.h"
#include "ui/level/UIController.h"

namespace resultstest {

struct Band {
    int minStar, maxStar, reward;
};

class ResultsFixture : public gametest::GameFixture {
protected:
    static constexpr int kSlotLost = 5;
    static constexpr int kSlotFinish = 6;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
        beforeStart();
        ASSERT_TRUE(Vestro::Game::startGame(*scene, options())) << problems();
        gc = Vestro::Game::Controller::GameController::instance.get();
        controller = Vestro::Game::UI::UIController::instance.get();
        admob = AdmobManager::Instance();
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(admob, nullptr);
        finish = dynamic_cast<Vestro::Game::UI::FinishUIPanel*>(controller->uiCores.at(kSlotFinish).get());
        lost = dynamic_cast<Vestro::Game::UI::EndGameUIPanel*>(controller->uiCores.at(kSlotLost).get());
        ASSERT_NE(finish, nullptr) << "slot 6 is not the finish screen";
        ASSERT_NE(lost, nullptr) << "slot 5 is not the lost screen";
        // The ads finish loading; the menus come up.
        seconds(1.0f);
    }

    // Runs before the scene is built (the ads load when it is).
    virtual void beforeStart() {}
    virtual engine::AppOptions options() const { return {}; }

    static std::string problems() {
        std::string out;
        for (const auto& line : engine::Log::lines())
            if (line.level >= engine::LogLevel::Warning) out += line.text + "\n";
        return out;
    }

    // The stand-in level: star bands on an object of their own, as the run controller would hold them.
    void useBands(Band b1, Band b2, Band b3) {
        engine::GameObject& obj = scene->createObject("Bands");
        auto& detail = obj.addComponent<Vestro::Game::Controller::MapDetail>();
        detail.limitStar1 = {b1.minStar, b1.maxStar, b1.reward};
        detail.limitStar2 = {b2.minStar, b2.maxStar, b2.reward};
        detail.limitStar3 = {b3.minStar, b3.maxStar, b3.reward};
        gc->mapDetail = &detail;
    }
    // A finished run of world 0, `stage`, with `coins` and `playTime`, and the
    // finish screen shown; the player closes its interstitial at once unless
    // `keepAd`.
    void finishRun(int coins, float playTime, int stage = 0, bool keepAd = false) {
        gc->currWorldIndex = 0;
        gc->currMapIndex = stage;
        gc->currTotalStar = coins;
        gc->currentTimePlay = playTime;
        gc->isPlaying = false;
        controller->ChoseUIActive(kSlotFinish);
        if (!keepAd && ads.fullScreenFormat() == engine::AdFormat::Interstitial) ads.closeFullScreenAd();
    }

    std::string textOf(const engine::Handle<engine::Text>& t) const { return t ? t->text() : "<unset>"; }
    std::string coinsText() const { return textOf(finish->textFinish); }
    std::string rewardText() const { return textOf(finish->textReward); }
    std::string timeText() const { return textOf(finish->textTime); }
    int litStars() const {
        int n = 0;
        for (const auto* s : {&finish->star1, &finish->star2, &finish->star3})
            if (*s && (*s)->gameObject().activeSelf()) ++n;
        return n;
    }
    bool lit(const engine::Handle<engine::ParticleSystem>& s) const { return s && s->gameObject().activeSelf(); }

    engine::GameObject* find(engine::GameObject& root, const std::string& path) const {
        engine::Transform* t = root.transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    engine::Button* button(engine::GameObject& root, const std::string& path) const {
        engine::GameObject* g = find(root, path);
        return g ? g->getComponent<engine::Button>() : nullptr;
    }

    // Taps the centre of the named UI object; fails the test when it is not on screen.
    void tap(const std::string& nameOrPath) {
        auto where = ui->locate(*scene, nameOrPath);
        ASSERT_TRUE(where.has_value()) << nameOrPath << " is not on screen";
        input.pointerDown(*where);
        frame();
        input.pointerUp(*where);
        frame();
    }
    // Closes the interstitial a result screen asked for, as a player would first.
    void closeInterstitial() {
        if (ads.fullScreenFormat() == engine::AdFormat::Interstitial) ads.closeFullScreenAd();
        frame();
    }
    int savedCoins() const { return prefs.getInt("Coin", 0); }
    std::size_t played(std::string_view clip) const {
        return audio.count(engine::RecordingAudioPlayer::Action::PlayOnce, clip);
    }

    Vestro::Game::Controller::GameController* gc = nullptr;
    Vestro::Game::UI::UIController* controller = nullptr;
    AdmobManager* admob = nullptr;
    Vestro::Game::UI::FinishUIPanel* finish = nullptr;
    Vestro::Game::UI::EndGameUIPanel* lost = nullptr;
};

}  // namespace resultstest
