// The enemy base and its movers against the real runner, the real camera
// with its edge objects and the enemy templates.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "enemies/AttackEnemy.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyFlyLeftRight.h"
#include "enemies/EnemyFlyToPlayer.h"
#include "enemies/EnemyFlyTopDown.h"
#include "enemies/EnemyWalk.h"
#include "game/enemies/EnemyFixture.h"
#include "platform/assets/Template.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderComponent.h"

namespace pickuptest {
namespace {

using Vestro::Game::Enemy::AttackEnemy;
using Vestro::Game::Enemy::Enemy;
using Vestro::Game::Enemy::EnemyController;
using Vestro::Game::Enemy::EnemyFlyLeftRight;
using Vestro::Game::Enemy::EnemyFlyTopDown;
using Vestro::Game::Enemy::EnemyFlyToPlayer;
using Vestro::Game::Enemy::EnemyWalk;

using EnemyTest = EnemyFixture;

TEST_F(EnemyTest, AWalkerWaitsForTheCamerasEdgeThenWalksLeft) {
    // Switched off before the walker is placed. At x 8 the walker is inside the view, so it could
    // otherwise be woken at once.
    viewEdge->setActive(false);
    EnemyWalk& walker = enemy<EnemyWalk>("walker", {8.0f, 0.45f});
    frames(30);
    // Without this the walker might be standing still only because it is off screen.
    ASSERT_TRUE(walker.renderer->isVisible()) << "on screen all along";
    EXPECT_FALSE(walker.hitCamera());
    EXPECT_NEAR(walker.transform().position().x, 8.0f, 0.01f) << "visible but not yet reached: it stays put";
    EXPECT_TRUE(walker.animatorEnemy->getBool("Run")) << "its own start step";
    EXPECT_FLOAT_EQ(walker.gameObject().getComponent<engine::Body>()->gravityScale(), 4.0f);

    viewEdge->setActive(true);
    frames(30);
    EXPECT_TRUE(walker.hitCamera());
    EXPECT_FLOAT_EQ(velocityOf(walker).x, -walker.walkSpeed);
    // Thirty frames are half a second, so an unbroken walk would cover 0.5 * walkSpeed. Asking for
    // 0.3 leaves room for the frames before the edge contact registers.
    EXPECT_LT(walker.transform().position().x, 8.0f - 0.3f * walker.walkSpeed);
}

TEST_F(EnemyTest, AFlyerOffScreenKeepsTheVelocityItLastSet) {
    auto& bat = enemy<EnemyFlyLeftRight>("bat", {5.0f, 3.0f});
    frames(10);
    ASSERT_FLOAT_EQ(velocityOf(bat).x, bat.flyLeftRightSpeed);
    // Takes the view far away from the bat, which stays near x 5; the frame after it lets the
    // renderer's visibility catch up.
    mainCamera->transform().setPosition({500.0f, 1.0f});
    frame();
    ASSERT_FALSE(bat.renderer->isVisible());
    // Read only now, since the bat has already moved while it was on screen.
    const float x = bat.transform().position().x;
    seconds(3.0f);
    EXPECT_FLOAT_EQ(velocityOf(bat).x, bat.flyLeftRightSpeed) << "no patrol turn off screen";
    EXPECT_NEAR(bat.transform().position().x, x + 3.0f * bat.flyLeftRightSpeed, 0.05f) << "drifts on";
}

TEST_F(EnemyTest, PatrolsTurnJustPastTheirBounds) {
    auto& bat = enemy<EnemyFlyLeftRight>("bat", {5.0f, 3.0f});
    auto& wasp = enemy<EnemyFlyTopDown>("wasp", {9.0f, 3.0f});
    float batLo = 5.0f, batHi = 5.0f, waspLo = 3.0f, waspHi = 3.0f;
    bool mirroredGoingLeft = true, waspNeverMirrored = true;
    // Ten seconds at 60 frames each. Seeing both bounds takes a path of three times the patrol
    // distance, so 3 * distance / speed must stay below 10 for both enemies.
    for (int i = 0; i < 600; ++i) {
        frame();
        const float bx = bat.transform().position().x, wy = wasp.transform().position().y;
        batLo = std::min(batLo, bx), batHi = std::max(batHi, bx);
        waspLo = std::min(waspLo, wy), waspHi = std::max(waspHi, wy);
        // The flags start true and can only drop to false, so a single wrong frame fails the test.
        if (velocityOf(bat).x < 0.0f) mirroredGoingLeft = mirroredGoingLeft && bat.transform().localScale().x < 0.0f;
        waspNeverMirrored = waspNeverMirrored && wasp.transform().localScale().x > 0.0f;
    }
    // The turn comes only after a bound has been passed, so up to two frames of travel are allowed
    // beyond it: at a speed of 3 that would be 0.1. The pairs of checks below require each bound
    // to be reached and not overshot by more.
    const float batStep = 2.0f * bat.flyLeftRightSpeed / 60.0f, waspStep = 2.0f * wasp.flyTopDownSpeed / 60.0f;
    EXPECT_GE(batHi, 5.0f + bat.distanceLeftRight);
    EXPECT_LE(batHi, 5.0f + bat.distanceLeftRight + batStep);
    EXPECT_LE(batLo, 5.0f - bat.distanceLeftRight);
    EXPECT_GE(batLo, 5.0f - bat.distanceLeftRight - batStep);
    EXPECT_GE(waspHi, 3.0f + wasp.distanceTopDown);
    EXPECT_LE(waspHi, 3.0f + wasp.distanceTopDown + waspStep);
    EXPECT_LE(waspLo, 3.0f - wasp.distanceTopDown);
    EXPECT_GE(waspLo, 3.0f - wasp.distanceTopDown - waspStep);
    EXPECT_TRUE(mirroredGoingLeft);
    EXPECT_TRUE(waspNeverMirrored);
}

struct TouchCase {
    const char* enemy;
    bool immortal;
    bool solid;  // meets the runner by a collision (sets isDied), not a trigger
};
// GoogleTest finds this by its name and signature and uses it to show the parameter in readable
// form.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.enemy << (c.immortal ? ", immortal runner" : ""); }

class EnemyTouchTest : public EnemyTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(EnemyTouchTest, TouchingTheRunnerHurtsItAndKillsTheEnemy) {
    spawnRunner();
    runner->ImmortalActive(GetParam().immortal);
    // Asks for the base type, which finds whichever mover the template carries. The solid walker
    // is placed lower, at ground height, and the others slightly above it.
    Enemy& e = enemy(GetParam().enemy, {3.0f, GetParam().solid ? 0.45f : 0.6f});
    // Turns false once the object is destroyed. After that the reference e is dangling, so the
    // last checks use only this handle and the runner.
    engine::Handle<engine::GameObject> obj(&e.gameObject());
    // Stops on the first frame of dying, so the waits below are counted from the contact. After 90
    // frames without a touch the assertion fails.
    for (int i = 0; i < 90 && !e.dying(); ++i) frame();

    ASSERT_TRUE(e.dying());
    // Immortality protects only the runner: its health stays whole, yet the enemy still dies.
    EXPECT_EQ(runner->currHealth, runner->info.Health - (GetParam().immortal ? 0 : 1));
    // dying() is true after either kind of contact, died() only after a solid collision.
    EXPECT_EQ(e.died(), GetParam().solid);
    EXPECT_FALSE(e.collider2D->enabled()) << "no further contact through it";
    EXPECT_TRUE(e.animatorEnemy->getBool("Die"));
    // 50 frames are about 0.83 s and the 15 further down bring it to about 1.08 s, so the two
    // checks bracket the one-second wait. The hit sound comes with the removal, not with the
    // touch.
    frames(50);
    EXPECT_TRUE(obj) << "a second of game time first";
    EXPECT_EQ(played("Enemy_hit"), 0u);
    frames(15);
    EXPECT_FALSE(obj);
    EXPECT_EQ(played("Enemy_hit"), 1u);
    EXPECT_EQ(runner->currHealth, runner->info.Health - (GetParam().immortal ? 0 : 1)) << "hurt once";
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyTouchTest,
                         ::testing::Values(TouchCase{"walker", false, true}, TouchCase{"walker", true, true},
                                           TouchCase{"bird", false, false}, TouchCase{"bat", true, false},
                                           TouchCase{"crow", false, false}, TouchCase{"wasp", false, false}),
                         [](const auto& info) {
                             // Parameter names must be unique within the suite; the walker appears
                             // twice, so the suffix tells its two cases apart.
                             return std::string(info.param.enemy) + (info.param.immortal ? "_Immortal" : "_Mortal");
                         });

TEST_F(EnemyTest, ThePauseScreenFreezesTheDeathRoutine) {
    spawnRunner();
    Enemy& bat = enemy("bat", {5.0f, 3.0f});
    engine::Handle<engine::GameObject> obj(&bat.gameObject());
    // Calls the trigger handler directly, so the test does not depend on the runner and the bat
    // meeting.
    bat.onTriggerBegin(runnerCollider());
    ASSERT_TRUE(bat.dying());
    // Three seconds pass with the time scale at zero, three times the wait before removal. A
    // routine counting unscaled time would have finished by then.
    scene->time().setTimeScale(0.0f);
    seconds(3.0f);
    EXPECT_TRUE(obj);
    EXPECT_EQ(played("Enemy_hit"), 0u);
    scene->time().setTimeScale(1.0f);
    seconds(1.1f);
    EXPECT_FALSE(obj);
    EXPECT_EQ(played("Enemy_hit"), 1u);
}

TEST_F(EnemyTest, AChargingFlyerMirrorsItsArtByNegatingItsScale) {
    for (float authored : {1.0f, -1.0f, 2.0f}) {
        auto& bird = enemy<EnemyFlyToPlayer>("bird", {8.0f, 3.0f});
        const float speed = bird.flySpeed;
        // Set before the first frame, so the bird finds this scale when it starts. 1 becomes -1,
        // -1 becomes 1 and 2 becomes -2. A flip on each of the two frames would end back at the
        // authored value.
        bird.transform().setLocalScale({authored, 1.0f});
        frames(2);
        EXPECT_FLOAT_EQ(bird.transform().localScale().x, -authored) << "so art already mirrored ends up facing right";
        EXPECT_FLOAT_EQ(velocityOf(bird).x, -speed) << "leftwards for a positive authored speed";
        EXPECT_TRUE(bird.animatorEnemy->getBool("Run"));
        // The frame after this lets the removal take effect before the next bird is placed.
        scene->destroy(bird.gameObject());
        frame();
    }
}

TEST_F(EnemyTest, TheCamerasEdgesRemoveEnemiesBehindIt) {
    // With the camera at x 5 this is -12, and the walker starts at -17, both well left of the
    // view, which begins at -3.9.
    const float behind = mainCamera->transform().position().x - 17.0f;
    engine::Handle<engine::GameObject> bat(&enemy("bat", {behind, 1.0f}).gameObject());
    engine::Handle<engine::GameObject> walker(&enemy("walker", {behind - 5.0f, 0.45f}).gameObject());
    frames(3);
    EXPECT_FALSE(bat) << "the trigger edge";
    EXPECT_FALSE(walker) << "the solid edge";
    EXPECT_EQ(played("Enemy_hit"), 0u) << "removed at once, with no death";
}

// One reference to empty, and when its absence must be noticed: the renderer is needed even while
// the run is stopped, the body only once the enemy acts.
struct MissingCase {
    const char* enemy;
    const char* field;
    bool neededBeforeActing;  // removed even while the run is not playing
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.enemy << " with no " << c.field; }

class EnemyMissingTest : public EnemyTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(EnemyMissingTest, AnEmptyReferenceRemovesTheEnemyWithAWarningNamingIt) {
    // Stopped before the enemy is placed, so the first two frames show what is checked without
    // acting; the next two run with play switched on.
    game->isPlaying = false;
    Enemy& e = enemy(GetParam().enemy, {6.0f, 2.0f});
    engine::Handle<engine::GameObject> obj(&e.gameObject());
    const std::string field = GetParam().field;
    // Emptied before any frame has run, so the enemy never updates with the reference in place.
    if (field == "renderer") e.renderer = nullptr;
    if (field == "rigibody2D") e.rigibody2D = nullptr;
    frames(2);
    EXPECT_EQ(!obj, GetParam().neededBeforeActing);
    game->isPlaying = true;
    frames(2);
    EXPECT_FALSE(obj);
    EXPECT_TRUE(engine::Log::contains("field '" + field + "' is empty", engine::LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(Fields, EnemyMissingTest,
                         ::testing::Values(MissingCase{"walker", "renderer", true},
                                           MissingCase{"bat", "renderer", true},
                                           MissingCase{"walker", "rigibody2D", false},
                                           MissingCase{"bird", "rigibody2D", false}),
                         [](const auto& info) { return std::string(info.param.enemy) + "_" + info.param.field; });

TEST_F(EnemyTest, AHitBoxHurtsOnEachNewContactOnly) {
    spawnRunner();
    // Created inactive, so collider, trigger flag, damage and position are all set before the box
    // can touch anything.
    engine::GameObject& box = scene->createObject("HitBox", nullptr, false);
    box.setLayer(engine::Layers::nameToLayer("Enemy"));
    box.addComponent<engine::BoxCollider>().setSize({1.5f, 1.5f});
    box.getComponent<engine::BoxCollider>()->setTrigger(true);
    box.addComponent<AttackEnemy>().attDame = 1;
    box.transform().setPosition({2.5f, 0.6f});
    box.setActive(true);

    seconds(1.0f);  // through the box and well past it
    EXPECT_EQ(runner->currHealth, runner->info.Health - 1) << "one hit for one overlap, however long";
    // Puts the box ahead of the runner again. The jump ends the old overlap, and running into the
    // box makes a new contact.
    box.transform().setPosition({runner->transform().position().x + 2.5f, 0.6f});
    seconds(1.0f);
    EXPECT_EQ(runner->currHealth, runner->info.Health - 2) << "a new contact hurts again";
    EXPECT_TRUE(box.activeSelf()) << "the hit-box neither dies nor vanishes";
}

TEST_F(EnemyTest, ARandomPlacerBuildsOneOfItsEnemiesFromTheSeededRandom) {
    std::set<std::string> kinds;
    for (int i = 0; i < 16; ++i) {
        // Placers stand 3 units apart and high above the ground, so each enemy is inspected where
        // it was built; no frame is run in between.
        engine::GameObject& placer = place("templates/enemies/random.json", {20.0f + 3.0f * i, 30.0f});
        ASSERT_EQ(placer.transform().childCount(), 1u);
        auto* e = placer.transform().child(0).gameObject().getComponent<Enemy>();
        ASSERT_TRUE(e);
        EXPECT_NEAR(e->transform().position().x, 20.0f + 3.0f * i, 1e-4f) << "placed relative to the placer";
        kinds.insert(std::string(e->className()));
    }
    // A set drops repeats, so 16 picks must show both kinds, and a third kind would fail as well.
    EXPECT_EQ(kinds, (std::set<std::string>{"EnemyWalk", "EnemyFlyLeftRight"}));

    engine::GameObject& empty = scene->createObject("EmptyPlacer");
    // No frame runs before the checks, so the warning must come while the component is being
    // added. An empty list builds nothing and is not fatal.
    empty.addComponent<EnemyController>();
    EXPECT_EQ(empty.transform().childCount(), 0u);
    EXPECT_TRUE(engine::Log::contains("enemyPerfabs is empty", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace pickuptest
