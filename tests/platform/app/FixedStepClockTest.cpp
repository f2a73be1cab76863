// The window's step clock: whole steps for real time, a cap on a stall.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/app/FixedStepClock.h"

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 60.0;

// The clock is taken by reference, so the time one frame leaves over carries into the next call.
// Frame times come in milliseconds and go to advance() in seconds.
std::vector<int> stepsFor(FixedStepClock& clock, const std::vector<double>& frameMs) {
    std::vector<int> steps;
    for (double ms : frameMs) steps.push_back(clock.advance(ms / 1000.0));
    return steps;
}

}  // namespace

TEST(FixedStepClock, IrregularFramesGetWholeStepsThatKeepRealTime) {
    struct Case {
        const char* name;
        std::vector<double> frameMs;  // after a first frame of 0 ms
        std::vector<int> steps;
    };
    const Case cases[] = {
        // 8.3 ms left after the first step; each frame adds to it.
        {"a slow display", {17, 23, 9, 40}, {1, 1, 1, 2}},
        {"a fast display", {7, 7, 7, 7, 7}, {0, 1, 0, 1, 0}},
        {"a display at the step's rate, wobbling", {16.2, 17.1, 16.0, 17.4, 16.6}, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        FixedStepClock clock(kStep);
        EXPECT_EQ(clock.advance(0.0), 1) << c.name << ": the first frame shows a simulated state";
        // From 8.33 ms left over, the slow display's 17 ms frame makes 25.33: one step of 16.67,
        // with 8.67 left. Then 23 gives one step (15 left), 9 gives one (7.33 left), and 40 makes
        // 47.33, which is two.
        EXPECT_EQ(stepsFor(clock, c.frameMs), c.steps) << c.name;
        // The first frame runs a step though no time has passed, so that step is counted as real
        // time here; the check below adds the half step left over with it.
        double realMs = kStep * 1000.0;
        int total = 1;
        for (double ms : c.frameMs) realMs += ms;
        for (int n : c.steps) total += n;
        EXPECT_NEAR(total * kStep * 1000.0 + clock.pendingSeconds() * 1000.0, realMs + kStep * 500.0, 1e-6)
            << c.name << ": no time lost or made up";
        EXPECT_EQ(clock.droppedSeconds(), 0.0) << c.name;
    }
}

TEST(FixedStepClock, AStallRunsAtMostTheCapAndLetsTheRestGo) {
    FixedStepClock clock(kStep, 5);
    clock.advance(0.0);                // 1 step, half a step left
    EXPECT_EQ(clock.advance(2.0), 5);  // 120 steps owed
    // What was owed, less the five steps run and what the clock still holds, must all be reported
    // as dropped.
    EXPECT_NEAR(clock.droppedSeconds(), 2.0 + 0.5 * kStep - 5 * kStep - clock.pendingSeconds(), 1e-9);
    EXPECT_LT(clock.pendingSeconds(), kStep);
    EXPECT_EQ(clock.advance(kStep), 1) << "after the stall, one step a frame again";
}

TEST(FixedStepClock, NonsenseFrameTimesCountAsNoTime) {
    FixedStepClock clock(kStep);
    clock.advance(0.0);
    // Infinity is ignored like the others and not treated as a huge stall, so it adds nothing to
    // the dropped time either.
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(clock.advance(bad), 0) << bad;
    EXPECT_EQ(clock.droppedSeconds(), 0.0);
    EXPECT_NEAR(clock.pendingSeconds(), 0.5 * kStep, 1e-12);
}
