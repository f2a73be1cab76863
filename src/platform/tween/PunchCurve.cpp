#include "platform/tween/PunchCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace engine {

namespace {
// Beyond this a punch is noise at any frame rate.
constexpr int kMaxVibrato = 100;
}  // namespace

PunchCurve::PunchCurve(int vibrato, float elasticity)
    : vibrato_(std::clamp(vibrato, 0, kMaxVibrato)), elasticity_(std::isnan(elasticity) ? 1.0f : clamp01(elasticity)) {}

float PunchCurve::at(float t) const {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    // Each swing is two half waves, out towards the punch and back past the
    // start. Every half wave keeps one height, a step lower than the one
    // before, so the first push reaches the whole punch and the joins (where
    // the sine is 0) stay smooth.
    int halfWaves = std::max(1, 2 * vibrato_);
    float n = static_cast<float>(halfWaves);
    float wave = std::sin(3.14159265358979323846f * n * t);
    if (wave < 0.0f) wave *= elasticity_;
    float height = 1.0f - std::floor(n * t) / n;
    return wave * height;
}

}  // namespace engine
