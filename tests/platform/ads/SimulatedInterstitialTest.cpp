/*
 * Follows an interstitial from load to close, with the cases where it is destroyed, replaced or
 * outlives its SDK. A load completes inside update(), show() uses up the loaded ad and takes the
 * screen at once, and the events for showing and closing wait in a queue until the next update.
 * The closed event belongs to the ad and is lost with it, while begin and end belong to the SDK
 * and still arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"

namespace engine::adstest {
namespace {

using Events = std::vector<std::string>;

class Interstitial : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        watchSdk();
        ad = ads->createInterstitial("inter-unit");
        watchInterstitial(*ad);
    }
    // Requests an ad and lets exactly the load delay pass; the same update also delivers events
    // that were queued before it.
    void loadAd() {
        ad->loadAd(emptyRequest());
        update(0.5f);
    }
    std::unique_ptr<InterstitialAd> ad;
};

TEST_F(Interstitial, LoadShowCloseRaisesItsEventsInOrderInsideUpdate) {
    ad->loadAd(emptyRequest());
    update(0.4f);
    EXPECT_FALSE(ad->isLoaded());
    update(0.1f);
    EXPECT_TRUE(ad->isLoaded());
    ad->show();
    EXPECT_TRUE(ads->fullScreenAdShowing());
    EXPECT_EQ(ads->fullScreenFormat(), AdFormat::Interstitial);
    EXPECT_FALSE(ad->isLoaded());
    update(1.0f);
    EXPECT_TRUE(ads->handlePointerPress(closeButtonCentre(), kWindow));
    EXPECT_FALSE(ads->fullScreenAdShowing());
    update(0.0f);
    EXPECT_EQ(events, (Events{"interstitial loaded", "begin", "interstitial closed", "end"}));
    EXPECT_TRUE(outsideUpdate.empty());
}

TEST_F(Interstitial, ShowWithoutALoadedAdDoesNothing) {
    ad->show();
    update(1.0f);
    EXPECT_FALSE(ads->fullScreenAdShowing());
    EXPECT_TRUE(events.empty());
}

TEST_F(Interstitial, DestroyAndRecreateFromTheClosedListener) {
    // What the game's ad manager does after each close.
    ad->onClosed.add([this] {
        ad->destroy();
        // The assignment deletes the ad whose closed event is still being raised, so delivery must
        // survive losing the ad it is working for. The new ad does not get this listener.
        ad = ads->createInterstitial("inter-unit");
        watchInterstitial(*ad);
        ad->loadAd(emptyRequest());
    });
    loadAd();
    ad->show();
    ads->closeFullScreenAd();
    update(0.0f);
    ad->show();  // the next one has not loaded yet
    update(0.0f);
    EXPECT_FALSE(ads->fullScreenAdShowing());
    update(0.5f);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(events, (Events{"interstitial loaded", "begin", "interstitial closed", "end", "interstitial loaded"}));
}

TEST_F(Interstitial, DeletingTheAdFromItsOwnClosedListenerIsSafe) {
    std::vector<std::string> after;
    ad->onClosed.add([this] { ad.reset(); });
    // Added after the deleting listener, so it would run second if delivery went on through the
    // deleted ad's list.
    ad->onClosed.add([&] { after.push_back("ran"); });
    loadAd();
    ad->show();
    ads->closeFullScreenAd();
    update(0.0f);
    EXPECT_EQ(ad, nullptr);
    EXPECT_TRUE(after.empty());  // its other listeners went with it
    EXPECT_EQ(events.back(), "end");
}

TEST_F(Interstitial, DestroyedWhileShowingLeavesTheScreenWithEndButNoClosed) {
    loadAd();
    ad->show();
    update(0.0f);
    // Begin has already been delivered, so end must still follow to keep the pair complete.
    ad->destroy();
    EXPECT_FALSE(ads->fullScreenAdShowing());
    update(0.0f);
    EXPECT_EQ(events, (Events{"interstitial loaded", "begin", "end"}));
}

TEST_F(Interstitial, AfterDestroyCallsDoNothingAndPendingEventsAreDropped) {
    ad->loadAd(emptyRequest());
    ad->destroy();
    // The pending load is cancelled by destroy() itself, not at the time it would have finished.
    EXPECT_EQ(ads->loadsInFlight(), 0u);
    update(1.0f);
    ad->loadAd(emptyRequest());
    ad->show();
    update(1.0f);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Log::contains("loadAd() on a destroyed interstitial", LogLevel::Warning));
}

TEST_F(Interstitial, OnlyOneFullScreenAdAtATime) {
    loadAd();
    loadVideo();
    ad->show();
    ads->rewardBasedVideo().show();
    EXPECT_EQ(ads->fullScreenFormat(), AdFormat::Interstitial);
    EXPECT_TRUE(ads->rewardBasedVideo().isLoaded());  // refused, not used up
    EXPECT_TRUE(Log::contains("a full-screen ad is on screen", LogLevel::Warning));
    ads->closeFullScreenAd();
    // The screen is free as soon as the ad is closed, before its closed event is delivered. The
    // queue still keeps the first ad's end ahead of the second ad's begin.
    ads->rewardBasedVideo().show();
    EXPECT_EQ(ads->fullScreenFormat(), AdFormat::RewardedVideo);
    update(0.0f);
    EXPECT_EQ(events, (Events{"interstitial loaded", "begin", "interstitial closed", "end", "begin"}));
}

TEST_F(Interstitial, AnAdThatOutlivesItsSdkTurnsInert) {
    loadAd();
    ads.reset();
    EXPECT_FALSE(ad->isLoaded());
    ad->show();
    EXPECT_TRUE(Log::contains("show() on a destroyed interstitial", LogLevel::Warning));
    ad.reset();  // must not reach back into the gone SDK (the sanitizer build checks)
}

TEST_F(Interstitial, CanBeLoadedAgainAfterItClosed) {
    loadAd();
    ad->show();
    ads->closeFullScreenAd();
    loadAd();
    EXPECT_TRUE(ad->isLoaded());
}

}  // namespace
}  // namespace engine::adstest
