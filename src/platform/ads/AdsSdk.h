#pragma once
// The mobile ads SDK as the engine sees it. The game creates its banner and
// interstitial here and uses the one shared rewarded video; the app drives the
// SDK each frame, routes pointer presses to it first, draws what it asks for,
// and holds the game's audio between onFullScreenBegin and onFullScreenEnd.
//
// Main thread only. Every event, of the ads and of the SDK itself, is raised
// from update() and from nowhere else, so listeners always run at one known
// point of the frame. Never destroy the SDK from inside one of its events.
// Ads created here must not outlive the SDK (one that does turns inert).
//
// Implementation: SimulatedAds (desktop and tests, no network).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ads/AdDrawItem.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/core/Math.h"

namespace engine {

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    AdsSdk() = default;
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // For the game. A banner starts hidden and unloaded; an empty ad unit id
    // is logged as an error and every load of that ad fails.
    virtual std::unique_ptr<BannerView> createBanner(std::string_view adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) = 0;
    // The shared instance; lives as long as the SDK.
    virtual RewardBasedVideoAd& rewardBasedVideo() = 0;

    // For the app, once per frame, with the frame's real (unscaled) seconds:
    // advances loads and videos and raises every event due.
    virtual void update(float unscaledSeconds) = 0;
    // True from a full-screen ad's show() until it is closed; while true the
    // game gets no input.
    virtual bool fullScreenAdShowing() const = 0;
    // Offers a press to the ads before the game sees it; true when an ad took
    // it. A full-screen ad takes every press (its close button closes it); a
    // banner takes the presses on its strip. windowSize is the window's size in
    // pixels, windowPos the press in window pixels (origin top left, y down).
    virtual bool handlePointerPress(Vec2 windowPos, Vec2 windowSize) = 0;
    // What to draw over the game this frame, in draw order; empty for an
    // empty or invalid window size.
    virtual std::vector<AdDrawItem> drawItems(Vec2 windowSize) const = 0;

    // A full-screen ad has come on screen / gone off it. Each begin is followed
    // by one end, also when the ad is destroyed while it shows.
    AdEvent<> onFullScreenBegin;
    AdEvent<> onFullScreenEnd;
};

}  // namespace engine
