// The activation, timer and deactivation every skill shares.
#include <gtest/gtest.h>

#include "SkillTestKit.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "skills/EffectSkill.h"

namespace skilltest {
namespace {

using Strings = std::vector<std::string>;

// Tests the life cycle that skills share, using SkillBase itself: Active() sends the buffs, starts
// a timer in game time and may show an effect, and the timer's end sends the reset messages.
// Results are read from the recorder's message list, the active flag, the log, the scene's count
// of running routines and the number of effects present. Further tests cover pausing, a record
// changed midway, overlapping activations, a character that disappears first and a missing record.
class SkillBaseTest : public SkillFixture {
protected:
    std::size_t effectCount() const { return scene->findComponents<EffectSkill>().size(); }
};

TEST_F(SkillBaseTest, ActiveSendsTheBuffsOfItsRecordAndStartsOneTimer) {
    // The record holds a 5 second life, jump 120 and speed 2; the last two reappear in the
    // messages.
    auto& skill = character<SkillBase>(record(1, 5, 120, 2));
    skill.Active();
    EXPECT_EQ(recorder->received, (Strings{"SetActiveSkill:true", "BuffForceJump:120", "BuffSpeedMovement:2"}));
    EXPECT_TRUE(skill.isSkillActive());
    EXPECT_TRUE(engine::Log::contains("Active the skill"));
    // The timer is a scene routine, so the count shows that exactly one was started.
    EXPECT_EQ(scene->routines().count(), 1u);
}

TEST_F(SkillBaseTest, EndsAfterItsTimeLifeOfGameTime) {
    auto& skill = character<SkillBase>(record(1, 2, 120, 2));
    skill.Active();
    seconds(1.9f);
    EXPECT_TRUE(skill.isSkillActive());
    // Still just the three activation messages at 1.9 s, so nothing has been reset early.
    EXPECT_EQ(recorder->received.size(), 3u);
    EXPECT_FALSE(engine::Log::contains("Deactive the skill"));

    // Reaches 2.1 s, past the 2 second life.
    seconds(0.2f);
    EXPECT_FALSE(skill.isSkillActive());
    EXPECT_EQ(recorder->received, (Strings{"SetActiveSkill:true", "BuffForceJump:120", "BuffSpeedMovement:2",
                                           "SetActiveSkill:false", "BuffForceJump:0", "BuffSpeedMovement:0"}));
    EXPECT_TRUE(engine::Log::contains("Deactive the skill"));
    // A finished timer must leave the scene's routine list.
    EXPECT_EQ(scene->routines().count(), 0u);
}

TEST_F(SkillBaseTest, TimerStandsStillWhileTheGameIsPaused) {
    auto& skill = character<SkillBase>(record(1, 1));
    skill.Active();
    scene->time().setTimeScale(0.0f);
    // Five times the 1 second life, but at time scale 0 none of it counts.
    seconds(5.0f);
    EXPECT_TRUE(skill.isSkillActive());
    EXPECT_EQ(recorder->count("SetActiveSkill:false"), 0);

    scene->time().setTimeScale(1.0f);
    // Only 0.9 s of game time has passed so far; the next 0.2 s brings it to 1.1 and ends the
    // skill.
    seconds(0.9f);
    EXPECT_TRUE(skill.isSkillActive());
    seconds(0.2f);
    EXPECT_FALSE(skill.isSkillActive());
    EXPECT_EQ(recorder->count("SetActiveSkill:false"), 1);
}

TEST_F(SkillBaseTest, TimerKeepsTheDurationReadWhenItStarted) {
    auto info = record(1, 2);
    auto& skill = character<SkillBase>(info);
    skill.Active();
    // The skill shares this record, so the change reaches it at once. The running timer must still
    // end after 2 s, not 10.
    info->timeLife = 10;  // a level bought meanwhile
    seconds(2.1f);
    EXPECT_FALSE(skill.isSkillActive());
}

TEST_F(SkillBaseTest, SecondActivationRunsASecondIndependentTimerAndEffect) {
    auto& skill = character<SkillBase>(record(1, 3, 50, 1), "characters/effects/super_vestro.json");
    skill.Active();
    seconds(1.0f);
    // The timers now overlap: the first runs from 0 to 3 s, the second from 1 to 4 s.
    skill.Active();
    frame();
    EXPECT_EQ(effectCount(), 2u);
    EXPECT_EQ(recorder->count("SetActiveSkill:true"), 2);
    EXPECT_EQ(recorder->count("BuffForceJump:50"), 2);

    seconds(2.1f);  // the first timer ran out
    // The flag is shared, not counted per activation: the first timer clears it while the second
    // is still running and its effect still shows.
    EXPECT_FALSE(skill.isSkillActive());
    EXPECT_EQ(recorder->count("SetActiveSkill:false"), 1);
    EXPECT_EQ(effectCount(), 1u);

    // Past 4 s, so each activation has now sent its own full set of reset messages.
    seconds(1.0f);  // and the second
    EXPECT_EQ(recorder->count("SetActiveSkill:false"), 2);
    EXPECT_EQ(recorder->count("BuffForceJump:0"), 2);
    EXPECT_EQ(recorder->count("BuffSpeedMovement:0"), 2);
    EXPECT_EQ(effectCount(), 0u);
}

// One way of taking the character away mid-skill. `remove` is a plain function pointer, so the
// lambdas used for it cannot capture anything.
struct Removal {
    const char* name;
    void (*remove)(engine::Scene&, engine::GameObject&);
};
void PrintTo(const Removal& r, std::ostream* os) { *os << r.name; }

class SkillRemovedFirstTest : public SkillBaseTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(SkillRemovedFirstTest, TimerEndsWithoutDeactive) {
    auto& skill = character<SkillBase>(record(1, 2), "characters/effects/super_vestro.json");
    skill.Active();
    frame();
    GetParam().remove(*scene, *player);
    // Longer than the 2 second life, so a timer that had survived the removal would have logged
    // its deactivation by now.
    seconds(3.0f);
    EXPECT_FALSE(engine::Log::contains("Deactive the skill"));
    EXPECT_EQ(scene->routines().count(), 0u);
    EXPECT_EQ(effectCount(), 0u);  // the effect went with its character
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SkillRemovedFirstTest,
    ::testing::Values(Removal{"destroyed", [](engine::Scene& s, engine::GameObject& g) { s.destroy(g); }},
                      Removal{"deactivated", [](engine::Scene&, engine::GameObject& g) { g.setActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillBaseTest, ActiveWithoutARecordStartsNothing) {
    // Silences printing only: the message is still recorded, which is why contains() finds it at
    // the end.
    engine::Log::setPrinting(false);
    auto& skill = character<SkillBase>(nullptr);
    skill.Active();
    engine::Log::setPrinting(true);
    // An error is the sole trace of the call: no message, no flag and no timer that could later
    // send resets for buffs never given.
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_FALSE(skill.isSkillActive());
    EXPECT_EQ(scene->routines().count(), 0u);
    EXPECT_TRUE(engine::Log::contains("activated before Setup", engine::LogLevel::Error));
}

}  // namespace
}  // namespace skilltest
