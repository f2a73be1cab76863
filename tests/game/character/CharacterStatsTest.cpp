// Set-up, speed and jump buffs, slow-downs and the link to the skill.
#include "game/character/CharacterFixture.h"
#include "platform/core/Scene.h"
#include "skills/EffectSkill.h"
#include "skills/SkillBase.h"
#include "support/ParamText.h"

namespace charactertest {
namespace {

// Spawns a runner from a character template and checks the numbers it then runs with: health, move
// speed, jump force, and its link to a skill. Buffs go in as messages by method name, while
// slow-downs and skill calls go straight to the runner. The speed tests read the result twice,
// from the runner and from the animator's "speed" integer, because the two have to agree. The
// parameterised suites overwrite one template value per case, so their expected numbers don't
// depend on the shipped characters.
class CharacterStatsTest : public CharacterFixture {};

TEST_F(CharacterStatsTest, SetUpTakesHealthSpeedJumpHeightAndGravityFromTheTemplate) {
    spawnOnGround(kNova);
    EXPECT_EQ(runner->currHealth, runner->info.Health);
    EXPECT_EQ(runner->currHealth, 4);
    EXPECT_EQ(runner->moveSpeed(), runner->info.MoveSpeed);
    EXPECT_EQ(animator().getInteger("speed"), runner->info.MoveSpeed);
    EXPECT_EQ(runner->jumpForce(), runner->info.ForceJump);
    EXPECT_NEAR(runner->height(), 1.16f, 1e-4f);  // the collider's outline, -0.6 to 0.56
    EXPECT_FALSE(runner->dead());
    EXPECT_FALSE(runner->airJumpArmed());
}

struct BuffCase {
    int base;
    // Order matters because each message replaces the one before it, so the last one decides the
    // result.
    std::vector<int> plus;  // messages in order
    int expected;
};
void PrintTo(const BuffCase& c, std::ostream* os) {
    *os << c.base;
    // A negative number prints its own minus sign, so only the others get a plus.
    for (int p : c.plus) *os << (p < 0 ? " " : " +") << p;
    *os << " -> " << c.expected;
}
// "Base6_Plus2_Plus3", "Base500_Plus3_Minus1"
std::string buffName(const ::testing::TestParamInfo<BuffCase>& info) {
    std::string name = "Base" + std::to_string(info.param.base);
    // Test names may hold only letters, digits and underscores, so the sign becomes a word and the
    // number loses it: -1 gives "_Minus1".
    for (int p : info.param.plus) name += (p < 0 ? "_Minus" : "_Plus") + std::to_string(p < 0 ? -p : p);
    return name;
}

class SpeedBuffTest : public CharacterFixture, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(SpeedBuffTest, CountsFromTheBaseAndZeroOrBelowRestoresIt) {
    const BuffCase& c = GetParam();
    // The callback replaces the template's speed, which makes the case's base the value that buffs
    // count from and fall back to.
    spawnOnGround(kPip, [&](VestroFirst& v) { v.info.MoveSpeed = c.base; });
    for (int p : c.plus) runner->gameObject().sendMessage("BuffSpeedMovement", p);
    EXPECT_EQ(runner->moveSpeed(), c.expected);
    EXPECT_EQ(animator().getInteger("speed"), c.expected);
}

// With base 6, +2 then +3 gives 6 + 3 = 9, not 11. A following 0 or -1 brings back 6 rather than
// lowering the speed.
INSTANTIATE_TEST_SUITE_P(Buffs, SpeedBuffTest,
                         ::testing::Values(BuffCase{6, {2}, 8}, BuffCase{6, {2, 3}, 9},  // not cumulative
                                           BuffCase{6, {2, 0}, 6}, BuffCase{6, {2, -1}, 6}, BuffCase{6, {0}, 6}),
                         buffName);

class JumpBuffTest : public CharacterFixture, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(JumpBuffTest, CountsFromTheBaseAndZeroOrBelowRestoresIt) {
    const BuffCase& c = GetParam();
    spawnOnGround(kPip, [&](VestroFirst& v) { v.info.ForceJump = c.base; });
    for (int p : c.plus) runner->gameObject().sendMessage("BuffForceJump", p);
    EXPECT_EQ(runner->jumpForce(), c.expected);
}

// The same buff sent twice stays at 500 + 3 = 503, so a repeat does not stack either.
INSTANTIATE_TEST_SUITE_P(Buffs, JumpBuffTest,
                         ::testing::Values(BuffCase{500, {3}, 503}, BuffCase{500, {3, 0}, 500},
                                           BuffCase{500, {3, -1}, 500}, BuffCase{500, {3, 3}, 503}),
                         buffName);

struct SlowCase {
    int base;
    // A fraction despite its name: 0.4 takes away 40 percent.
    float percent;
    int expected;
};
void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.base << " at " << c.percent << " -> " << c.expected; }

class SlowDownTest : public CharacterFixture, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(SlowDownTest, TakesTheTruncatedPercentOfTheBase) {
    const SlowCase& c = GetParam();
    spawnOnGround(kPip, [&](VestroFirst& v) { v.info.MoveSpeed = c.base; });
    runner->gameObject().sendMessage("BuffSpeedMovement", 3);  // a slow-down replaces any buff
    // The part taken away is what gets truncated: 7 * 0.4 = 2.8 becomes 2 and leaves 5, whereas
    // truncating the remainder, 4.2, would leave 4. The buff sent just before would make the speed
    // 10 and the result 6 if the slow-down counted from the current speed.
    runner->SlowMoveSpeed(c.percent);
    EXPECT_EQ(runner->moveSpeed(), c.expected);
    EXPECT_EQ(animator().getInteger("speed"), c.expected);
}

// At base 1 the cut of 0.4 truncates to 0, so a slow runner keeps its speed and never reaches zero
// here.
INSTANTIATE_TEST_SUITE_P(Truncation, SlowDownTest,
                         ::testing::Values(SlowCase{7, 0.4f, 5}, SlowCase{5, 0.4f, 3}, SlowCase{1, 0.4f, 1},
                                           SlowCase{7, 0.0f, 7}, SlowCase{10, 0.4f, 6}),
                         [](const auto& info) {
                             return "Base" + std::to_string(info.param.base) + "_At" +
                                    testsupport::nameOf(testsupport::numberText(info.param.percent));
                         });

TEST_F(CharacterStatsTest, ABuffAfterASlowDownReplacesIt) {
    spawnOnGround(kPip, [](VestroFirst& v) { v.info.MoveSpeed = 7; });
    runner->SlowMoveSpeed(0.4f);
    runner->gameObject().sendMessage("BuffSpeedMovement", 2);
    // 7 + 2 from the base; counting from the slowed speed of 5 would give 7.
    EXPECT_EQ(runner->moveSpeed(), 9);
}

TEST_F(CharacterStatsTest, SetupSkillLinksTheRecordOfItsOwnIdNotTheArgument) {
    spawnOnGround(kNova);
    ASSERT_EQ(runner->info.IdSkill, 2);
    // The argument differs from the runner's own id, 2, so the record linked afterwards shows
    // which of the two was used.
    runner->SetupSkill(4);
    ASSERT_NE(runner->skill(), nullptr);
    ASSERT_TRUE(runner->skill()->info);
    EXPECT_EQ(runner->skill()->info->IdSkill, 2);
}

TEST_F(CharacterStatsTest, SetupSkillWithoutASkillManagerLogsAndKeepsRunning) {
    spawnOnGround(kPip);
    scene->destroyImmediate(*scene->find("SkillManager"));
    // Emptying the log first ties the error found below to this SetupSkill call.
    engine::Log::clear();
    runner->SetupSkill();
    EXPECT_TRUE(engine::Log::contains("no SkillManager", engine::LogLevel::Error));
    frames(5);
    EXPECT_GT(pos().x, 0.0f);
}

TEST_F(CharacterStatsTest, EachSkillActivationShowsItsOwnEffectWithItsOwnCountdown) {
    spawnOnGround(kNova);  // Star Shield: 7 s at level 1
    auto effects = [&] { return runner->gameObject().getComponentsInChildren<EffectSkill>().size(); };
    int life = runner->skill()->info->timeLife;
    runner->skill()->Active();
    seconds(2.0f);
    runner->skill()->Active();
    frame();
    EXPECT_EQ(effects(), 2u);
    // The activations are 2 s apart and each lasts 7 s. This wait of 5.1 s ends at about 7.1 s,
    // after the first effect's end at 7 and before the second's at 9; the next 2 s pass that one
    // too.
    seconds(static_cast<float>(life) - 2.0f + 0.1f);
    EXPECT_EQ(effects(), 1u);  // the first one's countdown ran out
    seconds(2.0f);
    EXPECT_EQ(effects(), 0u);
}

TEST_F(CharacterStatsTest, SuperModePlaysItsSoundAndActivatesTheSkill) {
    spawnOnGround(kNova);
    runner->SuperMode();
    EXPECT_EQ(played("Active_super"), 1u);
    EXPECT_TRUE(runner->skill()->isSkillActive());
    EXPECT_TRUE(runner->immortal());  // Star Shield
}

}  // namespace
}  // namespace charactertest
