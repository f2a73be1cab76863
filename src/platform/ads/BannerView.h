#pragma once
// A banner ad: a strip at the top or bottom of the screen, created by
// AdsSdk::createBanner with its ad unit, size and position. Owned by whoever
// created it; destroying the object (or calling destroy()) takes the banner
// off screen and drops its pending events.
//
// Main thread only. Events are raised from AdsSdk::update() only, never from
// inside one of these calls.
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"

namespace engine {

class BannerView {
public:
    virtual ~BannerView() = default;
    BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Starts loading an ad in the background; ends in onLoaded or onFailedToLoad.
    // Ignored while a load is under way. A load while an ad is loaded refreshes
    // it: the old ad stays on screen until the new one arrives, and stays if none does.
    virtual void loadAd(const AdRequest& request) = 0;
    // Visibility only: a shown banner is on screen whenever it has an ad.
    virtual void show() = 0;
    virtual void hide() = 0;
    // Final: afterwards every call is ignored and no event is raised.
    virtual void destroy() = 0;

    AdEvent<> onLoaded;                          // each time an ad has loaded
    AdEvent<const AdLoadError&> onFailedToLoad;  // a load found no ad
};

}  // namespace engine
