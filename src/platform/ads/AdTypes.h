#pragma once
// Small value types of the ads SDK interface.
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

// A banner's size in window pixels. A smart banner spans the window's width
// and takes a height from the window's height (32 px up to 400 px high,
// 50 px up to 720 px, 90 px above).
struct AdSize {
    float width = 320.0f;
    float height = 50.0f;
    bool smart = false;

    static constexpr AdSize banner() { return {320.0f, 50.0f, false}; }
    static constexpr AdSize smartBanner() { return {0.0f, 0.0f, true}; }
    constexpr bool operator==(const AdSize&) const = default;
};

// What a rewarded video reports the player has earned.
struct AdReward {
    std::string type = "coins";
    double amount = 1.0;
    bool operator==(const AdReward&) const = default;
};

// Why a load failed; `message` is for the log, never for the player.
struct AdLoadError {
    std::string message;
};

}  // namespace engine
