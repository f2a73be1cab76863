#pragma once
// A full-screen ad the player closes, created by AdsSdk::createInterstitial
// with its ad unit. Owned by whoever created it; destroying it (or calling
// destroy()) while it shows takes it off screen without a closed event.
//
// Main thread only. Events are raised from AdsSdk::update() only, never from
// inside one of these calls.
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"

namespace engine {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    // Starts loading in the background; ends in onLoaded or onFailedToLoad.
    // Ignored while a load is under way or an ad is loaded and not yet shown.
    virtual void loadAd(const AdRequest& request) = 0;
    // True only when show() will put the ad on screen. Showing uses the ad up.
    virtual bool isLoaded() const = 0;
    // Shows the loaded ad; does nothing (and raises nothing) when none is
    // loaded or another full-screen ad is on screen.
    virtual void show() = 0;
    // Final: afterwards every call is ignored and no event is raised.
    virtual void destroy() = 0;

    AdEvent<> onLoaded;
    AdEvent<const AdLoadError&> onFailedToLoad;
    AdEvent<> onClosed;  // the player closed the shown ad
};

}  // namespace engine
