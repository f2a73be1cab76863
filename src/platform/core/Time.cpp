#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

namespace {
// Far more than a frame clamped to maxDeltaTime needs at the usual scales;
// keeps a huge time scale from stalling a frame.
constexpr int kMaxStepsPerFrame = 64;
}  // namespace

void Time::setFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) fixedDeltaTime_ = seconds;
}

int Time::beginFrame(float unscaledSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, maxDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    physicsDebt_ += deltaTime_;
    // The small tolerance keeps 1/60 s frames at 1/60 s steps from losing a
    // step to rounding now and then.
    double steps = std::floor(physicsDebt_ / fixedDeltaTime_ + 1e-6);
    int n = static_cast<int>(std::min<double>(steps, kMaxStepsPerFrame));
    physicsDebt_ = std::max(0.0, physicsDebt_ - n * static_cast<double>(fixedDeltaTime_));
    if (steps > kMaxStepsPerFrame) physicsDebt_ = 0.0;
    return n;
}

LocalDate Time::today() const { return dateSource_ ? dateSource_() : systemToday(); }

LocalDate Time::systemToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine
