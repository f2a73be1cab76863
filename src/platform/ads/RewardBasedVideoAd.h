#pragma once
// The rewarded video: one object for the whole app, owned by the SDK and
// reached through AdsSdk::rewardBasedVideo(). The ad unit is given at each load.
//
// A shown video ends in exactly one onClosed. When the player has watched it
// to the end, onRewarded comes first, exactly once; when the player closed it
// early, onClosed comes alone.
//
// Main thread only. Events are raised from AdsSdk::update() only, never from
// inside one of these calls.
#include <string_view>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"

namespace engine {

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    RewardBasedVideoAd() = default;
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

    // Starts loading a video of this ad unit; ends in onLoaded or onFailedToLoad.
    // Ignored while a load is under way or a video is loaded and not yet shown.
    virtual void loadAd(const AdRequest& request, std::string_view adUnitId) = 0;
    // True only when show() will put the video on screen. Showing uses it up.
    virtual bool isLoaded() const = 0;
    // Shows the loaded video; does nothing (and raises nothing) when none is
    // loaded or another full-screen ad is on screen.
    virtual void show() = 0;

    AdEvent<> onLoaded;
    AdEvent<const AdLoadError&> onFailedToLoad;
    AdEvent<const AdReward&> onRewarded;  // the player earned the reward
    AdEvent<> onClosed;                   // the video was closed, rewarded or not
};

}  // namespace engine
