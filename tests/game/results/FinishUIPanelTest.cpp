// The finish screen in the game's own scene: the star rule and the best
// stars kept, the counting sequence, the next-stage button, the video reward
// and the texts going back to "0".
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "data/ProgressKeys.h"
#include "sound/SoundName.h"

namespace resultstest {
namespace {

// The saved stars of the stage with indices 0 and 0, the one most tests here finish. The tests
// read and seed the preferences under this key directly.
const std::string kStarKey = Vestro::Game::Data::ProgressKeys::stageStarKey(0, 0);

class FinishTest : public ResultsFixture {};

// ---- the star rule -----------------------------------------------------------

struct StarCase {
    // One run and all that the finish screen should show and store for it. A band is written as
    // lower limit, upper limit and reward. The lower limit is exclusive and the upper inclusive,
    // so {5, 15, 20} gives its star for totals 6 to 15. The third band has no upper limit: its 0
    // is not compared, and 31 and 5000 both reach it.
    const char* name;
    Band b1, b2, b3;
    int total;
    // Stars stored by an earlier run; none leaves the key unset, as for a stage not finished
    // before.
    std::optional<int> savedBefore;
    int lit;                        // stars lit
    std::optional<int> savedAfter;  // none: nothing under the key
    // Reward and time stay at "0" when no band applies, because the sequence does not go on to
    // count them.
    const char* reward;             // the reward figure shown at the end
    const char* time;               // the play time shown at the end
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

// Neighbouring bands share an edge without overlapping: 15 belongs to the first because the second
// starts above 15, and 30 belongs to the second in the same way.
const Band kA1{5, 15, 20}, kA2{15, 30, 40}, kA3{30, 0, 60};
// Ends at 14 while the second band starts above 15, so a total of 15 falls in neither and earns
// nothing.
const Band kGap1{5, 14, 20};

const StarCase kStarCases[] = {
    {"T12OneStar", kA1, kA2, kA3, 12, std::nullopt, 1, 1, "20", "42"},
    {"T12KeepsTwoStored", kA1, kA2, kA3, 12, 2, 1, 2, "20", "42"},
    {"T12KeepsThreeStored", kA1, kA2, kA3, 12, 3, 1, 3, "20", "42"},
    {"T12OverOneStored", kA1, kA2, kA3, 12, 1, 1, 1, "20", "42"},
    {"TAtSharedEdgeIsBandOne", kA1, kA2, kA3, 15, std::nullopt, 1, 1, "20", "42"},
    {"TAtBandTwoMinInAGap", kGap1, kA2, kA3, 15, std::nullopt, 0, std::nullopt, "0", "0"},
    {"TAtBandOneMin", kA1, kA2, kA3, 5, std::nullopt, 0, std::nullopt, "0", "0"},
    {"TZero", kA1, kA2, kA3, 0, std::nullopt, 0, std::nullopt, "0", "0"},
    {"TAtBandTwoMax", kA1, kA2, kA3, 30, std::nullopt, 2, 2, "40", "42"},
    {"TRaisesOneToTwo", kA1, kA2, kA3, 20, 1, 2, 2, "40", "42"},
    {"TPastBandThreeMin", kA1, kA2, kA3, 31, std::nullopt, 3, 3, "60", "42"},
    {"TFarPastBandThree", kA1, kA2, kA3, 5000, 2, 3, 3, "60", "42"},
};

class FinishStarRuleTest : public FinishTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(FinishStarRuleTest, LightsTheBandReachedAndKeepsTheBestStars) {
    const StarCase& c = GetParam();
    // Must be stored before finishRun, since the screen compares and saves the stars as it comes
    // up.
    if (c.savedBefore) prefs.setInt(kStarKey, *c.savedBefore);
    useBands(c.b1, c.b2, c.b3);
    finishRun(c.total, 42.7f);
    // Long enough for the whole sequence, the third star included, so the checks below see its
    // final state.
    seconds(5.0f);

    EXPECT_EQ(coinsText(), std::to_string(c.total));
    EXPECT_EQ(litStars(), c.lit);
    // The stars light from the first on.
    EXPECT_EQ(lit(finish->star1), c.lit >= 1);
    EXPECT_EQ(lit(finish->star2), c.lit >= 2);
    EXPECT_EQ(lit(finish->star3), c.lit >= 3);
    if (c.savedAfter) {
        // The fallback of -1 cannot be mistaken for a star count, so a missing key fails here.
        EXPECT_EQ(prefs.getInt(kStarKey, -1), *c.savedAfter);
    } else {
        EXPECT_FALSE(prefs.hasKey(kStarKey));
    }
    EXPECT_EQ(rewardText(), c.reward);
    EXPECT_EQ(timeText(), c.time);
    // One win sound opens the star sequence however many stars follow, and a run without stars is
    // silent.
    EXPECT_EQ(played(SoundName::SOUND_WIN), c.lit > 0 ? 1u : 0u);
    EXPECT_EQ(played(SoundName::SOUND_1Star), c.lit >= 1 ? 1u : 0u);
    EXPECT_EQ(played(SoundName::SOUND_2Star), c.lit >= 2 ? 1u : 0u);
    EXPECT_EQ(played(SoundName::SOUND_3Star), c.lit >= 3 ? 1u : 0u);
    // The reward is a figure only.
    EXPECT_EQ(gc->currTotalStar, c.total);
}

INSTANTIATE_TEST_SUITE_P(Bands, FinishStarRuleTest, ::testing::ValuesIn(kStarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishTest, OverlappingBandsEachRunAndTheHighestIsKept) {
    // A total of 15 lies in all three bands: above 0 and up to 20, above 10 and up to 30, and
    // above 5 with no upper limit. Each one runs its own star sequence, but the stored value must
    // be the best, 3, whichever finishes last.
    useBands({0, 20, 10}, {10, 30, 20}, {5, 0, 30});
    finishRun(15, 3.0f);
    seconds(5.0f);
    EXPECT_EQ(prefs.getInt(kStarKey, -1), 3);
    EXPECT_EQ(litStars(), 3);
    EXPECT_EQ(played(SoundName::SOUND_WIN), 3u) << "one star sequence per band that applies";
    EXPECT_EQ(timeText(), "3");
}

TEST_F(FinishTest, ARunWithNoStarBandsLightsNothingAndSaysWhy) {
    // Without a MapDetail there are no bands to compare with. The coins are still counted, while
    // the star step stores nothing and logs an error.
    gc->mapDetail = nullptr;
    finishRun(12, 8.0f);
    seconds(4.0f);
    EXPECT_EQ(coinsText(), "12");
    EXPECT_EQ(litStars(), 0);
    EXPECT_FALSE(prefs.hasKey(kStarKey));
    EXPECT_TRUE(engine::Log::contains("no star bands", engine::LogLevel::Error));
}

TEST_F(FinishTest, TheBandsAreTakenAsTheScreenShowsSinceTheLevelGoesRightAfter) {
    useBands(kA1, kA2, kA3);
    finishRun(12, 4.0f);
    // The goal removes the level, and its MapDetail with it, in the frame the screen comes up.
    scene->destroy(gc->mapDetail->gameObject());
    seconds(4.0f);
    // Confirms that the level's detail really is gone, so the star and the saved value can only
    // come from bands read when the screen was shown.
    EXPECT_FALSE(gc->mapDetail);
    EXPECT_EQ(litStars(), 1);
    EXPECT_EQ(prefs.getInt(kStarKey, -1), 1);
}

// ---- the sequence ------------------------------------------------------------

TEST_F(FinishTest, CountsTheCoinsThenTheRewardThenTheTime) {
    // The large reward of 600 keeps its count running long enough to be caught halfway; 90 coins
    // are above 30, so the third band applies.
    useBands(kA1, kA2, {30, 0, 600});
    finishRun(90, 75.9f);
    frame();  // the first frame with the interstitial closed starts the count
    std::vector<int> coins;
    // Starts at 1 because the frame() call above already advanced the count. The limit of 60 in
    // the loop keeps a count that stalls from hanging the test.
    int frames = 1;
    while (coinsText() != "90" && frames < 60) {
        coins.push_back(std::stoi(coinsText()));
        EXPECT_EQ(rewardText(), "0") << "the reward waits for the coins";
        frame();
        ++frames;
    }
    ASSERT_EQ(coinsText(), "90");
    // 0.3 s at 60 frames a second, counted from the frame the interstitial closed.
    EXPECT_GE(frames, 17);
    // 0.3 s at 60 frames a second is 18 frames, with one to spare on each side for rounding.
    EXPECT_LE(frames, 19);
    ASSERT_FALSE(coins.empty());
    EXPECT_GT(coins.front(), 0);
    EXPECT_LT(coins.front(), 90);
    // Equal neighbours are allowed, since rounding to whole coins may show the same figure twice;
    // only a step back is wrong.
    for (std::size_t i = 1; i < coins.size(); ++i) EXPECT_LE(coins[i - 1], coins[i]);
    // The star step logs this text. It must not be there yet when the last coin is counted, and
    // must have appeared 0.1 s later.
    EXPECT_FALSE(engine::Log::contains("3 sao"));

    seconds(0.1f);
    EXPECT_TRUE(engine::Log::contains("3 sao"));
    EXPECT_EQ(prefs.getInt(kStarKey, -1), 3);
    int reward = std::stoi(rewardText());
    EXPECT_GT(reward, 0);
    EXPECT_LT(reward, 600) << "the reward counts up too";
    // The three counts run one after another: the time does not move while the reward is still
    // counting.
    EXPECT_EQ(timeText(), "0");
    seconds(0.5f);
    EXPECT_EQ(rewardText(), "600");
    int shownTime = std::stoi(timeText());
    EXPECT_GT(shownTime, 0);
    seconds(0.5f);
    EXPECT_EQ(timeText(), "75") << "whole seconds, cut toward zero";
}

TEST_F(FinishTest, StarsLightOneByOneAfterTheWinSound) {
    useBands(kA1, kA2, kA3);
    // 40 coins are above the third band's limit of 30, so all three stars are due.
    finishRun(40, 5.0f);
    // The stars are evaluated about 0.35 s in; the first lights 1.5 s later.
    seconds(1.7f);
    EXPECT_EQ(played(SoundName::SOUND_WIN), 1u);
    EXPECT_EQ(litStars(), 0);
    // Brings the clock to 2.0 s, past the first star at about 1.85 s. Each later check then waits
    // exactly one star interval, so it keeps the same margin of about 0.15 s after its star.
    seconds(0.3f);
    EXPECT_EQ(litStars(), 1);
    EXPECT_TRUE(lit(finish->star1));
    EXPECT_TRUE(finish->star1->isPlaying()) << "its burst plays";
    seconds(finish->shakeScaleStar);
    EXPECT_EQ(litStars(), 2);
    seconds(finish->shakeScaleStar);
    EXPECT_EQ(litStars(), 3);

    std::vector<std::string> order;
    // Compares the full list of one-shot sounds except clicks, so an extra, missing or early sound
    // fails the test as well as a wrong order.
    for (const auto& e : audio.events())
        if (e.action == engine::RecordingAudioPlayer::Action::PlayOnce && e.clip != "click") order.push_back(e.clip);
    EXPECT_EQ(order, (std::vector<std::string>{"Game_finish", "starbar_1", "starbar_2", "starbar_3"}));
}

TEST_F(FinishTest, ShowingAgainSwitchesTheStarsOffAndCountsFromZero) {
    useBands(kA1, kA2, kA3);
    finishRun(40, 5.0f);
    seconds(5.0f);
    ASSERT_EQ(litStars(), 3);
    // Leaves for another screen first, so that finishRun shows the panel afresh.
    controller->ChoseUIActive(7);
    frame();
    finishRun(12, 5.0f);
    EXPECT_EQ(litStars(), 0);
    // Text left from the first run would read 40. Below 12 shows that the new count has not
    // finished, without demanding that it still stands at 0.
    EXPECT_LT(std::stoi(coinsText()), 12);
}

// ---- buttons -----------------------------------------------------------------

struct StageCase {
    const char* name;
    bool last;
};
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class FinishNextButtonTest : public FinishTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(FinishNextButtonTest, IsShownUnlessTheStageIsTheLastOfItsWorld) {
    const auto& stages = gc->WoldData->worldsInfo.at(0).listStage;
    // With a single stage the first would also be the last, and the two cases would contradict
    // each other.
    ASSERT_GE(stages.size(), 2u);
    int stage = GetParam().last ? static_cast<int>(stages.size()) - 1 : 0;
    useBands(kA1, kA2, kA3);
    finishRun(12, 5.0f, stage);
    frame();
    EXPECT_EQ(finish->btnNextLevel->activeSelf(), !GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Stages, FinishNextButtonTest,
                         ::testing::Values(StageCase{"FirstStage", false}, StageCase{"LastStage", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishTest, NextStageStartsTheFollowingStageOnTheHud) {
    useBands(kA1, kA2, kA3);
    finishRun(12, 5.0f);
    frame();
    closeInterstitial();
    std::size_t clicks = played("click");
    tap("BtnNextLevel");
    frames(3);
    EXPECT_EQ(played("click"), clicks + 1);
    EXPECT_EQ(controller->currentSlot(), 3);
    // The run finished stage index 0, so the button must lead to index 1.
    EXPECT_EQ(gc->currMapIndex, 1);
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_NE(gc->currentMap(), nullptr) << problems();
}

// A button of the finish screen and the screen slot it leads to. The button's name also serves as
// the test's name, so it must be letters and digits.
struct NavCase {
    const char* button;
    int slot;
};
void PrintTo(const NavCase& c, std::ostream* os) { *os << c.button << " shows screen " << c.slot; }

class FinishNavigationTest : public FinishTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(FinishNavigationTest, ClicksAndShowsItsScreen) {
    useBands(kA1, kA2, kA3);
    finishRun(12, 5.0f);
    frame();
    closeInterstitial();
    std::size_t clicks = played("click");
    tap(GetParam().button);
    // The button's click (the screen shown next may add sounds of its own).
    EXPECT_GE(played("click"), clicks + 1);
    EXPECT_EQ(controller->currentSlot(), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FinishNavigationTest,
                         ::testing::Values(NavCase{"BtnMap", 7}, NavCase{"BtnUpgrade", 1}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(FinishTest, EscapeLeavesForTheWorldMap) {
    useBands(kA1, kA2, kA3);
    finishRun(12, 5.0f);
    frame();
    input.keyDown("Escape");
    // The key is held over one frame, so that the update in that frame can see the press before
    // the release.
    frame();
    input.keyUp("Escape");
    frame();
    EXPECT_EQ(controller->currentSlot(), 7);
}

TEST_F(FinishTest, LeavingSetsTheThreeTextsBackToZero) {
    useBands(kA1, kA2, kA3);
    finishRun(12, 42.0f);
    seconds(4.0f);
    // These first checks make sure the counts really ran; otherwise the zeros below would prove
    // nothing.
    ASSERT_EQ(coinsText(), "12");
    ASSERT_EQ(rewardText(), "20");
    ASSERT_EQ(timeText(), "42");
    closeInterstitial();
    tap("BtnMap");
    EXPECT_EQ(coinsText(), "0");
    EXPECT_EQ(rewardText(), "0");
    EXPECT_EQ(timeText(), "0");
}

TEST_F(FinishTest, LeavingMidwayEndsTheSequence) {
    useBands(kA1, kA2, kA3);
    finishRun(12, 42.0f);
    // At 0.5 s the coins are counted and the stars evaluated, but the first star is not due until
    // about 1.85 s. The 4 s after leaving give a sequence still running time to light it and
    // overwrite the zeros.
    seconds(0.5f);
    controller->ChoseUIActive(7);
    seconds(4.0f);
    EXPECT_EQ(coinsText(), "0");
    EXPECT_EQ(rewardText(), "0");
    EXPECT_EQ(timeText(), "0");
    EXPECT_EQ(litStars(), 0);
    EXPECT_EQ(played(SoundName::SOUND_1Star), 0u);
}

// ---- ads and saving ------------------------------------------------------------

TEST_F(FinishTest, ShowingAsksForAnInterstitialAndSavesTheRun) {
    gc->AddMoreCoint(12, nullptr, false);
    // Makes sure there is something unsaved, so that the later check for no pending changes means
    // a save took place.
    ASSERT_TRUE(prefs.hasPendingChanges());
    std::size_t flushes = prefs.flushCount();
    useBands(kA1, kA2, kA3);
    finishRun(12, 5.0f, 0, true);
    // Checked before any further frame, because saving belongs to showing the screen and must not
    // wait for the count or the ad.
    EXPECT_GT(prefs.flushCount(), flushes);
    EXPECT_FALSE(prefs.hasPendingChanges()) << "the coins are on disk at once";
    EXPECT_EQ(prefs.getInt(kStarKey, -1), 1) << "the stars are on disk at once too";
    frame();
    EXPECT_EQ(ads.fullScreenFormat(), std::optional<engine::AdFormat>(engine::AdFormat::Interstitial));
}

TEST_F(FinishTest, TheCountAndTheStarsWaitForTheInterstitialToClose) {
    useBands(kA1, kA2, kA3);
    finishRun(40, 5.0f, 0, true);
    // The last argument of finishRun, true here, leaves the interstitial up instead of closing it.
    ASSERT_TRUE(ads.fullScreenAdShowing());
    // Without the ad the first star would light at about 1.85 s, so 4 s is ample to catch a
    // sequence that does not wait.
    seconds(4.0f);
    EXPECT_EQ(coinsText(), "0");
    EXPECT_EQ(litStars(), 0);
    EXPECT_EQ(played(SoundName::SOUND_WIN), 0u);
    EXPECT_EQ(prefs.getInt(kStarKey, -1), 3) << "saved while the ad shows";

    closeInterstitial();
    seconds(0.5f);
    EXPECT_EQ(coinsText(), "40");
    // Now 2.1 s after the close: past the first star at about 1.85 s and before the second. Two
    // more star intervals bring the other two.
    seconds(1.6f);
    EXPECT_EQ(played(SoundName::SOUND_WIN), 1u);
    EXPECT_EQ(litStars(), 1);
    seconds(2 * finish->shakeScaleStar);
    EXPECT_EQ(litStars(), 3);
    EXPECT_EQ(played(SoundName::SOUND_3Star), 1u);
}

TEST_F(FinishTest, TheVideoButtonShowsTheRewardAndWorksOnlyWithAVideo) {
    useBands(kA1, kA2, kA3);
    finishRun(12, 5.0f);
    frame();
    engine::Button* video = button(finish->gameObject(), "Box/Buttons/BtnReveice");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->interactable());
    ASSERT_TRUE(finish->textCoinReward);
    EXPECT_EQ(finish->textCoinReward->text(), "+" + std::to_string(admob->CoinReward));
}

TEST_F(FinishTest, AWatchedVideoAddsTheRewardAndCountsAgainWithoutNewStars) {
    // Set before the run so that 12 + 25 = 37 passes the third band's limit of 30. If the stars
    // were evaluated again after the video, three would light and be stored.
    admob->CoinReward = 25;
    useBands(kA1, kA2, kA3);
    finishRun(12, 5.0f);
    seconds(4.0f);
    ASSERT_EQ(prefs.getInt(kStarKey, -1), 1);
    ASSERT_EQ(coinsText(), "12");
    closeInterstitial();
    // Taken after the run's own coins were saved, so the difference measured later is the video's
    // reward alone.
    int before = savedCoins();
    std::size_t wins = played(SoundName::SOUND_WIN);

    tap("BtnReveice");
    ASSERT_EQ(ads.fullScreenFormat(), std::optional<engine::AdFormat>(engine::AdFormat::RewardedVideo));
    seconds(5.2f);
    // Paid (and saved) at the reward; counted once the player sees the screen again.
    EXPECT_EQ(gc->currTotalStar, 37);
    EXPECT_EQ(savedCoins(), before + 25);
    EXPECT_FALSE(prefs.hasPendingChanges());
    EXPECT_EQ(coinsText(), "12");
    seconds(1.0f);
    EXPECT_EQ(coinsText(), "12") << "not counted behind the video's end card";
    ASSERT_TRUE(ads.closeFullScreenAd());
    std::vector<int> shown;
    // Allows up to 60 frames, well over the roughly 18 the count needs, and records each figure
    // shown on the way.
    for (int i = 0; i < 60 && coinsText() != "37"; ++i) {
        frame();
        shown.push_back(std::stoi(coinsText()));
    }
    ASSERT_EQ(coinsText(), "37");
    // Counted up again from 0.
    ASSERT_FALSE(shown.empty());
    // A count going on from the old figure would start at 12 or more; a first value below 12 shows
    // that it began again at 0.
    EXPECT_LT(shown.front(), 12);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
    seconds(4.0f);
    // 37 would be three stars; the stars were already given for this run.
    EXPECT_EQ(prefs.getInt(kStarKey, -1), 1);
    EXPECT_EQ(litStars(), 1);
    EXPECT_EQ(played(SoundName::SOUND_WIN), wins);
    EXPECT_EQ(rewardText(), "20");
    EXPECT_EQ(savedCoins(), before + 25) << "paid once";
}

TEST_F(FinishTest, NoLoadedVideoDisablesTheVideoButton) {
    // Set before the video is used up, because the ad service then looks for the next one and must
    // find none.
    ads.setFill(engine::FillRate::never());
    // The video now loaded is used up; the next load finds nothing.
    admob->ShowAdRewared();
    frame();
    ads.closeFullScreenAd();
    seconds(1.0f);
    // Everything below depends on there being no video, so stop here if one is still loaded.
    ASSERT_FALSE(admob->CheckRewardVideo());
    useBands(kA1, kA2, kA3);
    finishRun(12, 5.0f);
    frame();
    engine::Button* video = button(finish->gameObject(), "Box/Buttons/BtnReveice");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->interactable());

    ads.setFill(engine::FillRate::always());  // the next retry finds a video
    // Waits up to 5400 frames, 90 seconds of game time, for the retry, and stops as soon as a
    // video is loaded.
    for (int i = 0; i < 60 * 90 && !admob->CheckRewardVideo(); ++i) frame();
    ASSERT_TRUE(admob->CheckRewardVideo());
    // One more frame lets the open screen notice the video and update its button.
    frame();
    EXPECT_TRUE(video->interactable()) << "a video that loads while the screen is up enables it";
}

}  // namespace
}  // namespace resultstest
