/*
 * Tests the rewarded video, a single object owned by the SDK and reused for each load and show.
 * Time passed to update() drives both the load delay and the countdown; the reward is raised when
 * the countdown runs out, and closing is a separate step that the player takes. Closing early
 * therefore gives closed without a reward. Calls such as show() and a press on the close button
 * only queue events, which the next update delivers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"

namespace engine::adstest {
namespace {

using Events = std::vector<std::string>;

class RewardedVideo : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        watchSdk();
        watchRewarded();
    }
    // Looked up through the SDK at each call because some tests replace the SDK, which would leave
    // a stored reference dangling.
    RewardBasedVideoAd& video() { return ads->rewardBasedVideo(); }
};

TEST_F(RewardedVideo, IsOneSharedObject) { EXPECT_EQ(&ads->rewardBasedVideo(), &ads->rewardBasedVideo()); }

TEST_F(RewardedVideo, LoadCompletesAfterTheDelayAndOnlyInsideUpdate) {
    video().loadAd(emptyRequest(), "video-unit");
    EXPECT_FALSE(video().isLoaded());
    EXPECT_EQ(ads->loadsInFlight(), 1u);
    update(0.25f);
    EXPECT_FALSE(video().isLoaded());
    EXPECT_TRUE(events.empty());
    update(0.25f);
    EXPECT_TRUE(video().isLoaded());
    EXPECT_EQ(events, Events{"video loaded"});
    EXPECT_EQ(ads->loadsInFlight(), 0u);
    EXPECT_TRUE(outsideUpdate.empty());
}

TEST_F(RewardedVideo, WatchedToTheEndRaisesRewardedThenClosedExactlyOnceEach) {
    loadVideo();
    events.clear();
    video().show();
    EXPECT_TRUE(ads->fullScreenAdShowing());
    EXPECT_FALSE(video().isLoaded());  // used up by the show
    EXPECT_TRUE(events.empty());       // show() raises nothing itself

    // Four of the five seconds, one step at a time; the next step reaches the end and earns the
    // reward.
    for (int i = 0; i < 4; ++i) update(1.0f);
    EXPECT_EQ(events, Events{"begin"});
    update(1.0f);
    EXPECT_EQ(events, (Events{"begin", "rewarded coins 25"}));
    // The end card waits for the player.
    EXPECT_TRUE(ads->fullScreenAdShowing());
    // Time spent on the end card must not earn the reward again.
    update(30.0f);
    EXPECT_EQ(events.size(), 2u);

    EXPECT_TRUE(ads->handlePointerPress(closeButtonCentre(), kWindow));
    EXPECT_FALSE(ads->fullScreenAdShowing());
    EXPECT_EQ(events.size(), 2u);  // the press only queues
    update(0.0f);
    EXPECT_EQ(events, (Events{"begin", "rewarded coins 25", "video closed", "end"}));
    update(10.0f);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_TRUE(outsideUpdate.empty());
}

TEST_F(RewardedVideo, ClosedEarlyRaisesClosedOnly) {
    loadVideo();
    events.clear();
    video().show();
    // Stops a quarter of a second short: 5 - 4.75 = 0.25.
    update(4.75f);
    EXPECT_FLOAT_EQ(ads->rewardSecondsLeft(), 0.25f);
    EXPECT_TRUE(ads->closeFullScreenAd());
    update(1.0f);
    // Together these updates go well past the missing quarter second, so a countdown that kept
    // running after the close would show up as a reward.
    update(10.0f);
    EXPECT_EQ(events, (Events{"begin", "video closed", "end"}));
    EXPECT_FLOAT_EQ(ads->rewardSecondsLeft(), 0.0f);
}

TEST_F(RewardedVideo, OneLongStepGivesTheSameOrderAsManyShortOnes) {
    video().loadAd(emptyRequest(), "video-unit");
    update(0.5f);
    video().show();
    // One step covers the whole video and far more, yet begin must come before the reward and the
    // reward must come once.
    update(100.0f);
    ads->closeFullScreenAd();
    update(0.0f);
    EXPECT_EQ(events, (Events{"video loaded", "begin", "rewarded coins 25", "video closed", "end"}));
}

TEST_F(RewardedVideo, ShowWithoutALoadedVideoDoesNothing) {
    video().show();  // never loaded
    video().loadAd(emptyRequest(), "video-unit");
    video().show();  // still loading
    EXPECT_FALSE(ads->fullScreenAdShowing());
    update(0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ads->drawItems(kWindow).empty());
    EXPECT_FALSE(ads->closeFullScreenAd());
}

TEST_F(RewardedVideo, LoadWhileLoadingOrLoadedIsIgnored) {
    video().loadAd(emptyRequest(), "video-unit");
    update(0.25f);
    video().loadAd(emptyRequest(), "video-unit");  // would restart the clock if not ignored
    update(0.25f);
    EXPECT_EQ(events, Events{"video loaded"});
    video().loadAd(emptyRequest(), "video-unit");
    // A loaded video is kept until it is shown, so this request starts nothing.
    EXPECT_EQ(ads->loadsInFlight(), 0u);
    update(1.0f);
    EXPECT_EQ(events, Events{"video loaded"});
}

TEST_F(RewardedVideo, ReloadFromTheClosedListenerLoadsTheNextVideo) {
    // The show has already used up the old video, so this load is accepted rather than ignored as
    // a repeat.
    video().onClosed.add([this] { video().loadAd(emptyRequest(), "video-unit"); });
    loadVideo();
    video().show();
    ads->closeFullScreenAd();
    update(0.0f);
    // The zero step delivers the close and starts the reload, but gives it no time to finish.
    EXPECT_FALSE(video().isLoaded());
    update(0.5f);
    EXPECT_TRUE(video().isLoaded());
    EXPECT_EQ(events, (Events{"video loaded", "begin", "video closed", "end", "video loaded"}));
}

TEST_F(RewardedVideo, EmptyAdUnitIdFailsThroughTheEventAndIsLogged) {
    video().loadAd(emptyRequest(), "");
    // The log entry is written inside loadAd(), while the event waits for the update, as with
    // other loads.
    EXPECT_TRUE(Log::contains("empty ad unit id", LogLevel::Error));
    EXPECT_TRUE(events.empty());
    update(0.5f);
    EXPECT_EQ(events, Events{"video failed: ad unit id is empty"});
    EXPECT_FALSE(video().isLoaded());
}

TEST_F(RewardedVideo, ZeroDelayStillCompletesAtTheNextUpdateNotInsideLoad) {
    SimulatedAdsConfig c = fastConfig();
    c.loadDelaySeconds = 0.0f;
    ads = std::make_unique<SimulatedAds>(c);
    // The listeners went with the old SDK. Only the video is watched again, so begin and end do
    // not appear in this test's list.
    watchRewarded();
    video().loadAd(emptyRequest(), "video-unit");
    EXPECT_FALSE(video().isLoaded());
    EXPECT_TRUE(events.empty());
    update(0.0f);
    EXPECT_EQ(events, Events{"video loaded"});
}

TEST_F(RewardedVideo, CountdownLengthFollowsTheConfig) {
    SimulatedAdsConfig c = fastConfig();
    c.rewardedVideoSeconds = 2.0f;
    c.reward = {"gems", 3.0};
    ads = std::make_unique<SimulatedAds>(c);
    watchRewarded();
    loadVideo();
    video().show();
    update(1.5f);
    EXPECT_EQ(events, Events{"video loaded"});
    update(0.5f);
    EXPECT_EQ(events, (Events{"video loaded", "rewarded gems 3"}));
}

TEST_F(RewardedVideo, UpdateFromInsideAnEventIsIgnored) {
    // Runs while the outer update is delivering events; the nested call is dropped with a warning
    // instead of starting a second delivery inside the first.
    video().onLoaded.add([this] { ads->update(100.0f); });
    loadVideo();
    video().show();
    update(0.0f);
    EXPECT_TRUE(Log::contains("update() called from inside an ad event", LogLevel::Warning));
    EXPECT_FLOAT_EQ(ads->rewardSecondsLeft(), 5.0f);  // the nested 100 s never ran
}

}  // namespace
}  // namespace engine::adstest
