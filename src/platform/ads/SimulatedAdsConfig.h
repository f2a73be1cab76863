#pragma once
// Settings of the simulated ads provider. Bad values are reported to the log
// by SimulatedAds, naming the field, and replaced by the default.
#include <cstdint>

#include "platform/ads/AdTypes.h"
#include "platform/ads/FillRate.h"

namespace engine {

struct SimulatedAdsConfig {
    // How long a load takes, in unscaled seconds; 0 or more. A load with no
    // delay still completes at the next update(), never inside loadAd().
    float loadDelaySeconds = 0.5f;
    // Whether loads find an ad. Probability draws use this provider's own
    // generator, seeded with `seed`: one draw per load of a non-empty ad unit.
    FillRate fill = FillRate::always();
    std::uint32_t seed = 1;
    // How long the rewarded video runs before the reward is earned, in
    // unscaled seconds; more than 0.
    float rewardedVideoSeconds = 5.0f;
    // What every finished rewarded video reports.
    AdReward reward;
};

}  // namespace engine
