#include "platform/app/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kSmallestStep = 1e-6;
}  // namespace

FixedStepClock::FixedStepClock(double stepSeconds, int maxStepsPerFrame)
    : step_(std::isfinite(stepSeconds) ? std::max(stepSeconds, kSmallestStep) : 1.0 / 60.0),
      maxSteps_(std::max(maxStepsPerFrame, 1)),
      pending_(1.5 * step_) {}

int FixedStepClock::advance(double realSeconds) {
    if (std::isfinite(realSeconds) && realSeconds > 0.0) pending_ += realSeconds;
    // The tolerance keeps a frame of exactly one step (at 60 Hz vsync) from
    // waiting a frame now and then for rounding.
    const double due = std::floor(pending_ / step_ + 1e-9);
    const int steps = static_cast<int>(std::min(due, static_cast<double>(maxSteps_)));
    pending_ = std::max(0.0, pending_ - steps * step_);
    if (due > maxSteps_) {
        // Keep the fraction of a step, so pacing goes on smoothly after the stall.
        const double keep = std::fmod(pending_, step_);
        dropped_ += pending_ - keep;
        pending_ = keep;
    }
    return steps;
}

}  // namespace engine
