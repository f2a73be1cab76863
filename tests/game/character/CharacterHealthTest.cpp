// Hits, healing, death, both immortalities and the two looks.
#include <limits>

#include "game/character/CharacterFixture.h"
#include "platform/core/Scene.h"
#include "skills/EffectSkill.h"
#include "ui/level/UIController.h"

namespace charactertest {
namespace {

using RunEnd = Vestro::Game::Controller::GameController::RunEnd;

// Exercises the runner's hearts and its two sources of immortality, the shield skill and a timed
// item, together with the swap between the Normal and Super looks. Hits and heals are called
// directly on the runner; the results are read from currHealth, the calls the HUD recorded, the
// sounds played and the animator. The animator's state needs a frame to catch up, whereas health,
// HUD calls and sounds are checked at once. Skill and item share one immortal state, so whichever
// ends first ends it for both.
class CharacterHealthTest : public CharacterFixture {
protected:
    // Counts effects anywhere under the runner, so a test can tell the visible shield apart from
    // the immortality itself.
    std::size_t effects() const { return runner->gameObject().getComponentsInChildren<EffectSkill>().size(); }
};

TEST_F(CharacterHealthTest, ThreeHitsOnThreeHeartsHurtTwiceThenHurtAndDie) {
    spawnOnGround(kPip);
    ASSERT_EQ(runner->currHealth, 3);
    struct Step {
        int health;
        bool dead;
    };
    // Health after each hit, counted down from 3, with death on the hit that reaches 0.
    const Step expected[] = {{2, false}, {1, false}, {0, true}};
    int hit = 0;
    for (const Step& s : expected) {
        runner->TakeDame(1);
        ++hit;
        EXPECT_EQ(runner->currHealth, s.health) << "hit " << hit;
        EXPECT_EQ(runner->dead(), s.dead) << "hit " << hit;
        // The clip named Dead sounds on every hit, including those the runner survives; Enemy_hit,
        // checked below, sounds once, with the fatal hit.
        EXPECT_EQ(played("Dead"), static_cast<std::size_t>(hit)) << "the hurt sound, hit " << hit;
        frame();
    }
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"LostHeathUI:1", "LostHeathUI:1", "LostHeathUI:1"}));
    EXPECT_EQ(played("Enemy_hit"), 1u);
    EXPECT_FALSE(runner->enabled());
    EXPECT_FALSE(game->isPlaying);
    EXPECT_EQ(game->runEnd, RunEnd::Died);
    EXPECT_EQ(animator().currentState(), "Die");
    EXPECT_GE(audio.count(Action::Pause, "feet"), 1u);

    // The lost screen follows at the next frame (no delay); later hits change nothing.
    runner->TakeDame(1);
    // Health stays at 0 instead of going to -1, and neither the HUD nor the hurt sound is
    // triggered again.
    EXPECT_EQ(runner->currHealth, 0);
    EXPECT_EQ(hud->calls.size(), 3u);
    EXPECT_EQ(played("Dead"), 3u);

    // Dead, it neither runs nor jumps.
    float x = pos().x;
    tap();
    frames(10);
    // Exact equality is intended: a dead runner must not drift even slightly.
    EXPECT_EQ(pos().x, x);
    EXPECT_EQ(logLines("Jump"), 0);
}

class HitDamageTest : public CharacterHealthTest, public ::testing::WithParamInterface<int> {};

// The damage argument does not scale the loss: 0 and 5 both take Nova from 4 hearts to 3 and
// report 1.
TEST_P(HitDamageTest, AHitCostsOneHeartAndReportsTheHeartLostNotTheDamage) {
    spawnOnGround(kNova);  // 4 hearts
    runner->TakeDame(GetParam());
    EXPECT_EQ(runner->currHealth, 3);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"LostHeathUI:1"}));
    frame();
    EXPECT_EQ(animator().currentState(), "Hurt");
}

INSTANTIATE_TEST_SUITE_P(Damages, HitDamageTest, ::testing::Values(0, 1, 2, 5),
                         [](const auto& info) { return "Damage" + std::to_string(info.param); });

TEST_F(CharacterHealthTest, HitsOutsideARunOrWhileImmortalChangeNothing) {
    spawnOnGround(kPip);
    // Three separate reasons to ignore a hit follow: a run that isn't playing, immortality, and an
    // absent GameController. Each is restored before the next one, so that it is tested alone.
    game->isPlaying = false;
    runner->TakeDame(1);
    game->isPlaying = true;
    runner->ImmortalActive(true);
    runner->TakeDame(1);
    runner->ImmortalActive(false);
    // Comes last because the controller is gone for good; game must not be used after this line.
    scene->destroyImmediate(game->gameObject());  // no run controller at all
    runner->TakeDame(1);
    EXPECT_EQ(runner->currHealth, 3);
    EXPECT_TRUE(hud->calls.empty());
    EXPECT_EQ(played("Dead"), 0u);
    frame();
    EXPECT_NE(animator().currentState(), "Hurt");
}

// The health before, the amount healed, the health after, and the HUD call that should describe
// it.
struct HealCase {
    int health;  // before, of 3
    int heal;
    int after;
    const char* report;
};
void PrintTo(const HealCase& c, std::ostream* os) {
    *os << c.health << " of 3 hearts, healing " << c.heal << " -> " << c.after << ", " << c.report;
}

class HealTest : public CharacterHealthTest, public ::testing::WithParamInterface<HealCase> {};

// The report depends on where the sum lands against the maximum of 3. From 1, healing 1 gives 2
// and reports RestoreHp; from 2, healing 1 gives exactly 3 and already reports AddMoreHp.
TEST_P(HealTest, HealingBelowTheMaximumRestoresAndAtOrPastItAddsAHeart) {
    const HealCase& c = GetParam();
    spawnOnGround(kPip);
    // Written directly, without TakeDame, so the HUD list holds nothing but the heal's own report.
    runner->currHealth = c.health;
    runner->Recover(c.heal);
    EXPECT_EQ(runner->currHealth, c.after);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{c.report}));
    EXPECT_EQ(played("Wow"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Heals, HealTest,
                         ::testing::Values(HealCase{1, 1, 2, "RestoreHp:1"}, HealCase{2, 1, 3, "AddMoreHp:1"},
                                           HealCase{3, 1, 4, "AddMoreHp:1"}, HealCase{1, 3, 4, "AddMoreHp:3"}),
                         [](const auto& info) {
                             // Builds names such as Health1_Heal3, which stay unique because no
                             // two cases share both numbers.
                             return "Health" + std::to_string(info.param.health) + "_Heal" +
                                    std::to_string(info.param.heal);
                         });

TEST_F(CharacterHealthTest, HealingWorksWhileImmortalAndAfterDeath) {
    spawnOnGround(kPip);
    runner->ImmortalActive(true);
    runner->Recover(1);
    runner->ImmortalActive(false);
    // Four hits are needed, since the heal above raised the runner from 3 hearts to 4.
    for (int i = 0; i < 4; ++i) runner->TakeDame(1);
    ASSERT_TRUE(runner->dead());
    runner->Recover(1);
    EXPECT_EQ(runner->currHealth, 1);
    EXPECT_EQ(played("Wow"), 2u);
}

// --- Immortality ---------------------------------------------------------------

TEST_F(CharacterHealthTest, AnItemOfTwoAndAHalfSecondsProtectsThatLongAndShowsTwo) {
    spawnOnGround(kPip);
    // The effect shows for whole seconds while protection runs the full time: 2.5 gives 2 s of
    // effect and 2.5 s of immortality. The waits below sample at 1.9, 2.1, 2.4 and 2.6 s, either
    // side of both ends.
    runner->ItemImmortalActive(true, 2.5f);
    EXPECT_TRUE(runner->immortal());
    EXPECT_EQ(effects(), 1u);
    seconds(1.9f);
    EXPECT_EQ(effects(), 1u);
    seconds(0.2f);  // 2.1 s
    EXPECT_EQ(effects(), 0u);
    EXPECT_TRUE(runner->immortal());
    seconds(0.3f);  // 2.4 s
    EXPECT_TRUE(runner->immortal());
    seconds(0.2f);  // 2.6 s
    EXPECT_FALSE(runner->immortal());
    EXPECT_TRUE(engine::Log::contains("2.5"));
}

TEST_F(CharacterHealthTest, TwoItemsThreeSecondsApartEndFiveSecondsAfterTheFirst) {
    spawnOnGround(kPip);
    runner->ItemImmortalActive(true, 5.0f);
    seconds(3.0f);
    // A second item does not extend the first one's timer, but it does put up its own effect,
    // hence two of them.
    runner->ItemImmortalActive(true, 5.0f);
    EXPECT_EQ(effects(), 2u);
    seconds(1.9f);  // 4.9 s
    EXPECT_TRUE(runner->immortal());
    seconds(0.2f);  // 5.1 s: the first timer ends immortality for both
    EXPECT_FALSE(runner->immortal());
    // The second effect started at 3 s and runs until 8 s, so it outlives the immortality that
    // ended at 5 s.
    EXPECT_EQ(effects(), 1u);  // the second effect still shows
}

TEST_F(CharacterHealthTest, TheShieldSkillEndingFirstEndsItemImmortalityAtOnce) {
    spawnOnGround(kNova);  // Star Shield, 7 s
    runner->skill()->Active();
    seconds(3.0f);
    runner->ItemImmortalActive(true, 5.0f);
    // The total is 7.1 s, just past the skill's 7 s, while the item begun at 3 s would have run
    // until 8 s.
    seconds(4.1f);  // the skill's end, 1 s before the item's
    EXPECT_FALSE(runner->immortal());
    EXPECT_GE(effects(), 1u);  // the item's effect is still up
    runner->TakeDame(1);
    // The hit lands, taking Nova from 4 hearts to 3, although the item's effect is still visible.
    EXPECT_EQ(runner->currHealth, 3);
}

TEST_F(CharacterHealthTest, TheItemEndingFirstEndsImmortalityWhileTheSkillLasts) {
    spawnOnGround(kNova);
    runner->skill()->Active();
    runner->ItemImmortalActive(true, 2.0f);
    // Past the item's 2 s but far from the skill's 7 s, so the skill is still active without
    // protecting the runner.
    seconds(2.1f);
    EXPECT_TRUE(runner->skill()->isSkillActive());
    EXPECT_FALSE(runner->immortal());
}

TEST_F(CharacterHealthTest, AnItemWithNoUsableDurationIsReportedAndDoesNotLastForever) {
    spawnOnGround(kPip);
    // NaN compares false with any number, so a timer counting toward it might never finish; the
    // call must be refused or ended instead.
    runner->ItemImmortalActive(true, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(engine::Log::contains("immortality item with a duration", engine::LogLevel::Error));
    frames(3);
    EXPECT_FALSE(runner->immortal());
    EXPECT_EQ(effects(), 0u);
}

// --- Looks ------------------------------------------------------------------------

TEST_F(CharacterHealthTest, ChangeSpriteSwapsLooksAndCarriesDeathToTheNewAnimator) {
    spawnOnGround(kPip);
    // Both looks are looked up before any swap, so the checks below can compare them whichever one
    // is showing.
    engine::GameObject* normal = runner->gameObject().transform().find("Render/Normal")->gameObject().handle().get();
    engine::GameObject* super = runner->gameObject().transform().find("Render/Super")->gameObject().handle().get();
    for (int i = 0; i < 3; ++i) runner->TakeDame(1);
    ASSERT_TRUE(runner->dead());
    runner->ChangeSprite(true);
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_TRUE(super->activeSelf());
    // animator() has to follow the visible look; an animator kept from the hidden one would
    // receive parameters nobody sees.
    ASSERT_EQ(runner->animator(), super->getComponent<engine::Animator>());
    // The new animator never saw the fatal hit, so isDie has to be copied over for it to reach the
    // Die state a frame later.
    EXPECT_TRUE(animator().getBool("isDie"));
    frame();
    EXPECT_EQ(animator().currentState(), "Die");

    runner->ChangeSprite(false);
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(super->activeSelf());
    EXPECT_EQ(runner->animator(), normal->getComponent<engine::Animator>());
}

}  // namespace
}  // namespace charactertest
