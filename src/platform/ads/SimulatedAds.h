#pragma once
// The ads SDK on a desktop: no network and no wall clock. Loads finish
// loadDelaySeconds of update() time after they start, filled or not by the
// configured fill rate; full-screen ads are cards drawn over the game.
//
// - Interstitial: a card with a close button; closing raises onClosed.
// - Rewarded video: a card counting down rewardedVideoSeconds. Closed before
//   the end: onClosed only. At the end, onRewarded is raised at once and the
//   card turns into an end card that waits for its close button, like a real
//   SDK's; closing it then raises onClosed. So onRewarded always comes first.
// - Banner: a strip at its position while it is shown and has an ad.
// - One full-screen ad at a time: show() while a card is up does nothing.
//
// Event order for one full-screen ad: onFullScreenBegin, [onRewarded],
// onClosed, onFullScreenEnd. Events queue up where they happen (a call, a
// press, a timer) and are delivered in that order by update(); those queued
// by a listener during update() wait for the next update().
//
// Same config, same calls, same update() steps: same outcomes, bit for bit.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdsSdk.h"
#include "platform/ads/FillRate.h"
#include "platform/ads/SimulatedAdsConfig.h"

namespace engine {

class SimulatedAds final : public AdsSdk {
public:
    explicit SimulatedAds(const SimulatedAdsConfig& config = {});
    ~SimulatedAds() override;

    std::unique_ptr<BannerView> createBanner(std::string_view adUnitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) override;
    RewardBasedVideoAd& rewardBasedVideo() override;

    // A negative or non-finite step counts as 0. Calls from inside an ad
    // event are ignored (and logged).
    void update(float unscaledSeconds) override;
    bool fullScreenAdShowing() const override;
    bool handlePointerPress(Vec2 windowPos, Vec2 windowSize) override;
    std::vector<AdDrawItem> drawItems(Vec2 windowSize) const override;

    // The config in force, after bad fields were replaced.
    const SimulatedAdsConfig& config() const { return config_; }

    // Hooks for tests and scripted runs.
    // Applies to loads started from now on; an invalid rate is logged and ignored.
    void setFill(FillRate fill);
    // Same as pressing the close button; false when no full-screen ad shows.
    bool closeFullScreenAd();
    std::optional<AdFormat> fullScreenFormat() const;
    // Seconds until the showing rewarded video pays; 0 when none counts down.
    float rewardSecondsLeft() const;
    bool bannerVisible() const;
    std::size_t loadsInFlight() const;

private:
    class Banner;
    class Interstitial;
    class RewardedVideo;
    struct Record;
    struct Card {
        std::uint64_t adId = 0;
        AdFormat format = AdFormat::Interstitial;
        double rewardAt = 0.0;  // rewarded video: on the provider's clock
        bool rewardEarned = false;
        std::uint64_t order = 0;
    };

    Record* find(std::uint64_t id);
    const Record* find(std::uint64_t id) const;
    std::uint64_t addRecord(Record record);
    void startLoad(std::uint64_t id, std::optional<std::string_view> unitId);
    void completeLoad(std::uint64_t id);
    void show(std::uint64_t id);
    void setBannerShown(std::uint64_t id, bool shown);
    bool isLoaded(std::uint64_t id) const;
    void release(std::uint64_t id);
    void closeCard();
    bool drawFill();
    void post(std::function<void()> event);

    SimulatedAdsConfig config_;
    std::mt19937 random_;
    std::map<std::uint64_t, Record> records_;  // by id, that is by creation order
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;  // ties between timers due at the same instant
    std::optional<Card> card_;
    std::deque<std::function<void()>> queue_;
    double now_ = 0.0;
    bool delivering_ = false;
    std::unique_ptr<RewardedVideo> rewarded_;
};

}  // namespace engine
