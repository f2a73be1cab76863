#pragma once
// The one place where the game talks to the ads SDK: one banner, one
// interstitial and the SDK's shared rewarded video, all loaded when the
// manager is created (banner, then rewarded video, then interstitial).
//
// Reach it through AdmobManager::instance (or Instance()); it reads none when
// no manager lives. The first one created wins: a later copy destroys its own
// object without touching the SDK. The live one moves its object to the root
// of the scene and keeps it across scene changes.
//
// Rewarded videos and their listeners. A listener belongs to the video its
// screen asks for in the same frame (AddEventRewardListener and ShowAdRewared
// in either order):
//  - the video is watched to the end: each of its listeners runs once, in the
//    order added, also when the SDK reports the reward shortly after the close
//    (up to kLateRewardSeconds of real time);
//  - no video could be shown, or it was closed before its reward: its
//    listeners are dropped and never run, so no later video pays them.
// A listener added while a video is on screen (and not yet rewarded) belongs
// to that video.
//
// A failed load of any of the three ads is tried again after
// retryDelaySeconds of real time, doubling up to kMaxRetrySeconds while it
// keeps failing. The manager never touches coins, screens or saved data.
// Main thread only; SDK events arrive from AdsSdk::update().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

class AdmobManager : public engine::Component {
    ENGINE_COMPONENT(AdmobManager)

public:
    // How long a close without reward waits for a reward the SDK reports late.
    static constexpr float kLateRewardSeconds = 2.0f;
    static constexpr float kMaxRetrySeconds = 60.0f;

    static engine::Handle<AdmobManager> instance;
    static AdmobManager* Instance() { return instance.get(); }

    // Authored: ad unit ids (placeholders until the real ones are set). Only
    // the Android ids are used, on every platform.
    std::string gameAndroidIDBanner = "Andoid_ID_Admod_Banner_Video";
    std::string gameIosIDBanner = "IOS_ID_Admod_Banner_Video";
    std::string gameAndroidIDInterstitial = "Andoid_ID_Admod_Interstitial";
    std::string gameIosIDInterstitial = "IOS_ID_Admod_Interstitial";
    std::string gameAndroidIDReward = "Andoid_ID_Admod_Rewarded_Video";
    std::string gameIosIDReward = "IOS_ID_Admod_Rewarded_Video";
    // Authored: coins one watched rewarded video is worth; the paying screens
    // add exactly this. Never negative (a negative value is logged and read as 0).
    int CoinReward = 0;
    // Authored: real seconds before a failed load is tried again; more than 0.
    float retryDelaySeconds = 5.0f;

    float deltaTime = 0.0f;  // unused
    static void OutputMessage(std::string message) { outputMessage = std::move(message); }

    void ShowBanner();
    void HideBanner();
    // Shows the interstitial if it has loaded; otherwise does nothing.
    void ShowInterstitialAd();
    // Shows the rewarded video if it has loaded; otherwise does nothing and
    // drops the listeners added for it in this frame.
    void ShowAdRewared();
    // An empty function is ignored.
    void AddEventRewardListener(std::function<void()> rewardBasedVideo);
    // True when a rewarded video has loaded and ShowAdRewared would show it.
    bool CheckRewardVideo() const;

    // SDK event handlers; public so that a test can play an SDK that orders
    // its events differently. Their SDK arguments are ignored.
    void HandleBannerAdLoaded();
    void HandleIntertitialClosed();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClose();

    // --- read-only views, for tests and diagnostics
    std::size_t rewardListenerCount() const { return rewardBasedVideoRewarded.size(); }
    const std::string& rewardAdUnitId() const { return adUnitIdRewardVideo; }

    static void describe(engine::ClassBuilder<AdmobManager>& c);

    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    enum class VideoState {
        Idle,        // no video of ours on screen
        Showing,     // shown, reward not yet earned
        Rewarded,    // reward paid, waiting for the close
        LateReward,  // closed unrewarded; a late reward may still come
    };
    struct RewardListener {
        std::function<void()> fn;
        std::uint64_t frame = 0;  // when it was added
        bool bound = false;       // belongs to the video now on screen
    };
    // A load that failed and waits to be tried again.
    struct Retry {
        float waitLeft = -1.0f;  // < 0: none pending
        float nextDelay = 0.0f;  // 0: start from retryDelaySeconds
        bool pending() const { return waitLeft >= 0.0f; }
    };

    void CreatingRequestBanner();
    void CreatingRequestRewardBasedVideo();
    void CreatingInterstitialAd();

    void loadBanner();
    void loadInterstitial();
    void loadRewardBasedVideo();
    void scheduleRetry(Retry& retry, const char* what, const engine::AdLoadError& error);
    bool tick(Retry& retry, float dt);  // true when the retry is due now
    void dropUnboundListeners(bool olderThanThisFrameOnly);
    void dropBoundListeners(const char* why);
    std::uint64_t frameNow() const;

    static std::string outputMessage;

    std::unique_ptr<engine::BannerView> bannerView;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    // The SDK's shared instance; the SDK outlives every scene.
    engine::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    engine::AdsSdk* sdk_ = nullptr;
    std::string adUnitIdRewardVideo;
    std::vector<RewardListener> rewardBasedVideoRewarded;

    VideoState videoState_ = VideoState::Idle;
    float lateRewardLeft_ = 0.0f;
    Retry bannerRetry_, interstitialRetry_, rewardRetry_;
    engine::AdEvent<>::ListenerId onVideoLoaded_ = 0, onVideoFailed_ = 0, onVideoRewarded_ = 0, onVideoClosed_ = 0;
    bool registered_ = false;
};
