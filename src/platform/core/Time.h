#pragma once
// The scene's clocks. Game time follows the time scale; unscaled time does
// not. A frame's game time is 0 while the scale is 0, and physics steps of a
// fixed length run only while game time advances.
#include <cstdint>
#include <functional>

namespace engine {

struct LocalDate {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const LocalDate&) const = default;
};

class Time {
public:
    // Seconds of game time in this frame (0 at time scale 0). During a
    // physics step hook use fixedDeltaTime() instead.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }  // game seconds since the scene began
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    // A frame longer than this (a stall, a debugger stop) counts as this long.
    float maxDeltaTime() const { return maxDeltaTime_; }
    void setMaxDeltaTime(float seconds) { maxDeltaTime_ = seconds > 0.0f ? seconds : maxDeltaTime_; }

    // Today's local date. Window runs read the system calendar; a headless run
    // installs a source of its own so that it never reads the wall clock.
    LocalDate today() const;
    void setDateSource(std::function<LocalDate()> source) { dateSource_ = std::move(source); }
    static LocalDate systemToday();

    // Engine use: begins a frame of `unscaledSeconds` and returns how many
    // physics steps it runs.
    int beginFrame(float unscaledSeconds);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 1.0f / 60.0f;
    float maxDeltaTime_ = 1.0f / 3.0f;
    double physicsDebt_ = 0.0;
    std::function<LocalDate()> dateSource_;
};

}  // namespace engine
