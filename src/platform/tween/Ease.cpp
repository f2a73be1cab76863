/*
 * Maps a tween's time fraction to progress, using Tweeny's curves run from 0 to 1 and a local
 * formula for Flash. The public evaluation settles the ends, out-of-range times and NaN first, so
 * the curves only see times strictly between 0 and 1. Conversion to and from names relies on two
 * tables indexed by the enumerator's number, so the enum, the list of eases and the names must
 * keep one order.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The integral of that speed. At 1/8 it gives about 0.045, at 1/4 exactly half of the first burst,
// 0.25, and at 3/8 about 0.455, the speed peaking at 2 at the quarter.
float flash(float t) {
    // Speed 1 - cos(4πt): never negative, zero at 0, 1/2 and 1.
    return t - std::sin(4.0f * kPi * t) / (4.0f * kPi);
}

float curve(Ease ease, float t) {
    using E = tweeny::easing;
    // There is no default label, so a compiler that checks enum switches can point out an ease
    // without a case.
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return E::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return E::bounceInOut.run(t, 0.0f, 1.0f);
        case Ease::Flash:
            return flash(t);
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return t;
}

// The size comes from kAllEases: a name too many does not compile, while one too few leaves the
// last entry empty.
constexpr std::array<std::string_view, kAllEases.size()> kNames{
    "Linear",    "InQuad",     "OutQuad",      "InOutQuad", "InCubic",   "OutCubic",    "InOutCubic", "InSine",
    "OutSine",   "InOutSine",  "InExpo",       "OutExpo",   "InOutExpo", "InBack",      "OutBack",    "InOutBack",
    "InElastic", "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce", "Flash",
};

// Position i must hold the enumerator numbered i, so a swap, repeat or gap fails. The loop alone
// would accept a list cut short at its end, which the last check catches; an ease declared after
// Flash has to replace it there.
constexpr bool listedInEnumOrder() {
    for (std::size_t i = 0; i < kAllEases.size(); ++i)
        if (static_cast<std::size_t>(kAllEases[i]) != i) return false;
    return kAllEases.back() == Ease::Flash;  // the last enumerator: none is missing
}
static_assert(listedInEnumOrder(), "kAllEases must list every Ease in declaration order");

}  // namespace

float evaluateEase(Ease ease, float t) {
    // The exponential curves miss their ends by 2^-10 and the elastic ones jump
    // to their end just short of it; pinning the ends makes every tween land
    // exactly where it was sent. The negated test also sends NaN to the start.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return curve(ease, t);
}

// A negative value turns into a huge index, so the single upper bound covers both sides. The view
// points at a string literal and stays valid.
std::string_view easeName(Ease ease) {
    auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" gives nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return kAllEases[i];
    return std::nullopt;
}

}  // namespace engine
