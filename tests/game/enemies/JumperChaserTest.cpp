// The jumper and the chaser, each with its catch sensor, against a stand-in
// runner that hurts nothing.
#include <gtest/gtest.h>

#include "enemies/EnemyJump.h"
#include "enemies/EnemyRunFollowPlayer.h"
#include "enemies/WifiCatchPlayer.h"
#include "game/enemies/EnemyFixture.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Animator.h"

namespace pickuptest {
namespace {

using Vestro::Game::Enemy::EnemyJump;
using Vestro::Game::Enemy::EnemyRunFollowPlayer;

using JumperChaserTest = EnemyFixture;

TEST_F(JumperChaserTest, AJumperLeapsOnTheFirstFrameAfterEachLandingWhileTheRunnerIsNear) {
    auto& jumper = enemy<EnemyJump>("jumper", {8.0f, 0.45f});
    frames(2);
    EXPECT_FLOAT_EQ(jumper.catchPlayer->gameObject().getComponent<engine::CircleCollider>()->radius(),
                    jumper.rangerCatchPlayerJump)
        << "the sensor sized by its field";
    seconds(1.0f);
    EXPECT_TRUE(jumper.canJump()) << "landed, nobody near: it waits";
    EXPECT_NEAR(jumper.transform().position().y, 0.42f, 0.05f);

    standIn({8.0f - jumper.rangerCatchPlayerJump + 2.0f, 1.0f});  // where the runner comes from
    auto* body = jumper.gameObject().getComponent<engine::Body>();
    int takeOffs = 0, onGround = 0, longestOnGround = 0;
    float highest = 0.0f, vyBefore = 0.0f;
    for (int i = 0; i < 120; ++i) {  // each leap carries it nearer the runner: 2 s stay in range
        frame();
        const float vy = body->velocity().y;
        // Counts a take-off when the vertical speed goes from at most 0.1 to above 1 within one
        // frame, so the rest of a rise is not counted again.
        if (vyBefore <= 0.1f && vy > 1.0f) ++takeOffs;
        vyBefore = vy;
        // Landing and the next leap can fall in one frame: count the frames it sits.
        onGround = std::abs(vy) < 0.1f && jumper.transform().position().y < 0.5f ? onGround + 1 : 0;
        longestOnGround = std::max(longestOnGround, onGround);
        highest = std::max(highest, jumper.transform().position().y);
    }
    EXPECT_GE(takeOffs, 2) << "again after each landing";
    EXPECT_LE(longestOnGround, 1) << "never waiting on the ground while the runner is near";
    EXPECT_GT(highest, 1.5f) << "a real leap";
}

TEST_F(JumperChaserTest, AChaserWaitsOnceThenClosesOnTheRunnerAndChasesAtOnceWhenCaughtAgain) {
    auto& chaser = enemy<EnemyRunFollowPlayer>("chaser", {10.0f, 0.45f});
    // Idles with nobody near first; the ten still frames after the catch show that this time does
    // not count towards the delay.
    seconds(0.5f);
    engine::GameObject& target = standIn({6.0f, 1.0f});
    frames(10);
    EXPECT_NEAR(chaser.transform().position().x, 10.0f, 0.01f) << "the first catch waits timeDelay";
    // Ten frames of the delay have already passed, so waiting its full length ends about a sixth
    // of a second after it.
    seconds(chaser.timeDelay);
    EXPECT_TRUE(chaser.delayServed());
    const float before = chaser.transform().position().x;
    frame();
    const float after = chaser.transform().position().x;
    EXPECT_LT(after, before) << "closing on the runner to its left";
    EXPECT_GT(after, 6.0f) << "never past it";
    EXPECT_GT(chaser.transform().localScale().x, 0.0f) << "facing left, at the runner";
    EXPECT_TRUE(chaser.animatorEnemy->getBool("Run"));

    // Moved far beyond the sensor, which has to release its target: the Run flag drops and the
    // chaser stops.
    target.transform().setPosition({60.0f, 1.0f});  // out of the sensor: released
    frames(2);
    EXPECT_FALSE(chaser.animatorEnemy->getBool("Run"));
    const float idle = chaser.transform().position().x;
    frames(10);
    EXPECT_NEAR(chaser.transform().position().x, idle, 0.01f) << "idle while released";

    target.transform().setPosition({idle + 3.0f, 1.0f});  // caught again, to its right
    // Three frames are too short for a second wait, so any clear movement shows that the delay is
    // served only once.
    frames(3);
    EXPECT_GT(chaser.transform().position().x, idle + 0.05f) << "no second delay";
    // The art faces left at a positive scale, so a negative one means right.
    EXPECT_LT(chaser.transform().localScale().x, 0.0f) << "turned to face right";
}

TEST_F(JumperChaserTest, AChaseStepOfAWholeFrameOrMoreLandsOnTheRunnersX) {
    auto& chaser = enemy<EnemyRunFollowPlayer>("chaser", {10.0f, 0.45f});
    // At 60 frames a second this is a step of about 16.7 units, far more than the gap of 3. The
    // step has to end on the runner's x and not swing past it.
    chaser.runFollowSpeed = 1000.0f;
    // Serves the first-catch delay up front, so three frames are enough to see the chase.
    chaser.delayRun();
    standIn({7.0f, 1.0f});
    frames(3);
    EXPECT_NEAR(chaser.transform().position().x, 7.0f, 1e-3f);
}

}  // namespace
}  // namespace pickuptest
