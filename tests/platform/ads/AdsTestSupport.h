/*
 * Gives the ads tests a fixture whose watch methods attach listeners that write short texts into
 * one ordered list. A flag is up only while the provider is being advanced, and an event arriving
 * with the flag down is also put in a second list, so a test can tell that a load or show call
 * raised something directly. Attach the watchers before the action under test, since earlier
 * events are not recorded, then step time through the fixture's own update.
 */
#pragma once
// Shared by the ads tests: a provider with fast, known settings and a log of
// every event raised, in order, with the update() it arrived in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdRequest.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/ads/TestAdLayout.h"
#include "platform/core/Log.h"

namespace engine::adstest {

inline const Vec2 kWindow{1280.0f, 720.0f};

inline SimulatedAdsConfig fastConfig() {
    SimulatedAdsConfig c;
    c.loadDelaySeconds = 0.5f;
    c.rewardedVideoSeconds = 5.0f;
    c.reward = {"coins", 25.0};
    return c;
}

inline AdRequest emptyRequest() { return AdRequest::Builder().build(); }

// The result points into the caller's vector, so it is valid only while that vector lives
// unchanged; null means no text item matches exactly.
inline const AdDrawItem* findText(const std::vector<AdDrawItem>& items, const std::string& text) {
    for (const auto& i : items)
        if (i.kind == AdDrawItem::Kind::Text && i.text == text) return &i;
    return nullptr;
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setPrinting(false);
        Log::clear();
    }
    void TearDown() override { Log::setPrinting(true); }

    // Every listener goes through here; events say where they came from.
    void record(const std::string& what) {
        events.push_back(what);
        if (!inUpdate) outsideUpdate.push_back(what);
    }
    void update(float seconds) {
        inUpdate = true;
        // Calling the provider directly instead of through this wrapper would leave the flag down
        // and list its events as outside an update.
        ads->update(seconds);
        inUpdate = false;
    }
    void watchSdk() {
        ads->onFullScreenBegin.add([this] { record("begin"); });
        ads->onFullScreenEnd.add([this] { record("end"); });
    }
    void watchRewarded() {
        auto& v = ads->rewardBasedVideo();
        v.onLoaded.add([this] { record("video loaded"); });
        v.onFailedToLoad.add([this](const AdLoadError& e) { record("video failed: " + e.message); });
        v.onRewarded.add([this](const AdReward& r) {
            // The cast drops any fraction, so the configured reward is logged as "rewarded coins
            // 25".
            record("rewarded " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
        v.onClosed.add([this] { record("video closed"); });
    }
    void watchInterstitial(InterstitialAd& ad) {
        ad.onLoaded.add([this] { record("interstitial loaded"); });
        ad.onFailedToLoad.add([this](const AdLoadError& e) { record("interstitial failed: " + e.message); });
        ad.onClosed.add([this] { record("interstitial closed"); });
    }
    void watchBanner(BannerView& b) {
        b.onLoaded.add([this] { record("banner loaded"); });
        b.onFailedToLoad.add([this](const AdLoadError& e) { record("banner failed: " + e.message); });
    }
    // Loads the shared video and lets the load finish.
    void loadVideo() {
        ads->rewardBasedVideo().loadAd(emptyRequest(), "video-unit");
        // Equal to the load delay in fastConfig(), so one step finishes the load; raising that
        // delay means changing this too.
        update(0.5f);
    }
    static Vec2 centre(AdRect r) { return r.pos + r.size * 0.5f; }
    static Vec2 closeButtonCentre() { return centre(TestAdLayout::closeButtonRect(kWindow)); }

    std::unique_ptr<SimulatedAds> ads = std::make_unique<SimulatedAds>(fastConfig());
    std::vector<std::string> events;
    std::vector<std::string> outsideUpdate;  // must stay empty: events come from update() only
    bool inUpdate = false;
};

}  // namespace engine::adstest
