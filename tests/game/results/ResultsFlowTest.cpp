// The result screens reached the way a player reaches them, in a real run of
// world 0, stage 0: coins picked up and the goal reached; a fall to death and
// a continue for a video; a pause and a resume. Nothing here depends on the
// stage's layout beyond "it has coins, a goal, and a pit that a runner who
// never jumps falls into".
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "character/CoreCharacter.h"
#include "data/ProgressKeys.h"
#include "hazards/Coint.h"
#include "level/LevelLinks.h"
#include "level/Portal.h"

namespace resultstest {
namespace {

using Vestro::Game::Controller::LevelLinks;
using Vestro::Game::Data::ProgressKeys;

class ResultsFlowTest : public ResultsFixture {
protected:
    engine::AppOptions options() const override {
        engine::AppOptions o;
        o.headless = true;
        o.frames = 100000;
        o.play = engine::PlayRequest{0, 0, 0};
        return o;
    }
    engine::GameObject* runner() const { return gc->currPlayer.get(); }
    int health() const {
        engine::GameObject* r = runner();
        auto h = r ? LevelLinks::currentHealth(*r) : std::nullopt;
        return h ? *h : -1;
    }
    engine::Vec2 runnerAt() const { return runner()->transform().position(); }
    // Frames until the screen at `slot` is up, at most `limit` seconds.
    bool runUntilSlot(int slot, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
            if (controller->currentSlot() == slot) return true;
            frame();
        }
        return controller->currentSlot() == slot;
    }
};

TEST_F(ResultsFlowTest, CoinsAndAFinishedStageAreSavedAtOnceAndCounted) {
    ASSERT_NE(runner(), nullptr) << problems();
    ASSERT_TRUE(gc->mapDetail) << "the stage has no star bands";
    const Vestro::Game::Controller::ValueDetail bands[3] = {gc->mapDetail->limitStar1, gc->mapDetail->limitStar2,
                                                            gc->mapDetail->limitStar3};
    const int savedBefore = savedCoins();
    const int runBefore = gc->currTotalStar;  // the runner may have met a coin already

    // Three of the stage's coins come to the runner.
    std::vector<Vestro::Game::Coin::Coint*> coins;
    for (auto* c : scene->findComponents<Vestro::Game::Coin::Coint>())
        if (!c->collected() && coins.size() < 3) coins.push_back(c);
    ASSERT_FALSE(coins.empty()) << "stage 0:0 has no coins";
    int worth = 0;
    for (auto* c : coins) {
        worth += c->valueCoint;
        c->gameObject().transform().setPosition(runnerAt());
    }
    ASSERT_GT(worth, 0);
    frames(5);
    EXPECT_GE(gc->currTotalStar, runBefore + worth);

    // Then the goal.
    auto goals = scene->findComponents<Vestro::Game::Controller::Portal>();
    ASSERT_FALSE(goals.empty()) << "stage 0:0 has no goal";
    goals.front()->gameObject().transform().setPosition(runnerAt());
    ASSERT_TRUE(runUntilSlot(kSlotFinish, 1.0f)) << problems();
    const int total = gc->currTotalStar;
    EXPECT_FALSE(prefs.hasPendingChanges()) << "coins and unlock are on disk as the screen shows";
    EXPECT_EQ(savedCoins() - savedBefore, total - runBefore) << "every coin of the run is saved";
    EXPECT_EQ(prefs.getInt(ProgressKeys::stageUnlockKey(0, 1), 0), 1);

    closeInterstitial();
    seconds(5.0f);
    EXPECT_EQ(coinsText(), std::to_string(total));
    int stars = 0;
    for (int k = 0; k < 3; ++k)
        if (bands[k].minStar < total && (k == 2 || total <= bands[k].maxStar)) stars = k + 1;
    EXPECT_EQ(litStars(), stars);
    if (stars > 0) {
        EXPECT_EQ(prefs.getInt(ProgressKeys::stageStarKey(0, 0), -1), stars);
        EXPECT_EQ(rewardText(), std::to_string(bands[stars - 1].reward));
        EXPECT_EQ(timeText(), std::to_string(static_cast<int>(std::trunc(gc->currentTimePlay))));
    } else {
        EXPECT_FALSE(prefs.hasKey(ProgressKeys::stageStarKey(0, 0)));
        EXPECT_EQ(timeText(), "0");
    }
    EXPECT_FALSE(prefs.hasPendingChanges());
}

TEST_F(ResultsFlowTest, AFallToDeathEndsOnTheLostScreenAndAVideoContinuesTheRun) {
    ASSERT_NE(runner(), nullptr) << problems();
    // Nobody taps: the runner falls into the stage's pit until it dies.
    ASSERT_TRUE(runUntilSlot(kSlotLost, 120.0f)) << "the runner never died\n" << problems();
    EXPECT_EQ(health(), 0);
    EXPECT_EQ(scene->time().timeScale(), 0.0f);
    engine::GameObject* dead = runner();
    const float diedTime = gc->currentTimePlay;
    closeInterstitial();

    tap("BtnReveice");
    ASSERT_EQ(ads.fullScreenFormat(), std::optional<engine::AdFormat>(engine::AdFormat::RewardedVideo));
    seconds(5.5f);
    ASSERT_TRUE(ads.closeFullScreenAd());
    ASSERT_TRUE(runUntilSlot(3, 0.1f));
    EXPECT_NE(runner(), dead);
    EXPECT_GT(health(), 0);
    EXPECT_NEAR(gc->currentTimePlay, diedTime, 1.5f / 60.0f);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    seconds(1.0f);
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_NEAR(gc->currentTimePlay, diedTime + 1.0f, 2.5f / 60.0f);
}

// The dead runner lies in the pit's fall zone: a fresh runner put there
// would lose a heart in its first step.
TEST_F(ResultsFlowTest, AfterAFallToDeathTheContinuedRunnerStartsOutOfThePitWithFullHealth) {
    ASSERT_NE(runner(), nullptr) << problems();
    const int full = health();
    ASSERT_TRUE(runUntilSlot(kSlotLost, 120.0f)) << problems();
    closeInterstitial();
    tap("BtnReveice");
    seconds(5.5f);
    ASSERT_TRUE(ads.closeFullScreenAd());
    ASSERT_TRUE(runUntilSlot(3, 0.1f));
    seconds(1.0f);
    EXPECT_EQ(health(), full);
}

TEST_F(ResultsFlowTest, ARunnerKilledByHitsGoesOnWhereItDiedWithFullHealth) {
    seconds(0.5f);
    ASSERT_NE(runner(), nullptr) << problems();
    const int full = health();
    ASSERT_GT(full, 0);
    auto* character = runner()->getComponent<Vestro::Game::Main::CoreCharacter>();
    ASSERT_NE(character, nullptr);
    for (int i = 0; i < full; ++i) character->TakeDame(1);
    ASSERT_TRUE(runUntilSlot(kSlotLost, 5.0f)) << problems();
    EXPECT_EQ(health(), 0);
    engine::GameObject* dead = runner();
    const engine::Vec2 diedAt = runnerAt();
    const float diedTime = gc->currentTimePlay;
    closeInterstitial();

    tap("BtnReveice");
    seconds(5.5f);
    ASSERT_TRUE(ads.closeFullScreenAd());
    ASSERT_TRUE(runUntilSlot(3, 0.1f));
    EXPECT_NE(runner(), dead);
    EXPECT_EQ(health(), full);
    // Where it died, give or take the first physics step of the new runner.
    EXPECT_NEAR(runnerAt().x, diedAt.x, 0.25f);
    EXPECT_NEAR(runnerAt().y, diedAt.y, 0.25f);
    EXPECT_NEAR(gc->currentTimePlay, diedTime, 1.5f / 60.0f);
    seconds(0.5f);
    EXPECT_EQ(health(), full);
    EXPECT_GT(runnerAt().x, diedAt.x) << "the run goes on";
}

TEST_F(ResultsFlowTest, PauseFreezesTheRunAndResumeGoesOn) {
    seconds(0.5f);
    ASSERT_NE(runner(), nullptr) << problems();
    tap("BtnPause");
    ASSERT_EQ(controller->currentSlot(), 4);
    EXPECT_EQ(scene->time().timeScale(), 0.0f);
    const engine::Vec2 at = runnerAt();
    const float time = gc->currentTimePlay;
    seconds(1.0f);
    EXPECT_EQ(runnerAt().x, at.x);
    EXPECT_EQ(runnerAt().y, at.y);
    EXPECT_EQ(gc->currentTimePlay, time);

    tap("BtnResume");
    EXPECT_EQ(controller->currentSlot(), 3);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    seconds(0.5f);
    EXPECT_GT(runnerAt().x, at.x) << "the runner runs on";
    EXPECT_NEAR(gc->currentTimePlay, time + 0.5f + 1.0f / 60.0f, 2.5f / 60.0f);
}

}  // namespace
}  // namespace resultstest
