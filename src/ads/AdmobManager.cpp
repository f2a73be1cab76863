/*
 * Loads the banner, interstitial and rewarded video, reloads each one after a failure, and pays
 * the listeners waiting on a rewarded video. onCreated subscribes to the SDK's events; a failure
 * event fills in that ad's Retry, and onFrame counts it down and loads again. Showing a video
 * moves videoState_ from Idle to Showing, and it comes back through Rewarded or LateReward,
 * depending on whether the reward or the close arrives first. That state and each listener's bound
 * flag together decide who is paid and who is dropped.
 */
#include "ads/AdmobManager.h"

#include <algorithm>
#include <utility>

#include "platform/ads/AdRequest.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SoleInstance.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

engine::Handle<AdmobManager> AdmobManager::instance;
std::string AdmobManager::outputMessage;

void AdmobManager::describe(engine::ClassBuilder<AdmobManager>& c) {
    c.field("gameAndroidIDBanner", &AdmobManager::gameAndroidIDBanner);
    c.field("gameIosIDBanner", &AdmobManager::gameIosIDBanner);
    c.field("gameAndroidIDInterstitial", &AdmobManager::gameAndroidIDInterstitial);
    c.field("gameIosIDInterstitial", &AdmobManager::gameIosIDInterstitial);
    c.field("gameAndroidIDReward", &AdmobManager::gameAndroidIDReward);
    c.field("gameIosIDReward", &AdmobManager::gameIosIDReward);
    c.field("CoinReward", &AdmobManager::CoinReward);
    c.field("retryDelaySeconds", &AdmobManager::retryDelaySeconds);
    c.method("ShowBanner", &AdmobManager::ShowBanner);
    c.method("HideBanner", &AdmobManager::HideBanner);
    c.method("ShowInterstitialAd", &AdmobManager::ShowInterstitialAd);
    c.method("ShowAdRewared", &AdmobManager::ShowAdRewared);
}

void AdmobManager::onCreated() {
    // A copy that loses the claim leaves with sdk_ still null, which is why onFrame and
    // onDestroyed test registered_ before anything else.
    registered_ = engine::claimSoleInstance(instance, *this);
    if (!registered_) return;

    if (CoinReward < 0) {
        engine::Log::error("AdmobManager on '", gameObject().name(), "': field 'CoinReward' is ", CoinReward,
                           ", it must not be negative; a video pays 0");
        CoinReward = 0;
    }
    // Written as a negation so that NaN, for which the comparison is false, is replaced too.
    if (!(retryDelaySeconds > 0.0f)) {
        engine::Log::error("AdmobManager on '", gameObject().name(), "': field 'retryDelaySeconds' is ",
                           retryDelaySeconds, ", it must be more than 0; using 5");
        retryDelaySeconds = 5.0f;
    }

    // The three set-up calls below use sdk_ without testing it, so it has to be set first.
    sdk_ = &engine::Services::of(scene()).ads();
    CreatingRequestBanner();
    CreatingRequestRewardBasedVideo();
    CreatingInterstitialAd();
}

void AdmobManager::onDestroyed() {
    if (!registered_) return;
    // The shared video outlives us: its events must no longer reach this object.
    if (rewardBasedVideo) {
        rewardBasedVideo->onLoaded.remove(onVideoLoaded_);
        rewardBasedVideo->onFailedToLoad.remove(onVideoFailed_);
        rewardBasedVideo->onRewarded.remove(onVideoRewarded_);
        rewardBasedVideo->onClosed.remove(onVideoClosed_);
    }
    // These two are owned here, unlike the shared video, so they are released rather than
    // unsubscribed from.
    bannerView.reset();
    interstitial.reset();
    rewardBasedVideoRewarded.clear();
}

// --- set-up

void AdmobManager::CreatingRequestBanner() {
    bannerView = sdk_->createBanner(gameAndroidIDBanner, engine::AdSize::smartBanner(), engine::AdPosition::Bottom);
    // The handlers go in before the load starts, so none of its events can be missed.
    bannerView->onLoaded.add([this] { HandleBannerAdLoaded(); });
    bannerView->onFailedToLoad.add([this](const engine::AdLoadError& e) { scheduleRetry(bannerRetry_, "banner", e); });
    loadBanner();
    bannerView->hide();
}

void AdmobManager::CreatingRequestRewardBasedVideo() {
    adUnitIdRewardVideo = gameAndroidIDReward;
    rewardBasedVideo = &sdk_->rewardBasedVideo();
    // The returned ids are kept because the video is shared: onDestroyed needs them to remove just
    // these four handlers.
    onVideoRewarded_ =
        rewardBasedVideo->onRewarded.add([this](const engine::AdReward&) { HandleRewardBasedVideoRewarded(); });
    onVideoClosed_ = rewardBasedVideo->onClosed.add([this] { HandleRewardBasedVideoClose(); });
    // A successful load clears the doubled delay as well as the wait, so the next failure starts
    // from retryDelaySeconds again.
    onVideoLoaded_ = rewardBasedVideo->onLoaded.add([this] { rewardRetry_ = Retry{}; });
    onVideoFailed_ = rewardBasedVideo->onFailedToLoad.add(
        [this](const engine::AdLoadError& e) { scheduleRetry(rewardRetry_, "rewarded video", e); });
    loadRewardBasedVideo();
}

// Runs at creation and again after each close. The handlers sit on the ad object itself, so each
// new object needs its own set; without onClosed no further interstitial would be made after the
// first showing.
void AdmobManager::CreatingInterstitialAd() {
    interstitial = sdk_->createInterstitial(gameAndroidIDInterstitial);
    interstitial->onClosed.add([this] { HandleIntertitialClosed(); });
    interstitial->onLoaded.add([this] { interstitialRetry_ = Retry{}; });
    interstitial->onFailedToLoad.add(
        [this](const engine::AdLoadError& e) { scheduleRetry(interstitialRetry_, "interstitial", e); });
    loadInterstitial();
}

void AdmobManager::loadBanner() {
    if (bannerView) bannerView->loadAd(engine::AdRequest::Builder().build());
}

void AdmobManager::loadInterstitial() {
    if (interstitial) interstitial->loadAd(engine::AdRequest::Builder().build());
}

void AdmobManager::loadRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->loadAd(engine::AdRequest::Builder().build(), adUnitIdRewardVideo);
}

// --- operations

void AdmobManager::ShowBanner() {
    if (bannerView) bannerView->show();
}

void AdmobManager::HideBanner() {
    if (bannerView) bannerView->hide();
}

void AdmobManager::ShowInterstitialAd() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

bool AdmobManager::CheckRewardVideo() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

void AdmobManager::ShowAdRewared() {
    // Another full-screen ad on screen makes show() do nothing, and then no
    // event would ever settle the listeners.
    if (!CheckRewardVideo() || sdk_->fullScreenAdShowing()) {
        // False also drops the listeners added in this very frame. Bound ones stay, because they
        // wait for a video that was already shown.
        dropUnboundListeners(false);
        return;
    }
    // Whatever still waits for a late reward belongs to an older video.
    if (videoState_ == VideoState::LateReward || videoState_ == VideoState::Rewarded)
        dropBoundListeners("a new video was shown");
    // Listeners from earlier frames were asked for a video that never came.
    dropUnboundListeners(true);
    rewardBasedVideo->show();
    videoState_ = VideoState::Showing;
    // The unbound listeners left were added in this frame, so they belong to this video. Binding
    // them keeps the next onFrame from dropping them as stale.
    for (auto& l : rewardBasedVideoRewarded) l.bound = true;
}

void AdmobManager::AddEventRewardListener(std::function<void()> rewardBasedVideo) {
    if (!rewardBasedVideo) return;
    // After a show earlier in the same frame the state is already Showing, so the listener is
    // bound at once. Otherwise the frame number lets it wait for a show later in this frame.
    rewardBasedVideoRewarded.push_back({std::move(rewardBasedVideo), frameNow(), videoState_ == VideoState::Showing});
}

// --- SDK events

void AdmobManager::HandleBannerAdLoaded() {
    bannerRetry_ = Retry{};
    HideBanner();
}

void AdmobManager::HandleIntertitialClosed() {
    // Called from the closed event of the very object destroyed here; the
    // SDK's events allow that. The next one is a new object for the same unit.
    if (interstitial) interstitial->destroy();
    // A fresh Retry cancels any wait left from the old object, since the set-up below loads at
    // once.
    interstitialRetry_ = Retry{};
    CreatingInterstitialAd();
}

// A reward before the close leads from Showing to Rewarded, and the close then leads to Idle. A
// reward after the close finds LateReward and goes straight to Idle. Either way the state has
// moved on before a listener runs, so a repeated reward event for the same video pays nothing.
void AdmobManager::HandleRewardBasedVideoRewarded() {
    if (videoState_ != VideoState::Showing && videoState_ != VideoState::LateReward) {
        engine::Log::info("AdmobManager: a reward with no video of ours waiting for it pays nothing");
        return;
    }
    const bool closed = videoState_ == VideoState::LateReward;
    videoState_ = closed ? VideoState::Idle : VideoState::Rewarded;
    // Take the listeners out first: a listener may ask for the next video.
    std::vector<RewardListener> paying;
    // The partition is stable so that payment follows the order of adding: with A bound, B unbound
    // and C bound, B stays in the list and A, then C, are paid.
    auto keep = std::stable_partition(rewardBasedVideoRewarded.begin(), rewardBasedVideoRewarded.end(),
                                      [](const RewardListener& l) { return !l.bound; });
    std::move(keep, rewardBasedVideoRewarded.end(), std::back_inserter(paying));
    rewardBasedVideoRewarded.erase(keep, rewardBasedVideoRewarded.end());
    for (auto& l : paying) l.fn();
}

void AdmobManager::HandleRewardBasedVideoClose() {
    if (videoState_ == VideoState::Showing) {
        videoState_ = VideoState::LateReward;
        lateRewardLeft_ = kLateRewardSeconds;
    } else {
        videoState_ = VideoState::Idle;
    }
    // Cancels a pending retry, which would otherwise start a second load on top of the one made
    // here. The next video loads even while a late reward is still awaited.
    rewardRetry_ = Retry{};
    loadRewardBasedVideo();
}

// --- each frame: late rewards, stale listeners, retries

void AdmobManager::onFrame() {
    if (!registered_) return;
    // Real time: the lost screen and the shop hold the game clock at 0.
    const float dt = scene().time().unscaledDeltaTime();
    if (videoState_ == VideoState::LateReward) {
        lateRewardLeft_ -= dt;
        if (lateRewardLeft_ <= 0.0f) {
            videoState_ = VideoState::Idle;
            dropBoundListeners("the video was closed before its reward");
        }
    }
    // A listener added in frame 100 survives the rest of that frame, so a show may still claim it,
    // and goes here in frame 101.
    dropUnboundListeners(true);
    if (tick(bannerRetry_, dt)) loadBanner();
    if (tick(interstitialRetry_, dt)) loadInterstitial();
    if (tick(rewardRetry_, dt)) loadRewardBasedVideo();
}

// With retryDelaySeconds at 5, failures in a row wait 5, 10, 20, 40, 60 and then 60 s. An authored
// delay above kMaxRetrySeconds becomes its own ceiling: 90 stays at 90 instead of shrinking to 60.
void AdmobManager::scheduleRetry(Retry& retry, const char* what, const engine::AdLoadError& error) {
    const float delay = retry.nextDelay > 0.0f ? retry.nextDelay : retryDelaySeconds;
    retry.waitLeft = delay;
    retry.nextDelay = std::min(delay * 2.0f, std::max(kMaxRetrySeconds, retryDelaySeconds));
    engine::Log::info("AdmobManager: the ", what, " failed to load (", error.message, "); trying again in ", delay,
                      " s");
}

// Returns true once for each scheduled retry; after that only another scheduleRetry makes it
// pending. Setting waitLeft to -1 matters when the countdown lands exactly on 0, which still
// counts as pending and would be due again next frame.
bool AdmobManager::tick(Retry& retry, float dt) {
    if (!retry.pending()) return false;
    retry.waitLeft -= dt;
    if (retry.waitLeft > 0.0f) return false;
    retry.waitLeft = -1.0f;  // keeps nextDelay, so a new failure waits longer
    return true;
}

void AdmobManager::dropUnboundListeners(bool olderThanThisFrameOnly) {
    const std::uint64_t now = frameNow();
    std::erase_if(rewardBasedVideoRewarded,
                  [&](const RewardListener& l) { return !l.bound && (!olderThanThisFrameOnly || l.frame < now); });
}

void AdmobManager::dropBoundListeners(const char* why) {
    const auto dropped = std::erase_if(rewardBasedVideoRewarded, [](const RewardListener& l) { return l.bound; });
    if (dropped > 0) engine::Log::info("AdmobManager: ", dropped, " reward listener(s) dropped: ", why);
}

std::uint64_t AdmobManager::frameNow() const { return scene().time().frameCount(); }

ENGINE_REGISTER_COMPONENT(AdmobManager, engine::Component);
