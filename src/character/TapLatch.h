#pragma once
// Holds each tap until a physics step takes it, so one press makes exactly
// one jump attempt: a frame that runs no physics step (a fast display, a
// short frame) keeps its tap for the next step, and a frame that runs
// several steps hands its tap to the first of them only.
#include <cstdint>

namespace Vestro::Game::Main {

class TapLatch {
public:
    // More held taps than a ground jump and an air jump mean nothing.
    static constexpr int kMaxPending = 2;

    // From each physics step: `frame` is the scene's frame count, `taps`
    // how many taps this frame has (two fingers may land in one frame).
    // True when this step takes a tap.
    bool takeInStep(std::uint64_t frame, int taps);
    // Once per frame, after its physics steps: keeps the taps no step took.
    // With `timeRuns` false (paused) held taps are dropped, never replayed later.
    void endOfFrame(std::uint64_t frame, int taps, bool timeRuns);
    // Drops every held tap (flight, death).
    void clear() { pending_ = 0; }
    int pending() const { return pending_; }

private:
    void note(std::uint64_t frame, int taps);

    std::uint64_t countedFrame_ = UINT64_MAX;  // the frame whose tap is already counted
    int pending_ = 0;
};

}  // namespace Vestro::Game::Main
