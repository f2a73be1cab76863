// One press, one jump attempt, however the frame's physics steps fall.
#include <gtest/gtest.h>

#include <vector>

#include "character/TapLatch.h"

namespace charactertest {
namespace {

using Vestro::Game::Main::TapLatch;

// One frame: how many taps it has, how many physics steps it runs, whether time runs.
struct Frame {
    int taps;
    int steps;
    bool timeRuns = true;
};

struct LatchCase {
    const char* name;
    std::vector<Frame> frames;
    int attempts;  // steps that took a tap
};
void PrintTo(const LatchCase& c, std::ostream* os) { *os << c.name; }

class TapLatchTest : public ::testing::TestWithParam<LatchCase> {};

TEST_P(TapLatchTest, EachPressIsTakenByExactlyOnePhysicsStep) {
    TapLatch latch;
    int attempts = 0;
    std::uint64_t frameNo = 0;
    for (const Frame& f : GetParam().frames) {
        ++frameNo;
        for (int s = 0; s < f.steps; ++s)
            if (latch.takeInStep(frameNo, f.taps)) ++attempts;
        latch.endOfFrame(frameNo, f.taps, f.timeRuns);
    }
    EXPECT_EQ(attempts, GetParam().attempts);
}

INSTANTIATE_TEST_SUITE_P(Frames, TapLatchTest,
                         ::testing::Values(LatchCase{"OneStep", {{1, 1}}, 1},
                                           LatchCase{"ThreeStepsOneFrame", {{1, 3}}, 1},
                                           LatchCase{"NoStepThenAStep", {{1, 0}, {0, 1}}, 1},
                                           LatchCase{"NoStepsForAWhile", {{1, 0}, {0, 0}, {0, 0}, {0, 2}}, 1},
                                           LatchCase{"TwoShortFrames", {{1, 0}, {1, 0}, {0, 1}, {0, 1}}, 2},
                                           LatchCase{"HeldTapAndANewOne", {{1, 0}, {1, 2}}, 2},
                                           LatchCase{"ThreeHeldAreTwo", {{1, 0}, {1, 0}, {1, 0}, {0, 3}}, 2},
                                           LatchCase{"NoTap", {{0, 1}, {0, 0}, {0, 2}}, 0},
                                           LatchCase{"TwoFingersOneFrame", {{2, 1}, {0, 1}}, 2},
                                           LatchCase{"TwoFingersAndAHeldTap", {{1, 0}, {2, 3}}, 2},
                                           LatchCase{"PausedTapDropped", {{1, 0, false}, {0, 1}}, 0},
                                           LatchCase{"HeldThenPaused", {{1, 0}, {0, 0, false}, {0, 1}}, 0}),
                         [](const ::testing::TestParamInfo<LatchCase>& info) { return info.param.name; });

TEST(TapLatchClearTest, ClearDropsHeldTaps) {
    TapLatch latch;
    latch.endOfFrame(1, 1, true);
    EXPECT_EQ(latch.pending(), 1);
    latch.clear();
    EXPECT_FALSE(latch.takeInStep(2, 0));
    // The cleared frame's tap is not counted again by a later step of that frame.
    EXPECT_FALSE(latch.takeInStep(1, 1));
}

}  // namespace
}  // namespace charactertest
