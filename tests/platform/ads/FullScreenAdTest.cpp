// Input capture, the audio hooks and the drawing of full-screen ads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"

namespace engine::adstest {
namespace {

using Events = std::vector<std::string>;

// Starts each test with an interstitial and a rewarded video both loaded, so either can be shown
// at once. The load events are cleared at the end, which lets the expected lists begin with the
// show.
class FullScreenAd : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        watchSdk();
        watchRewarded();
        interstitial = ads->createInterstitial("inter-unit");
        watchInterstitial(*interstitial);
        interstitial->loadAd(emptyRequest());
        loadVideo();
        events.clear();
    }
    std::unique_ptr<InterstitialAd> interstitial;
};

TEST_F(FullScreenAd, TakesEveryPressButOnlyTheCloseButtonClosesIt) {
    AdRect close = TestAdLayout::closeButtonRect(kWindow);
    // The centre, two opposite corners of the window, and two near misses: one unit left of the
    // button and exactly on its right edge. The hit area is thus half-open, with the left edge
    // inside and the right edge outside.
    const Vec2 misses[] = {{640, 360}, {0, 0}, {1279, 719}, close.pos - Vec2{1, 0}, close.pos + Vec2{close.size.x, 0}};
    ads->rewardBasedVideo().show();
    for (Vec2 p : misses) {
        EXPECT_TRUE(ads->handlePointerPress(p, kWindow)) << p.x << "," << p.y;
        EXPECT_TRUE(ads->fullScreenAdShowing()) << p.x << "," << p.y;
    }
    // A zero step moves no clock and only delivers what is queued.
    update(0.0f);
    EXPECT_EQ(events, Events{"begin"});
    EXPECT_TRUE(ads->handlePointerPress(close.pos, kWindow));  // top-left corner is inside
    EXPECT_FALSE(ads->fullScreenAdShowing());
    // Once closed, presses go back to the game.
    EXPECT_FALSE(ads->handlePointerPress({640, 360}, kWindow));
    update(0.0f);
    EXPECT_EQ(events, (Events{"begin", "video closed", "end"}));
}

TEST_F(FullScreenAd, NoAdOnScreenTakesNoPress) {
    EXPECT_FALSE(ads->handlePointerPress({640, 360}, kWindow));
    EXPECT_FALSE(ads->handlePointerPress(closeButtonCentre(), kWindow));
}

// Each hook checks the state the other one left, so a doubled or missing call fails at that point
// even if the flag ends up right.
TEST_F(FullScreenAd, AudioHooksPairUpAcrossEveryWayAnAdLeaves) {
    // An app that holds the audio between the two hooks.
    bool audioHeld = false;
    int holds = 0;
    ads->onFullScreenBegin.add([&] {
        EXPECT_FALSE(audioHeld);
        audioHeld = true;
        ++holds;
    });
    ads->onFullScreenEnd.add([&] {
        EXPECT_TRUE(audioHeld);
        audioHeld = false;
    });

    interstitial->show();  // closed by the player
    update(0.0f);
    EXPECT_TRUE(audioHeld);
    ads->closeFullScreenAd();
    update(0.0f);
    EXPECT_FALSE(audioHeld);

    ads->rewardBasedVideo().show();  // watched to the end, then closed
    // Six seconds run past the five-second video, so the ad now sits on its end card. Earning the
    // reward does not end the ad: the audio stays held until it is closed.
    update(6.0f);
    EXPECT_TRUE(audioHeld);
    ads->closeFullScreenAd();
    update(0.0f);
    EXPECT_FALSE(audioHeld);

    interstitial->loadAd(emptyRequest());
    update(0.5f);
    interstitial->show();  // destroyed while on screen
    update(0.0f);
    // The ad object and its own listeners are gone, yet the SDK's end hook must still fire at the
    // next update, or the app would hold its audio for good.
    interstitial.reset();
    update(0.0f);
    EXPECT_FALSE(audioHeld);
    // The flag is false after the third ad whether or not it ever began, so the count is what
    // proves that it did.
    EXPECT_EQ(holds, 3);
}

TEST_F(FullScreenAd, ShownAndClosedBetweenTwoUpdatesStillBeginsBeforeItEnds) {
    interstitial->show();
    ads->closeFullScreenAd();
    update(0.0f);
    EXPECT_EQ(events, (Events{"begin", "interstitial closed", "end"}));
}

TEST_F(FullScreenAd, EventsQueuedByAListenerWaitForTheNextUpdate) {
    interstitial->onClosed.add([this] { ads->rewardBasedVideo().show(); });
    interstitial->show();
    ads->closeFullScreenAd();
    // The listener's show() takes the screen at once, but its begin is queued while this update is
    // already delivering, so it has to wait for the next one.
    update(0.0f);
    EXPECT_EQ(events, (Events{"begin", "interstitial closed", "end"}));
    EXPECT_EQ(ads->fullScreenFormat(), AdFormat::RewardedVideo);
    update(0.0f);
    EXPECT_EQ(events.back(), "begin");
}

TEST_F(FullScreenAd, InterstitialCardIsATestAdWithACloseButton) {
    interstitial->show();
    auto items = ads->drawItems(kWindow);
    ASSERT_FALSE(items.empty());
    // Items are drawn in list order, so the opaque background has to come first for the texts to
    // land on top of it.
    EXPECT_EQ(items.front().kind, AdDrawItem::Kind::Rect);
    EXPECT_EQ(items.front().rect, (AdRect{{0, 0}, kWindow}));  // covers the game
    EXPECT_EQ(items.front().color.a, 1.0f);
    EXPECT_NE(findText(items, "Test ad"), nullptr);
    EXPECT_NE(findText(items, "Interstitial"), nullptr);
    const AdDrawItem* close = findText(items, "Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->rect, TestAdLayout::closeButtonRect(kWindow));  // drawn where it is hit
    EXPECT_EQ(findText(items, "Reward in 5 s"), nullptr);
}

TEST_F(FullScreenAd, RewardedCardCountsDownThenShowsTheEndCard) {
    struct Step {
        float seconds;
        const char* line;
    };
    // The seconds are steps, not totals: the running times are 0, 0.5, 1, 3.5, 4.75 and 5 s. The
    // time left is rounded up, so 4.5 s left still reads 5, 1.5 reads 2 and 0.25 reads 1. The
    // countdown therefore does not show 0 while the video is still running.
    const Step steps[] = {
        {0.0f, "Reward in 5 s"}, {0.5f, "Reward in 5 s"},  {0.5f, "Reward in 4 s"},
        {2.5f, "Reward in 2 s"}, {1.25f, "Reward in 1 s"}, {0.25f, "Reward earned"},
    };
    ads->rewardBasedVideo().show();
    for (const auto& s : steps) {
        update(s.seconds);
        auto items = ads->drawItems(kWindow);
        EXPECT_NE(findText(items, s.line), nullptr) << s.line;
        EXPECT_NE(findText(items, "Rewarded video"), nullptr);
        EXPECT_NE(findText(items, "Test ad"), nullptr);
        EXPECT_NE(findText(items, "Close"), nullptr);
    }
    ads->closeFullScreenAd();
    EXPECT_TRUE(ads->drawItems(kWindow).empty());
}

TEST_F(FullScreenAd, CardDrawsOverAVisibleBanner) {
    auto banner = ads->createBanner("banner-unit", AdSize::smartBanner(), AdPosition::Bottom);
    banner->loadAd(emptyRequest());
    banner->show();
    update(0.5f);
    interstitial->show();
    auto items = ads->drawItems(kWindow);
    std::size_t bannerAt = 0, cardAt = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Whole strings are compared, so the banner's label does not count as the card's title
        // although it begins with it.
        if (items[i].text == "Test ad · banner") bannerAt = i;
        if (items[i].text == "Test ad") cardAt = i;
    }
    EXPECT_LT(bannerAt, cardAt);
    // The card takes the press that would otherwise land on the banner.
    EXPECT_TRUE(ads->handlePointerPress({640, 700}, kWindow));
    EXPECT_TRUE(ads->fullScreenAdShowing());
}

TEST_F(FullScreenAd, EveryItemLiesInsideTheWindowAtAnySize) {
    auto banner = ads->createBanner("banner-unit", AdSize::smartBanner(), AdPosition::Bottom);
    banner->loadAd(emptyRequest());
    banner->show();
    update(0.5f);
    ads->rewardBasedVideo().show();
    // Landscape, portrait and one window far smaller than a fixed-size banner, where the layout
    // has to shrink to fit. The banner is up as well, so its strip is checked along with the card.
    const Vec2 windows[] = {{1280, 720}, {320, 480}, {2560, 1440}, {100, 60}, {720, 1280}};
    for (Vec2 w : windows) {
        for (const auto& item : ads->drawItems(w)) {
            EXPECT_GE(item.rect.pos.x, 0.0f) << w.x << "x" << w.y << " " << item.text;
            EXPECT_GE(item.rect.pos.y, 0.0f) << w.x << "x" << w.y << " " << item.text;
            EXPECT_LE(item.rect.pos.x + item.rect.size.x, w.x) << w.x << "x" << w.y << " " << item.text;
            EXPECT_LE(item.rect.pos.y + item.rect.size.y, w.y) << w.x << "x" << w.y << " " << item.text;
            if (item.kind == AdDrawItem::Kind::Text) {
                EXPECT_GT(item.fontSize, 0.0f) << item.text;
            }
        }
    }
}

TEST_F(FullScreenAd, InvalidWindowSizeDrawsNothingAndClosesNothing) {
    interstitial->show();
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for a size of zero or less would let it through.
    const Vec2 windows[] = {{0, 0}, {-1280, 720}, {1280, NAN}, {INFINITY, 720}};
    for (Vec2 w : windows) {
        EXPECT_TRUE(ads->drawItems(w).empty());
        EXPECT_TRUE(ads->handlePointerPress({0, 0}, w));  // still the ad's, but no button to hit
        EXPECT_TRUE(ads->fullScreenAdShowing());
    }
}

TEST_F(FullScreenAd, RunsAreDeterministic) {
    // The same script on two fresh providers with a probability fill gives the same events.
    auto script = [](SimulatedAds& sdk) {
        Events log;
        auto& v = sdk.rewardBasedVideo();
        v.onLoaded.add([&] { log.push_back("loaded"); });
        v.onFailedToLoad.add([&](const AdLoadError&) { log.push_back("failed"); });
        v.onRewarded.add([&](const AdReward&) { log.push_back("rewarded"); });
        v.onClosed.add([&] { log.push_back("closed"); });
        // Each round loads, shows, watches and closes. The watch time i % 7 runs from 0 to 6 s, so
        // a loaded five-second video is closed early at 0 to 4 and earns its reward at 5 and 6.
        // After a failed load, show() and the close do nothing.
        for (int i = 0; i < 40; ++i) {
            v.loadAd(emptyRequest(), "video-unit");
            sdk.update(0.5f);
            v.show();
            sdk.update(static_cast<float>(i % 7));
            sdk.closeFullScreenAd();
            // Delivers the queued close before the next round starts loading.
            sdk.update(1.0f / 60.0f);
        }
        return log;
    };
    SimulatedAdsConfig c = fastConfig();
    c.fill = FillRate::chance(0.6);
    c.seed = 99;
    SimulatedAds a(c), b(c);
    Events first = script(a);
    EXPECT_EQ(first, script(b));
    // Two logs without failures or rewards could match without testing much, so both outcomes must
    // have occurred.
    EXPECT_NE(std::find(first.begin(), first.end(), "failed"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "rewarded"), first.end());
}

}  // namespace
}  // namespace engine::adstest
