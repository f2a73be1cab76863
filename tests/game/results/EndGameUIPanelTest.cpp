// The lost screen in the game's own scene, over a run of the first stage
// that has just been lost: freeze, lose sound, interstitial, the continue
// button and its video, replay and the world map.
#include <optional>
#include <string>

#include "ResultsFixture.h"
#include "sound/SoundName.h"

namespace resultstest {
namespace {

class LostTest : public ResultsFixture {
protected:
    engine::AppOptions options() const override {
        engine::AppOptions o;
        o.headless = true;
        o.frames = 100000;
        o.play = engine::PlayRequest{0, 0, 0};
        return o;
    }
    // The run is lost where it stands (the lost screen comes up at the next frame).
    void loseRun() {
        ASSERT_TRUE(gc->currPlayer) << problems();
        gc->EndGame(0.0f);
        frames(2);
        ASSERT_EQ(controller->currentSlot(), kSlotLost);
    }
    engine::Button* continueButton() const { return button(lost->gameObject(), "Box/BtnReveice"); }
};

TEST_F(LostTest, ShowingFreezesTheGameWithTheLoseSoundAndAnInterstitial) {
    loseRun();
    EXPECT_EQ(scene->time().timeScale(), 0.0f);
    EXPECT_EQ(played(SoundName::SOUND_LOSE), 1u);
    EXPECT_EQ(ads.fullScreenFormat(), std::optional<engine::AdFormat>(engine::AdFormat::Interstitial));
    ASSERT_NE(continueButton(), nullptr);
    EXPECT_TRUE(continueButton()->interactable());
    EXPECT_FALSE(prefs.hasPendingChanges()) << "the run's coins are saved at once";
}

TEST_F(LostTest, ReplayStartsTheStageAgainOnTheHud) {
    gc->AddMoreCoint(5, nullptr, false);
    loseRun();
    closeInterstitial();
    engine::GameObject* oldMap = gc->currentMap();
    std::size_t clicks = played("click");
    tap("BtnReplay");
    frames(3);
    EXPECT_EQ(played("click"), clicks + 1);
    EXPECT_EQ(controller->currentSlot(), 3);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_EQ(gc->currTotalStar, 0) << "a new run";
    EXPECT_NE(gc->currentMap(), nullptr);
    EXPECT_NE(gc->currentMap(), oldMap);
}

TEST_F(LostTest, MapRemovesTheLevelAndShowsTheWorldMap) {
    loseRun();
    closeInterstitial();
    tap("BtnMap");
    frame();
    EXPECT_EQ(controller->currentSlot(), 7);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    EXPECT_EQ(gc->currentMap(), nullptr);
}

TEST_F(LostTest, ALateRewardContinuesOnlyARunStillLost) {
    for (const char* left : {"BtnMap", "BtnReplay"}) {
        if (controller->currentSlot() != kSlotLost) {
            gc->CreateNewMap();
            controller->ChoseUIActive(3);
            frames(3);
            loseRun();
        }
        closeInterstitial();
        tap(left);
        frames(2);
        const int slot = controller->currentSlot();
        engine::GameObject* runnerNow = gc->currPlayer.get();
        lost->CloseRewardVideo();  // the reward the SDK reports just after the close
        frames(3);
        EXPECT_EQ(controller->currentSlot(), slot) << left << ": no continue over what the player chose";
        EXPECT_EQ(gc->currPlayer.get(), runnerNow) << left;
    }
}

TEST_F(LostTest, EscapeLeavesForTheWorldMap) {
    loseRun();
    closeInterstitial();
    input.keyDown("Escape");
    frame();
    input.keyUp("Escape");
    frame();
    EXPECT_EQ(controller->currentSlot(), 7);
    EXPECT_EQ(gc->currentMap(), nullptr);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
}

TEST_F(LostTest, AWatchedVideoContinuesTheRunOnTheHud) {
    loseRun();
    closeInterstitial();
    engine::GameObject* dead = gc->currPlayer.get();
    float diedAt = gc->currentTimePlay;
    std::size_t clicksBefore = played("click");
    tap("BtnReveice");
    ASSERT_EQ(ads.fullScreenFormat(), std::optional<engine::AdFormat>(engine::AdFormat::RewardedVideo));
    seconds(4.5f);
    EXPECT_EQ(controller->currentSlot(), kSlotLost) << "not before the video's end";
    EXPECT_EQ(scene->time().timeScale(), 0.0f);
    seconds(1.0f);
    // Paid; the run waits for the player to close the video's end card.
    EXPECT_TRUE(lost->continuePending());
    EXPECT_EQ(controller->currentSlot(), kSlotLost);
    EXPECT_EQ(scene->time().timeScale(), 0.0f);
    EXPECT_EQ(gc->currPlayer.get(), dead);
    ASSERT_TRUE(ads.closeFullScreenAd());
    frames(2);
    ASSERT_EQ(controller->currentSlot(), 3);
    EXPECT_FALSE(lost->continuePending());
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_NE(gc->currPlayer.get(), dead);
    // The timer goes on from the time of death.
    EXPECT_NEAR(gc->currentTimePlay, diedAt, 1.5f / 60.0f);
    seconds(1.0f);
    EXPECT_NEAR(gc->currentTimePlay, diedAt + 1.0f, 2.5f / 60.0f);
    EXPECT_EQ(played("click"), 2u + clicksBefore) << "the button's click and the reward's";
}

TEST_F(LostTest, NoLoadedVideoDisablesContinueAndItsTapDoesNothing) {
    ads.setFill(engine::FillRate::never());
    admob->ShowAdRewared();  // uses up the video loaded at the start
    frame();
    ads.closeFullScreenAd();
    frame();
    ASSERT_FALSE(admob->CheckRewardVideo());
    loseRun();
    closeInterstitial();
    ASSERT_NE(continueButton(), nullptr);
    EXPECT_FALSE(continueButton()->interactable());
    tap("BtnReveice");
    seconds(6.0f);
    EXPECT_FALSE(ads.fullScreenFormat().has_value());
    EXPECT_EQ(controller->currentSlot(), kSlotLost);
    EXPECT_EQ(admob->rewardListenerCount(), 0u);

    ads.setFill(engine::FillRate::always());  // the next retry finds a video
    for (int i = 0; i < 60 * 90 && !admob->CheckRewardVideo(); ++i) frame();
    ASSERT_TRUE(admob->CheckRewardVideo());
    frame();
    EXPECT_TRUE(continueButton()->interactable()) << "a video that loads while the screen is up enables it";
}

// A video closed before its end pays nothing, on either screen.
struct EarlyCloseCase {
    const char* name;
    bool finishScreen;
};
void PrintTo(const EarlyCloseCase& c, std::ostream* os) { *os << c.name; }

class EarlyCloseTest : public LostTest, public ::testing::WithParamInterface<EarlyCloseCase> {};

TEST_P(EarlyCloseTest, PaysNothing) {
    if (GetParam().finishScreen) {
        useBands({5, 15, 20}, {15, 30, 40}, {30, 0, 60});
        gc->isPlaying = false;
        gc->currTotalStar = 12;
        controller->ChoseUIActive(kSlotFinish);
        closeInterstitial();
        seconds(4.0f);
    } else {
        loseRun();
    }
    closeInterstitial();
    int slot = controller->currentSlot();
    int coins = savedCoins();
    int runCoins = gc->currTotalStar;
    engine::GameObject* runner = gc->currPlayer.get();
    std::string shown = coinsText();
    tap("BtnReveice");
    ASSERT_EQ(ads.fullScreenFormat(), std::optional<engine::AdFormat>(engine::AdFormat::RewardedVideo));
    seconds(2.0f);
    ASSERT_TRUE(ads.closeFullScreenAd());
    // Past the end the video would have had, and past the wait for a late reward.
    seconds(6.0f);
    EXPECT_EQ(controller->currentSlot(), slot);
    EXPECT_EQ(savedCoins(), coins);
    EXPECT_EQ(gc->currTotalStar, runCoins);
    EXPECT_EQ(gc->currPlayer.get(), runner);
    EXPECT_EQ(coinsText(), shown);
    EXPECT_EQ(admob->rewardListenerCount(), 0u);
    // A later video watched to the end pays that screen once, not twice.
    tap("BtnReveice");
    seconds(5.5f);
    ads.closeFullScreenAd();
    frames(2);
    if (GetParam().finishScreen) {
        EXPECT_EQ(gc->currTotalStar, runCoins + admob->CoinReward);
        EXPECT_EQ(savedCoins(), coins + admob->CoinReward);
    } else {
        EXPECT_EQ(controller->currentSlot(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EarlyCloseTest,
                         ::testing::Values(EarlyCloseCase{"Finish", true}, EarlyCloseCase{"Lost", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace resultstest
