// Shooting enemies, their bullets and the catch sensors.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/BulletEnemy.h"
#include "enemies/EnemyFlyToPlayerAndAtt.h"
#include "enemies/EnemyShooter.h"
#include "enemies/EnemyWalkToPlayer.h"
#include "enemies/WifiCatchPlayer.h"
#include "game/enemies/EnemyFixture.h"
#include "platform/assets/Template.h"
#include "platform/core/Handle.h"

namespace pickuptest {
namespace {

using Vestro::Game::Enemy::BulletEnemy;
using Vestro::Game::Enemy::EnemyFlyToPlayerAndAtt;
using Vestro::Game::Enemy::EnemyShooter;
using Vestro::Game::Enemy::EnemyWalkToPlayer;
using Vestro::Game::Enemy::WifiCatchPlayer;

class ShooterTest : public EnemyFixture {
protected:
    // A bullet marked for destruction can still be listed as a child, so it is skipped here. The
    // raw pointers hold only while the bullets live; keep handles to follow them over several
    // frames.
    static std::vector<BulletEnemy*> bulletsOf(const engine::GameObject& shooter) {
        std::vector<BulletEnemy*> out;
        for (std::size_t i = 0; i < shooter.transform().childCount(); ++i) {
            engine::GameObject& c = shooter.transform().child(i).gameObject();
            if (auto* b = c.getComponent<BulletEnemy>(); b && !c.markedForDestroy()) out.push_back(b);
        }
        return out;
    }
    // Spawns a bullet under a plain holder placed at `at`, so no shooter's timer or speed takes
    // part. It throws because gtest's fatal assertions can't be used in a function that returns a
    // value.
    BulletEnemy& looseBullet(engine::Vec2 at) {
        std::string error;
        auto tpl = templates->load("templates/enemies/bullet_orb.json", error);
        engine::GameObject& holder = scene->createObject("Holder");
        holder.transform().setPosition(at);
        BulletEnemy* b =
            BulletEnemy::Spawn(engine::TemplateRef{"templates/enemies/bullet_orb.json", tpl}, holder, "bulletFly");
        if (!b) throw std::runtime_error("no bullet: " + error);
        return *b;
    }
};

TEST_F(ShooterTest, BothShootersFireLeftAtOnceThenOnTheirInterval) {
    for (const char* name : {"shooter_fly", "shooter_walk"}) {
        // "shooter_" is eight characters long, so name[8] is the first letter after it: 'f' starts
        // the flyer at height 3, 'w' the walker at 0.45.
        auto& shooter = enemy<EnemyShooter>(name, {10.0f, name[8] == 'f' ? 3.0f : 0.45f});
        // Read before any frame runs, so the velocity check compares with the value as authored.
        const float authored = shooter.bulletSpeed;
        frames(2);
        ASSERT_TRUE(shooter.hitCamera()) << name;
        ASSERT_EQ(bulletsOf(shooter.gameObject()).size(), 1u) << name << ": the first shot at once";
        EXPECT_EQ(played("Enemy_shoot"), 1u);
        BulletEnemy& b = *bulletsOf(shooter.gameObject())[0];
        EXPECT_EQ(b.damage, 1) << "the shooter's bulletDamage";
        // The bullet's velocity is read one frame after the shot was found.
        frame();
        EXPECT_FLOAT_EQ(b.rb->velocity().x, -authored) << name << ": leftwards for a positive authored speed";
        EXPECT_LT(shooter.transform().localScale().x, 0.0f) << "its art mirrored to face left";
        EXPECT_LT(velocityOf(shooter).x, 0.0f) << "moving towards the runner";

        // One full delay after the first shot brings the count to two.
        seconds(shooter.timeShotDelay);
        EXPECT_EQ(played("Enemy_shoot"), 2u) << name;
        // The first shooter must be gone and the recorded sounds cleared before the second pass,
        // or its shots would be counted in the next `played` checks.
        scene->destroy(shooter.gameObject());
        frame();
        audio.clearEvents();
    }
}

TEST_F(ShooterTest, AShooterOffScreenKeepsFiringAndItsBulletsGoWithIt) {
    auto& shooter = enemy<EnemyShooter>("shooter_fly", {10.0f, 3.0f});
    engine::Handle<engine::GameObject> obj(&shooter.gameObject());
    frames(2);
    mainCamera->transform().setPosition({200.0f, 1.0f});
    // Shots fall at the start, after one delay and after two, which makes three; the extra 0.1 s
    // keeps the third from landing on the boundary.
    seconds(2.0f * shooter.timeShotDelay + 0.1f);
    ASSERT_FALSE(shooter.renderer->isVisible());
    EXPECT_EQ(bulletsOf(shooter.gameObject()).size(), 3u) << "the timer does not wait for the screen";
    std::vector<engine::Handle<engine::GameObject>> bullets;
    // Handles, because the bullets are destroyed below and raw pointers couldn't tell.
    for (auto* b : bulletsOf(shooter.gameObject())) bullets.emplace_back(&b->gameObject());

    // The camera's removal edge, 17 units behind it, reaches the shooter.
    mainCamera->transform().setPosition({shooter.transform().position().x + 17.0f, 1.0f});
    frames(3);
    EXPECT_FALSE(obj);
    for (auto& b : bullets) EXPECT_FALSE(b) << "a bullet goes with its shooter";
}

TEST_F(ShooterTest, AZeroShotIntervalIsRefusedWithAWarning) {
    auto& shooter = enemy<EnemyShooter>("shooter_walk", {10.0f, 0.45f});
    shooter.timeShotDelay = 0.0f;
    seconds(1.0f);
    // Shows that the shooter has been on screen, so the lack of bullets comes from the zero
    // interval and not from waiting for the camera.
    EXPECT_TRUE(shooter.hitCamera());
    EXPECT_TRUE(bulletsOf(shooter.gameObject()).empty());
    EXPECT_TRUE(engine::Log::contains("field 'timeShotDelay' is 0", engine::LogLevel::Warning));
}

TEST_F(ShooterTest, ABulletPassesThroughTheGroundAndHurtsTheRunnerOnce) {
    BulletEnemy& down = looseBullet({20.0f, 1.0f});
    engine::Handle<engine::GameObject> downObj(&down.gameObject());
    // At 5 units a second downwards, one second takes it from y = 1 to about -4, well past the -3
    // checked below.
    down.ShotFollow(5.0f, {0.0f, -1.0f});
    seconds(1.0f);
    ASSERT_TRUE(downObj) << "the ground does not stop it";
    EXPECT_LT(down.transform().position().y, -3.0f);
    EXPECT_EQ(played("Enemy_shoot"), 0u) << "an aimed shot is silent";

    spawnRunner();
    BulletEnemy& at = looseBullet({4.0f, 0.6f});
    engine::Handle<engine::GameObject> atObj(&at.gameObject());
    at.Shot(-5.0f);
    // Stops as soon as the bullet is gone, and after 60 frames at the latest.
    for (int i = 0; i < 60 && atObj; ++i) frame();
    EXPECT_FALSE(atObj);
    EXPECT_EQ(runner->currHealth, runner->info.Health - 1);
    // Sounds add up over the whole test, so this single one belongs to `Shot`; the `ShotFollow`
    // above added none.
    EXPECT_EQ(played("Enemy_shoot"), 1u);
}

TEST_F(ShooterTest, ASensorReportsReleasesOfAnythingAndTheRunnersNextStepCatchesAgain) {
    // Created inactive, so that collider, sensor and position are all in place before setActive
    // lets the sensor start.
    engine::GameObject& sensorObj = scene->createObject("Sensor", nullptr, false);
    sensorObj.addComponent<engine::BoxCollider>().setSize({4.0f, 2.0f});
    auto& sensor = sensorObj.addComponent<WifiCatchPlayer>();
    sensorObj.transform().setPosition({6.0f, 1.0f});
    sensorObj.setActive(true);
    std::vector<bool> reports;
    // Keeps the reports in order of arrival. Clearing the vector before each stage makes index 0
    // that stage's first report.
    sensor.catchPlayer.add([&](bool caught) { reports.push_back(caught); });

    engine::GameObject& runnerIn = standIn({6.0f, 1.0f});
    frames(3);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_TRUE(reports[0]) << "entering";
    EXPECT_TRUE(reports[1]) << "each continuing step";

    reports.clear();
    // Called by hand with another object's collider while the runner stays inside. The single
    // frame after it adds exactly one catch, hence the two reports.
    sensor.onTriggerEnd(*toucher({"a bare box", false, false}).gameObject().getComponent<engine::Collider>());
    frame();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[0]) << "something else left: a release, though the runner is inside";
    EXPECT_TRUE(reports[1]) << "the runner's next step catches again";

    reports.clear();
    runnerIn.transform().setPosition({30.0f, 1.0f});
    frames(2);
    ASSERT_FALSE(reports.empty());
    // Only the last report matters here; a catch arriving before the release is allowed.
    EXPECT_FALSE(reports.back()) << "the runner left";
}

}  // namespace
}  // namespace pickuptest
