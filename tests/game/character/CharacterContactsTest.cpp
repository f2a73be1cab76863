// What the runner does itself on touching skill items, slowing zones and whirlwinds.
#include "game/character/CharacterFixture.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "skills/SkillBase.h"

namespace charactertest {
namespace {

class CharacterContactsTest : public CharacterFixture {
protected:
    // Runs until the runner is inside (or past) the zone at x.
    void runInto(float x) {
        // The wait is on the runner's position, not on a contact, so callers add a frame where the
        // effect has to settle. A failed ASSERT leaves only this helper, and the calling test goes
        // on.
        ASSERT_TRUE(frameUntil([&] { return pos().x >= x; }, 600));
    }
};

struct ItemCase {
    bool immortal;
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << (c.immortal ? "immortal runner" : "mortal runner"); }

class SkillItemTest : public CharacterContactsTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(SkillItemTest, ASkillItemActivatesTheSkillAndIsUsedUpEvenWhileImmortal) {
    spawnOnGround(kPip);
    if (GetParam().immortal) runner->ImmortalActive(true);
    // A handle is kept instead of the returned reference because the item is destroyed on contact;
    // the handle then tests false.
    engine::Handle<engine::GameObject> item = &zone("SkillItem", {3.0f, 0.6f}, {0.6f, 0.6f});
    runInto(3.0f);
    frame();
    EXPECT_EQ(played("Item_Skill"), 1u);
    EXPECT_TRUE(runner->skill()->isSkillActive());
    EXPECT_TRUE(runner->isFlying);  // Pip's Sky Glide
    EXPECT_FALSE(item);
}

INSTANTIATE_TEST_SUITE_P(Immortality, SkillItemTest, ::testing::Values(ItemCase{false}, ItemCase{true}),
                         [](const auto& info) { return std::string(info.param.immortal ? "Immortal" : "Mortal"); });

// Both pickups count as activations, but each starts a timer of its own and the earlier one ends
// the skill. The second pickup comes a little over 2 seconds after the first, so its timer runs
// out that much later, when there is nothing left to end.
TEST_F(CharacterContactsTest, ASecondSkillItemRunsItsOwnTimerAndTheSuperLookLastsAsLongAsTheSkill) {
    spawnOnGround(kNova);
    SkillBase& skill = *runner->skill();
    engine::GameObject* normal = runner->gameObject().transform().find("Render/Normal")->gameObject().handle().get();
    engine::GameObject* super = runner->gameObject().transform().find("Render/Super")->gameObject().handle().get();
    const float life = static_cast<float>(skill.info->timeLife);
    // The second item is reached after 2 seconds plus a unit of running, which must still fall
    // within the first timer.
    ASSERT_GT(life, 3.0f);

    zone("SkillItem", {1.0f, 0.6f}, {0.6f, 0.6f});
    runInto(1.0f);
    frame();
    ASSERT_TRUE(skill.isSkillActive());
    // The clock and secondsLeft are read in the same frame, so that the time passed since can be
    // subtracted from leftAtFirst to within 0.02.
    const double started = scene->time().time();
    const float leftAtFirst = skill.secondsLeft();
    EXPECT_GT(leftAtFirst, life - 0.5f);
    EXPECT_LE(leftAtFirst, life);
    EXPECT_TRUE(super->activeSelf());
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_TRUE(runner->animator()->getBool("isGrounded")) << "the super look takes over the running pose";
    seconds(2.0f);
    zone("SkillItem", {pos().x + 1.0f, 0.6f}, {0.6f, 0.6f});
    runInto(pos().x + 1.0f);
    frame();
    EXPECT_EQ(skill.activations(), 2);
    const float sinceFirst = static_cast<float>(scene->time().time() - started);
    EXPECT_NEAR(skill.secondsLeft(), leftAtFirst - sinceFirst, 0.02f) << "the first timer still ends the skill first";

    seconds(skill.secondsLeft() + 0.1f);
    EXPECT_FALSE(skill.isSkillActive());
    EXPECT_FALSE(super->activeSelf()) << "back to the normal look";
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_EQ(played("Skill_end"), 1u);
    seconds(2.5f);  // the second timer runs out on a skill already ended
    EXPECT_EQ(played("Skill_end"), 1u) << "the end sounds once";
}

TEST_F(CharacterContactsTest, ASlowZoneSlowsFromTheBaseWhileInsideAndRestoresTheBaseOnLeaving) {
    // The base speed is fixed at 7 so that the expected numbers do not depend on the template's
    // own value.
    spawnOnGround(kPip, [](VestroFirst& v) { v.info.MoveSpeed = 7; });
    runner->gameObject().sendMessage("BuffSpeedMovement", 3);  // a skill's bonus in force
    ASSERT_EQ(runner->moveSpeed(), 10);
    // The zone spans x from 6 to 10, so 7 is inside it and 11 is beyond it.
    zone("TrapSlow", {8.0f, 0.6f}, {4.0f, 2.0f});
    runInto(7.0f);
    EXPECT_EQ(played("help"), 1u);
    // 40% of 7 is 2.8, cut to 2, and 7 - 2 = 5. Cutting the result instead would give 4, and
    // slowing from the boosted 10 would give 6.
    EXPECT_EQ(runner->moveSpeed(), 5);  // 7 less 40% of 7, truncated
    // The bonus is sent again inside the zone to lift the speed; the next frame must bring it back
    // down without a new entry.
    runner->gameObject().sendMessage("BuffSpeedMovement", 3);
    frame();
    EXPECT_EQ(runner->moveSpeed(), 5);  // staying inside slows it again each step
    runInto(11.0f);
    frame();
    EXPECT_EQ(runner->moveSpeed(), 7);  // the base, not the bonus
    // The sound belongs to entering the zone, so the repeated slowing has not played it again.
    EXPECT_EQ(played("help"), 1u);
}

TEST_F(CharacterContactsTest, ASlowZoneEnteredWhileImmortalIsSilentHarmlessAndDestroyed) {
    spawnOnGround(kPip);
    runner->ImmortalActive(true);
    engine::Handle<engine::GameObject> trap = &zone("TrapSlow", {4.0f, 0.6f}, {3.0f, 2.0f});
    runInto(3.0f);
    frames(3);
    EXPECT_FALSE(trap);
    EXPECT_EQ(played("help"), 0u);
    EXPECT_EQ(runner->moveSpeed(), runner->info.MoveSpeed);
}

TEST_F(CharacterContactsTest, AWhirlwindPlaysOneOfItsThreeSoundsByTheDraw) {
    spawnOnGround(kPip);
    const char* byDraw[] = {"Spring3", "Spring1_whee", "Spring2_whooo"};
    std::vector<std::string> expected;
    float x = 2.0f;
    for (int i = 0; i < 12; ++i, x += 2.0f) {
        zone("WhirlWind", {x, 0.6f}, {0.4f, 2.0f});
        // The zone is 0.4 wide, so 0.8 before its centre the runner has not yet touched it and the
        // draw is still to come.
        ASSERT_TRUE(frameUntil([&] { return pos().x >= x - 0.8f; }, 120));
        // This is a copy of the generator: drawing from it predicts the next value without
        // advancing the scene's own sequence. It is taken anew for each zone, just before contact,
        // so that other draws made in between do not matter.
        engine::Random next = scene->random();  // the draw the contact will make
        expected.push_back(byDraw[next.range(0, 3)]);
        ASSERT_TRUE(frameUntil([&] { return pos().x >= x + 0.8f; }, 120));
    }
    std::vector<std::string> heard;
    // Only clips whose names begin with Spring are kept, in playing order, so jumps and other
    // sounds do not disturb the comparison.
    for (const auto& e : audio.events())
        if (e.action == Action::PlayOnce && e.clip.rfind("Spring", 0) == 0) heard.push_back(e.clip);
    EXPECT_EQ(heard, expected);
}

TEST_F(CharacterContactsTest, AWhirlwindWhileImmortalIsSilent) {
    spawnOnGround(kPip);
    runner->ImmortalActive(true);
    zone("WhirlWind", {3.0f, 0.6f}, {0.6f, 2.0f});
    runInto(4.0f);
    EXPECT_EQ(played("Spring1_whee") + played("Spring2_whooo") + played("Spring3"), 0u);
}

// The zone is laid over the place where the runner spawned, from -1.5 to 1.5, so the contact needs
// no running.
TEST_F(CharacterContactsTest, ContactsStillCountAfterDeath) {
    spawnOnGround(kPip);
    for (int i = 0; i < 3; ++i) runner->TakeDame(1);
    ASSERT_TRUE(runner->dead());
    zone("TrapSlow", {0.0f, 0.6f}, {3.0f, 3.0f});
    frames(2);
    EXPECT_EQ(played("help"), 1u);
}

}  // namespace
}  // namespace charactertest
