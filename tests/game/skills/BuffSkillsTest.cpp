// What each of the four buff skills tells the character, on top of the base messages.
#include <gtest/gtest.h>

#include <functional>

#include "SkillTestKit.h"
#include "skills/FlyUpSkill.h"
#include "skills/MagneticSkill.h"
#include "skills/RainBoomSkill.h"
#include "skills/UpgradeJumpSkill.h"

namespace skilltest {
namespace {

using Strings = std::vector<std::string>;

// Runs four buff skills through one parameterised test that activates a skill, lets its time run
// out and compares the exact message sequence the recorder received. Two further tests cover
// FlyUpSkill with overlapping activations and with no record. Each case carries a factory, because
// the skill type is fixed at compile time while the test body handles just a SkillBase reference.
// The case lists hold what a skill adds, and the body appends them after the shared messages, so
// order matters as well as content.
struct BuffCase {
    const char* name;
    std::function<SkillBase&(SkillFixture&, std::shared_ptr<SkillInfo>)> make;
    Strings onActive;    // after the base activation
    Strings onDeactive;  // after the base deactivation
};
void PrintTo(const BuffCase& c, std::ostream* os) { *os << c.name; }

class BuffSkillsTest : public SkillFixture, public ::testing::WithParamInterface<BuffCase> {
public:
    template <class S>
    static std::function<SkillBase&(SkillFixture&, std::shared_ptr<SkillInfo>)> of() {
        // The static_cast holds because the test passes *this, a BuffSkillsTest. Handing in a
        // fixture of another type would be undefined behaviour.
        return [](SkillFixture& f, std::shared_ptr<SkillInfo> info) -> SkillBase& {
            return static_cast<BuffSkillsTest&>(f).character<S>(std::move(info));
        };
    }
};

TEST_P(BuffSkillsTest, SendsTheBaseMessagesThenItsOwn) {
    const BuffCase& c = GetParam();
    // The record gives a 2 second life, jump 150 and speed 2 for the shared messages; its last
    // value, 6, is the one FlyUpSkill reports as "FlyActive:6".
    SkillBase& skill = c.make(*this, record(3, 2, 150, 2, 6));
    skill.Active();
    Strings expected{"SetActiveSkill:true", "BuffForceJump:150", "BuffSpeedMovement:2"};
    expected.insert(expected.end(), c.onActive.begin(), c.onActive.end());
    EXPECT_EQ(recorder->received, expected);

    // Goes 0.1 s past the 2 second life. `expected` keeps the activation messages, so the second
    // comparison also fails if anything was sent in between.
    seconds(2.1f);
    expected.insert(expected.end(), {"SetActiveSkill:false", "BuffForceJump:0", "BuffSpeedMovement:0"});
    expected.insert(expected.end(), c.onDeactive.begin(), c.onDeactive.end());
    EXPECT_EQ(recorder->received, expected);
    EXPECT_FALSE(skill.isSkillActive());
}

INSTANTIATE_TEST_SUITE_P(
    Skills, BuffSkillsTest,
    ::testing::Values(BuffCase{"FlyUpSkill", BuffSkillsTest::of<FlyUpSkill>(), {"FlyActive:6"}, {"FlyActive:-1"}},
                      BuffCase{"RainBoomSkill",
                               BuffSkillsTest::of<RainBoomSkill>(),
                               {"ImmortalActive:true"},
                               {"ImmortalActive:false"}},
                      BuffCase{"MagneticSkill", BuffSkillsTest::of<MagneticSkill>(), {}, {}},
                      BuffCase{"UpgradeJumpSkill", BuffSkillsTest::of<UpgradeJumpSkill>(), {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class FlyUpSkillTest : public SkillFixture {};

TEST_F(FlyUpSkillTest, SecondItemWhileFlyingTurnsFlightOnAgainAndTheFirstTimerEndsIt) {
    auto& skill = character<FlyUpSkill>(record(1, 3, 0, 2, 5));
    skill.Active();
    seconds(1.0f);
    skill.Active();
    EXPECT_EQ(recorder->count("FlyActive:5"), 2);
    // Now at 3.1 s: the first timer (0 to 3 s) has ended, the second (1 to 4 s) has not.
    seconds(2.1f);
    EXPECT_EQ(recorder->count("FlyActive:-1"), 1);
    EXPECT_FALSE(skill.isSkillActive());
    // At 4.1 s the second timer has run out too and sends its own "FlyActive:-1".
    seconds(1.0f);
    EXPECT_EQ(recorder->count("FlyActive:-1"), 2);
}

TEST_F(FlyUpSkillTest, WithoutARecordSendsNothing) {
    // Quiet just for the call that is expected to go wrong, and switched back on by hand right
    // after it.
    engine::Log::setPrinting(false);
    auto& skill = character<FlyUpSkill>(nullptr);
    skill.Active();
    engine::Log::setPrinting(true);
    EXPECT_TRUE(recorder->received.empty());
}

}  // namespace
}  // namespace skilltest
