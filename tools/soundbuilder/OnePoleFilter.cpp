/*
 * Both filters advance the same state, so an instance should serve one signal in one mode.
 */
#include "OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundbuilder {

float OnePoleFilter::lowPass(float x, double cutoffHz, double sampleRate) {
    // At 22050 Hz the cutoff stops at 9922.5 Hz.
    double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    double a = 1.0 - std::exp(-2.0 * std::numbers::pi * fc / sampleRate);
    state_ += a * (x - state_);
    return static_cast<float>(state_);
}

float OnePoleFilter::highPass(float x, double cutoffHz, double sampleRate) {
    return x - lowPass(x, cutoffHz, sampleRate);
}

}  // namespace soundbuilder
