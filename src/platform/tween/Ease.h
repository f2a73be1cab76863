#pragma once
// Easing curves: each maps a tween's fraction of time (0..1) to its fraction
// of progress. Every curve gives exactly 0 at 0 and exactly 1 at 1; Back and
// Elastic overshoot in between, every other curve stays within 0..1.
#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Two quick bursts: it leaves at rest, races, rests for an instant at the
    // half-way point, races again and arrives at rest. Never goes back and
    // never overshoots, so a projectile ends exactly on its point and its
    // average speed is distance / duration; cards sent off half a flight
    // apart tick forward together like a slot reel.
    Flash,
};

// The ease of a tween that names none: a soft stop, the usual feel of a UI
// slide-in or pop.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline constexpr std::array kAllEases{
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::Flash,
};

// Progress at time fraction `t`; `t` outside 0..1 counts as the nearer end.
float evaluateEase(Ease ease, float t);

// The enumerator's own name ("OutQuad"), for content fields and log lines.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine
