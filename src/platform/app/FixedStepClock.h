#pragma once
// Paces a window's simulation on a fixed step, apart from drawing.
//
// Each drawn frame hands advance() the real seconds since the one before; it
// answers how many whole steps of `stepSeconds` are due now (zero when the
// display runs faster than the simulation). What is left over, less than a
// step, waits for the next drawn frame, so over time the simulation keeps
// real time exactly and a recorded track replays headless step for step.
//
// A stall (a slow first frame, a dragged window, a debugger) would owe many
// steps at once, and running them all would make the next frame slower
// still: at most `maxStepsPerFrame` run, and the real time beyond them is let
// go of (droppedSeconds()). The game then falls behind the wall clock for a
// moment, as if it had been paused, rather than jumping ahead.
//
// The clock starts owing one and a half steps: the first drawn frame shows a
// simulated state, and the half step left over keeps a display running at
// the step's own rate, whose frame times wobble around one step, at exactly
// one step a frame instead of jittering between none and two. Real seconds
// below zero or not finite count as zero.
namespace engine {

class FixedStepClock {
public:
    static constexpr int kDefaultMaxStepsPerFrame = 5;

    // stepSeconds > 0; maxStepsPerFrame >= 1 (smaller values are raised to those).
    explicit FixedStepClock(double stepSeconds, int maxStepsPerFrame = kDefaultMaxStepsPerFrame);

    int advance(double realSeconds);

    double stepSeconds() const { return step_; }
    int maxStepsPerFrame() const { return maxSteps_; }
    // Real time carried to the next drawn frame.
    double pendingSeconds() const { return pending_; }
    // Real time let go of by capped frames, in all.
    double droppedSeconds() const { return dropped_; }

private:
    double step_;
    int maxSteps_;
    double pending_;
    double dropped_ = 0.0;
};

}  // namespace engine
