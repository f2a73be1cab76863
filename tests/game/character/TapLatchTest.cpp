// One press, one jump attempt, however the frame's physics steps fall.
#include <gtest/gtest.h>

#include <vector>

#include "character/TapLatch.h"

namespace charactertest {
namespace {

using Vestro::Game::Main::TapLatch;

// One frame: whether it has a tap, how many physics steps it runs, whether time runs.
struct Frame {
    bool tapped;
    int steps;
    bool timeRuns = true;
};

struct LatchCase {
    const char* name;
    std::vector<Frame> frames;
    int attempts;  // steps that took a tap
};

class TapLatchTest : public ::testing::TestWithParam<LatchCase> {};

TEST_P(TapLatchTest, EachPressIsTakenByExactlyOnePhysicsStep) {
    TapLatch latch;
    int attempts = 0;
    std::uint64_t frameNo = 0;
    for (const Frame& f : GetParam().frames) {
        ++frameNo;
        for (int s = 0; s < f.steps; ++s)
            if (latch.takeInStep(frameNo, f.tapped)) ++attempts;
        latch.endOfFrame(frameNo, f.tapped, f.timeRuns);
    }
    EXPECT_EQ(attempts, GetParam().attempts);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TapLatchTest,
    ::testing::Values(LatchCase{"OneStep", {{true, 1}}, 1},
                      LatchCase{"ThreeStepsOneFrame", {{true, 3}}, 1},
                      LatchCase{"NoStepThenAStep", {{true, 0}, {false, 1}}, 1},
                      LatchCase{"NoStepsForAWhile", {{true, 0}, {false, 0}, {false, 0}, {false, 2}}, 1},
                      LatchCase{"TwoShortFrames", {{true, 0}, {true, 0}, {false, 1}, {false, 1}}, 2},
                      LatchCase{"HeldTapAndANewOne", {{true, 0}, {true, 2}}, 2},
                      LatchCase{"ThreeHeldAreTwo", {{true, 0}, {true, 0}, {true, 0}, {false, 3}}, 2},
                      LatchCase{"NoTap", {{false, 1}, {false, 0}, {false, 2}}, 0},
                      LatchCase{"PausedTapDropped", {{true, 0, false}, {false, 1}}, 0},
                      LatchCase{"HeldThenPaused", {{true, 0}, {false, 0, false}, {false, 1}}, 0}),
    [](const ::testing::TestParamInfo<LatchCase>& info) { return info.param.name; });

TEST(TapLatchClearTest, ClearDropsHeldTaps) {
    TapLatch latch;
    latch.endOfFrame(1, true, true);
    EXPECT_EQ(latch.pending(), 1);
    latch.clear();
    EXPECT_FALSE(latch.takeInStep(2, false));
    // The cleared frame's tap is not counted again by a later step of that frame.
    EXPECT_FALSE(latch.takeInStep(1, true));
}

}  // namespace
}  // namespace charactertest
