// Rewarded videos and their listeners: a video watched to the end pays each
// of its listeners once; a video never shown or closed early pays none and
// its listeners are dropped, so no later video pays them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"

namespace adstest {
namespace {

class AdmobRewardTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        manager = makeManager();
        ASSERT_NE(manager, nullptr);
        seconds(loadDelay() + 0.1f);
        ASSERT_TRUE(manager->CheckRewardVideo());
    }

    // A listener that writes its name into `paid` each time it runs.
    std::function<void()> payer(std::string name) {
        return [this, name] { paid.push_back(name); };
    }
    // Watches the video on screen to its end and closes the end card.
    void watchToTheEnd() {
        seconds(videoLength() + 0.1f);
        ASSERT_EQ(ads.rewardSecondsLeft(), 0.0f);
        ASSERT_TRUE(ads.closeFullScreenAd());
        frame();
    }
    // Lets the next video load.
    void waitForNextVideo() {
        seconds(loadDelay() + 0.1f);
        ASSERT_TRUE(manager->CheckRewardVideo());
    }

    AdmobManager* manager = nullptr;
    std::vector<std::string> paid;
};

// Callers register before or after asking for the video, in the same step.
enum class Order { AddThenShow, ShowThenAdd };
const char* orderName(Order o) { return o == Order::AddThenShow ? "AddThenShow" : "ShowThenAdd"; }
void PrintTo(Order o, std::ostream* os) { *os << orderName(o); }

class AdmobRewardOrderTest : public AdmobRewardTest, public ::testing::WithParamInterface<Order> {
protected:
    void ask(const std::vector<std::string>& names) {
        if (GetParam() == Order::ShowThenAdd) manager->ShowAdRewared();
        for (const auto& n : names) manager->AddEventRewardListener(payer(n));
        if (GetParam() == Order::AddThenShow) manager->ShowAdRewared();
    }
};

TEST_P(AdmobRewardOrderTest, AVideoWatchedToTheEndPaysEachListenerOnceInOrder) {
    ask({"coins", "banner"});
    ASSERT_EQ(ads.fullScreenFormat(), engine::AdFormat::RewardedVideo);
    seconds(videoLength() - 0.5f);
    EXPECT_TRUE(paid.empty());  // not before the reward
    watchToTheEnd();
    EXPECT_EQ(paid, (std::vector<std::string>{"coins", "banner"}));
    EXPECT_EQ(manager->rewardListenerCount(), 0u);

    // The next video, with no new listener, pays nobody again.
    waitForNextVideo();
    manager->ShowAdRewared();
    watchToTheEnd();
    EXPECT_EQ(paid.size(), 2u);
}

TEST_P(AdmobRewardOrderTest, WithNoVideoLoadedTheListenersAreDroppedAndALaterVideoNeverPaysThem) {
    ASSERT_TRUE(manager->CheckRewardVideo());
    manager->ShowAdRewared();  // another screen's video uses the loaded one up
    manager->AddEventRewardListener(payer("other"));
    watchToTheEnd();
    ASSERT_EQ(paid, std::vector<std::string>{"other"});
    ASSERT_FALSE(manager->CheckRewardVideo());  // the next one is loading

    ask({"continue"});
    EXPECT_FALSE(ads.fullScreenFormat().has_value());
    frame();
    EXPECT_EQ(manager->rewardListenerCount(), 0u);

    waitForNextVideo();
    manager->AddEventRewardListener(payer("shop"));
    manager->ShowAdRewared();
    watchToTheEnd();
    EXPECT_EQ(paid, (std::vector<std::string>{"other", "shop"}));
}

INSTANTIATE_TEST_SUITE_P(Ads, AdmobRewardOrderTest, ::testing::Values(Order::AddThenShow, Order::ShowThenAdd),
                         [](const ::testing::TestParamInfo<Order>& info) {
                             return std::string(orderName(info.param));
                         });

TEST_F(AdmobRewardTest, ClosedBeforeTheRewardPaysNoneAndDropsTheListeners) {
    manager->AddEventRewardListener(payer("continue"));
    manager->ShowAdRewared();
    seconds(1.0f);
    ASSERT_GT(ads.rewardSecondsLeft(), 0.0f);
    ASSERT_TRUE(ads.closeFullScreenAd());
    seconds(AdmobManager::kLateRewardSeconds + 0.1f);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(manager->rewardListenerCount(), 0u);

    // The closed video's listener does not ride on the next one.
    waitForNextVideo();  // the close asked for the next video
    manager->AddEventRewardListener(payer("coins"));
    manager->ShowAdRewared();
    watchToTheEnd();
    EXPECT_EQ(paid, std::vector<std::string>{"coins"});
}

TEST_F(AdmobRewardTest, AListenerAddedWithoutAnyVideoAskedForIsDropped) {
    manager->AddEventRewardListener(payer("stray"));
    EXPECT_EQ(manager->rewardListenerCount(), 1u);
    frame();
    EXPECT_EQ(manager->rewardListenerCount(), 0u);
    manager->ShowAdRewared();
    watchToTheEnd();
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdmobRewardTest, AskingWhileAnotherFullScreenAdShowsShowsNothingAndDropsTheListener) {
    manager->ShowInterstitialAd();
    ASSERT_EQ(ads.fullScreenFormat(), engine::AdFormat::Interstitial);
    ASSERT_TRUE(manager->CheckRewardVideo());  // loaded, but cannot come on screen now
    manager->AddEventRewardListener(payer("continue"));
    manager->ShowAdRewared();
    EXPECT_EQ(ads.fullScreenFormat(), engine::AdFormat::Interstitial);
    EXPECT_EQ(manager->rewardListenerCount(), 0u);
    ASSERT_TRUE(ads.closeFullScreenAd());
    frame();
    manager->ShowAdRewared();  // the video is still there for the next ask
    watchToTheEnd();
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdmobRewardTest, AListenerAddedDuringTheVideoBelongsToIt) {
    manager->ShowAdRewared();
    seconds(1.0f);
    manager->AddEventRewardListener(payer("late caller"));
    watchToTheEnd();
    EXPECT_EQ(paid, std::vector<std::string>{"late caller"});
}

TEST_F(AdmobRewardTest, AListenerAddedAfterTheRewardIsNotPaidByIt) {
    manager->ShowAdRewared();
    seconds(videoLength() + 0.1f);  // rewarded, end card up
    manager->AddEventRewardListener(payer("after"));
    ASSERT_TRUE(ads.closeFullScreenAd());
    frame();
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(manager->rewardListenerCount(), 0u);
}

// Some SDKs report the reward just after the close.
TEST_F(AdmobRewardTest, ARewardReportedJustAfterTheCloseStillPaysOnce) {
    manager->AddEventRewardListener(payer("coins"));
    manager->AddEventRewardListener(payer("banner"));
    manager->ShowAdRewared();
    seconds(1.0f);
    ASSERT_TRUE(ads.closeFullScreenAd());  // this SDK closes first...
    frame();
    EXPECT_TRUE(paid.empty());
    manager->HandleRewardBasedVideoRewarded();  // ...and rewards right after
    EXPECT_EQ(paid, (std::vector<std::string>{"coins", "banner"}));
    manager->HandleRewardBasedVideoRewarded();  // a repeated report pays nothing
    EXPECT_EQ(paid.size(), 2u);
    EXPECT_EQ(manager->rewardListenerCount(), 0u);
}

TEST_F(AdmobRewardTest, ARewardReportedLongAfterTheClosePaysNothing) {
    manager->AddEventRewardListener(payer("continue"));
    manager->ShowAdRewared();
    seconds(1.0f);
    ASSERT_TRUE(ads.closeFullScreenAd());
    scene->time().setTimeScale(0.0f);  // the lost screen: the wait is on real time
    seconds(AdmobManager::kLateRewardSeconds + 0.1f);
    manager->HandleRewardBasedVideoRewarded();
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdmobRewardTest, ANewVideoDropsTheListenersStillWaitingForALateReward) {
    manager->AddEventRewardListener(payer("first"));
    manager->ShowAdRewared();
    seconds(1.0f);
    ASSERT_TRUE(ads.closeFullScreenAd());
    waitForNextVideo();  // within the late-reward wait
    ASSERT_LT(loadDelay() + 0.1f, AdmobManager::kLateRewardSeconds);
    manager->AddEventRewardListener(payer("second"));
    manager->ShowAdRewared();
    watchToTheEnd();
    EXPECT_EQ(paid, std::vector<std::string>{"second"});
}

TEST_F(AdmobRewardTest, ARewardWithNoVideoOfOursPaysNothing) {
    manager->HandleRewardBasedVideoRewarded();
    EXPECT_TRUE(paid.empty());
    manager->AddEventRewardListener(payer("x"));
    manager->HandleRewardBasedVideoRewarded();  // nothing shown for it
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdmobRewardTest, AListenerMayAskForTheNextVideoFromInsideTheReward) {
    manager->AddEventRewardListener([this] {
        paid.push_back("first");
        manager->AddEventRewardListener(payer("again"));
        manager->ShowAdRewared();  // nothing loaded yet: dropped, not paid now
    });
    manager->ShowAdRewared();
    watchToTheEnd();
    EXPECT_EQ(paid, std::vector<std::string>{"first"});
    EXPECT_EQ(manager->rewardListenerCount(), 0u);
}

TEST_F(AdmobRewardTest, AnEmptyListenerIsIgnored) {
    manager->AddEventRewardListener(nullptr);
    EXPECT_EQ(manager->rewardListenerCount(), 0u);
}

}  // namespace
}  // namespace adstest
