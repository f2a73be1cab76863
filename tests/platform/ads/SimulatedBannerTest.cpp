/*
 * Drives a simulated banner through loading, showing, hiding and destruction, and checks what is
 * on screen, where it lies and which presses it takes. A banner is visible only when it holds a
 * loaded ad and has been shown, and the two can happen in either order. Loads finish inside
 * update(), half a second after the request with the test configuration, while show(), hide() and
 * destroy() act at once. The fixture's banner records its events in a shared list, which the tests
 * compare as a whole to catch extra events as well as missing ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"

namespace engine::adstest {
namespace {

using Events = std::vector<std::string>;
const std::string kBannerLabel = "Test ad · banner";

class Banner : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        banner = ads->createBanner("banner-unit", AdSize::smartBanner(), AdPosition::Bottom);
        watchBanner(*banner);
    }
    bool labelDrawn() const { return findText(ads->drawItems(kWindow), kBannerLabel) != nullptr; }
    std::unique_ptr<BannerView> banner;
};

TEST_F(Banner, VisibleOnlyWhenLoadedAndShown) {
    struct Case {
        const char* name;
        bool load, show, hideAfter, visible;
    };
    const Case cases[] = {
        {"new", false, false, false, false},
        {"shown, never loaded", false, true, false, false},
        {"loaded, not shown", true, false, false, false},
        {"loaded and shown", true, true, false, true},
        {"loaded, shown, hidden", true, true, true, false},
    };
    for (const auto& c : cases) {
        // This destroys the previous SDK while the previous banner still exists; the banner goes
        // only with the next assignment, so it has to cope with outliving its SDK.
        ads = std::make_unique<SimulatedAds>(fastConfig());
        banner = ads->createBanner("banner-unit", AdSize::smartBanner(), AdPosition::Bottom);
        if (c.load) banner->loadAd(emptyRequest());
        if (c.show) banner->show();
        update(0.5f);
        if (c.hideAfter) banner->hide();
        EXPECT_EQ(ads->bannerVisible(), c.visible) << c.name;
        EXPECT_EQ(labelDrawn(), c.visible) << c.name;
        EXPECT_FALSE(ads->fullScreenAdShowing()) << c.name;
    }
}

TEST_F(Banner, ShownBeforeItsLoadAppearsWhenTheAdArrives) {
    banner->show();
    banner->loadAd(emptyRequest());
    // Half of the load delay, so the shown banner still has nothing to display.
    update(0.25f);
    EXPECT_FALSE(ads->bannerVisible());
    update(0.25f);
    EXPECT_TRUE(ads->bannerVisible());
    EXPECT_EQ(events, Events{"banner loaded"});
}

TEST_F(Banner, EachLoadRaisesLoadedAndAFailedRefreshKeepsTheOldAd) {
    banner->loadAd(emptyRequest());
    update(0.5f);
    banner->show();
    banner->loadAd(emptyRequest());
    EXPECT_TRUE(ads->bannerVisible());  // the old ad stays up while the new one loads
    update(0.5f);
    // Changed only after the second load has finished, so just the third one fails.
    ads->setFill(FillRate::never());
    banner->loadAd(emptyRequest());
    update(0.5f);
    EXPECT_TRUE(ads->bannerVisible());
    EXPECT_EQ(events, (Events{"banner loaded", "banner loaded", "banner failed: no fill"}));
}

TEST_F(Banner, HideFromTheLoadedListenerWins) {
    // The game's ad manager hides the banner at each load, even after a show.
    banner->onLoaded.add([this] { banner->hide(); });
    banner->loadAd(emptyRequest());
    // The show comes before the load completes, so the listener's hide is the later call and
    // decides the outcome.
    banner->show();
    update(0.5f);
    EXPECT_FALSE(ads->bannerVisible());
    // Hiding keeps the loaded ad, so a plain show brings it back without another load.
    banner->show();
    EXPECT_TRUE(ads->bannerVisible());
}

TEST_F(Banner, SmartBannerSpansTheBottomWithAHeightByWindowHeight) {
    struct Case {
        Vec2 window;
        float height;
    };
    // The height goes in steps rather than in proportion: a 400-high window still gets 32 and a
    // 720-high one gets 50, which puts its strip at y = 720 - 50 = 670.
    const Case cases[] = {{{640, 360}, 32}, {{800, 400}, 32}, {{1280, 720}, 50}, {{1920, 1080}, 90}};
    banner->loadAd(emptyRequest());
    banner->show();
    update(0.5f);
    for (const auto& c : cases) {
        AdRect strip = TestAdLayout::bannerRect(AdSize::smartBanner(), AdPosition::Bottom, c.window);
        EXPECT_EQ(strip, (AdRect{{0, c.window.y - c.height}, {c.window.x, c.height}})) << c.window.y;
        auto items = ads->drawItems(c.window);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front().kind, AdDrawItem::Kind::Rect);
        EXPECT_EQ(items.front().rect, strip);
        const AdDrawItem* label = findText(items, kBannerLabel);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->rect, strip);
        EXPECT_GT(label->fontSize, 0.0f);
        EXPECT_LT(label->fontSize, c.height);
    }
}

TEST_F(Banner, FixedSizeBannerIsCentredAtItsPosition) {
    auto top = ads->createBanner("top-unit", AdSize::banner(), AdPosition::Top);
    // Centred horizontally: (1280 - 320) / 2 = 480.
    EXPECT_EQ(TestAdLayout::bannerRect(AdSize::banner(), AdPosition::Top, kWindow), (AdRect{{480, 0}, {320, 50}}));
    // Never wider or taller than the window.
    EXPECT_EQ(TestAdLayout::bannerRect(AdSize::banner(), AdPosition::Bottom, {200, 30}), (AdRect{{0, 0}, {200, 30}}));
    top->loadAd(emptyRequest());
    top->show();
    update(0.5f);
    // The strip covers x from 480 to 800, so the second press is at the right height but beside
    // it. The fixture's own banner was never loaded and takes no presses here.
    EXPECT_TRUE(ads->handlePointerPress({640, 25}, kWindow));
    EXPECT_FALSE(ads->handlePointerPress({100, 25}, kWindow));
}

TEST_F(Banner, TakesPressesOnItsStripOnlyWhileVisible) {
    Vec2 onStrip{640, 700};
    Vec2 above{640, 600};
    banner->loadAd(emptyRequest());
    update(0.5f);
    EXPECT_FALSE(ads->handlePointerPress(onStrip, kWindow));  // loaded but hidden
    banner->show();
    EXPECT_TRUE(ads->handlePointerPress(onStrip, kWindow));
    EXPECT_FALSE(ads->handlePointerPress(above, kWindow));
    EXPECT_TRUE(ads->bannerVisible());  // a tap changes nothing
}

TEST_F(Banner, DestroyTakesItOffScreenForGood) {
    banner->loadAd(emptyRequest());
    banner->show();
    update(0.5f);
    banner->destroy();
    EXPECT_FALSE(ads->bannerVisible());
    EXPECT_FALSE(labelDrawn());
    // Neither call may bring the banner back or raise an event, even though the following update
    // lasts twice the load delay.
    banner->show();
    banner->loadAd(emptyRequest());
    update(1.0f);
    EXPECT_FALSE(ads->bannerVisible());
    EXPECT_EQ(events, Events{"banner loaded"});
    EXPECT_TRUE(Log::contains("loadAd() on a destroyed banner", LogLevel::Warning));
}

TEST_F(Banner, EmptyAdUnitIdIsAnErrorAndItsLoadsFail) {
    auto bad = ads->createBanner("", AdSize::smartBanner(), AdPosition::Bottom);
    EXPECT_TRUE(Log::contains("banner created with an empty ad unit id", LogLevel::Error));
    watchBanner(*bad);
    // The error is logged at creation, but the load still reports its failure through the event,
    // so a listener waiting for an answer gets one.
    bad->loadAd(emptyRequest());
    bad->show();
    update(0.5f);
    EXPECT_EQ(events, Events{"banner failed: ad unit id is empty"});
    EXPECT_FALSE(ads->bannerVisible());
}

}  // namespace
}  // namespace engine::adstest
