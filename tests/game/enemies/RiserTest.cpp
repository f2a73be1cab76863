// The two rising enemies: the rise, the homing, the descent and the aimed
// shots, with the twins' differences side by side.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/BulletEnemy.h"
#include "enemies/EnemyRiser.h"
#include "enemies/WifiCatchPlayer.h"
#include "game/enemies/EnemyFixture.h"
#include "platform/core/Handle.h"
#include "platform/render/Animator.h"

namespace pickuptest {
namespace {

using Vestro::Game::Enemy::BulletEnemy;
using Vestro::Game::Enemy::EnemyRiser;

// Describes what differs between the two templates: the name handed to `enemy`, the animator bools
// for rising and attacking, and whether shots come before the rise. Both twins run every TEST_P
// below with the same expectations otherwise.
struct Twin {
    const char* name;
    const char* riseBool;
    const char* attackBool;
    bool shootsBeforeRise;
};
// Found by gtest through argument-dependent lookup, so a failure prints the twin's name instead of
// its raw bytes.
void PrintTo(const Twin& t, std::ostream* os) { *os << t.name; }

class RiserTest : public EnemyFixture, public ::testing::WithParamInterface<Twin> {
protected:
    // Two frames run before `start` is recorded, so it holds the settled position and not the
    // requested `at`. The height checks below are relative to it, so call this before reading
    // `start`.
    EnemyRiser& riser(engine::Vec2 at = {10.0f, 0.45f}) {
        EnemyRiser& r = enemy<EnemyRiser>(GetParam().name, at);
        frames(2);
        start = r.transform().position();
        return r;
    }
    // A riser's bullets are its direct children, so counting the children that carry a BulletEnemy
    // counts the shots still present.
    static int bullets(const EnemyRiser& r) {
        int n = 0;
        for (std::size_t i = 0; i < r.transform().childCount(); ++i)
            if (r.transform().child(i).gameObject().getComponent<BulletEnemy>()) ++n;
        return n;
    }
    // Reports one catch and waits slightly longer than the rise takes. The ASSERT returns only
    // from this helper, so the calling test carries on after a failure here.
    void riseFully(EnemyRiser& r) {
        r.CatchFlyUp(true);
        seconds(r.timeFlyUp + 0.05f);
        ASSERT_TRUE(r.risen());
    }
    engine::Vec2 start;
};

TEST_P(RiserTest, RisesOnceOnTheFirstReportOfAnyKind) {
    EnemyRiser& r = riser();
    r.CatchFlyUp(false);  // something left the sensor: that is enough
    EXPECT_TRUE(r.animatorEnemy->getBool(GetParam().riseBool));
    seconds(r.timeFlyUp + 0.05f);
    EXPECT_TRUE(r.risen());
    EXPECT_TRUE(r.animatorEnemy->getBool("Fly"));
    EXPECT_NEAR(r.transform().position().y, start.y + r.flyUpDistance, 0.02f);

    // Cleared by hand, so that finding it true again can only come from the second report.
    r.animatorEnemy->setBool(GetParam().riseBool, false);
    r.CatchFlyUp(true);  // a second entry
    EXPECT_TRUE(r.animatorEnemy->getBool(GetParam().riseBool)) << "the bool is set again";
    frames(10);
    EXPECT_LT(r.transform().position().y, start.y + r.flyUpDistance + 0.02f) << "no second rise";
}

TEST_P(RiserTest, HomesWithoutOvershootingThenSinksFromThereAndGoes) {
    EnemyRiser& r = riser();
    // The riser is destroyed once it has sunk. The handle turns false then, while the reference
    // `r` would dangle.
    engine::Handle<engine::GameObject> obj(&r.gameObject());
    engine::GameObject& target = standIn({4.0f, 0.6f});
    riseFully(r);
    float gap = engine::Vec2::distance(r.transform().position(), target.transform().position());
    bool closing = true, stayedRight = true;
    while (!r.descending() && obj) {
        frame();
        const float now = engine::Vec2::distance(r.transform().position(), target.transform().position());
        // Equal distances pass too, and 1e-4 absorbs rounding, so what fails is a frame that moves
        // away from the target.
        closing = closing && now <= gap + 1e-4f;
        stayedRight = stayedRight && r.transform().position().x >= 4.0f;
        gap = now;
    }
    EXPECT_TRUE(closing) << "every frame a little closer";
    EXPECT_TRUE(stayedRight) << "never past the runner";
    EXPECT_LT(r.transform().position().y, start.y + r.flyUpDistance - 0.1f) << "homing pulled it down";
    EXPECT_TRUE(r.animatorEnemy->getBool("JumpDown"));

    const engine::Vec2 from = r.transform().position();
    // Copied before the loop, because `r` can't be read after its object has gone.
    const float fall = r.flyUpDistance;  // the riser is gone once it has sunk
    float last = from.y;
    while (obj) {
        // Read before the frame that may destroy the object. The last value is therefore up to one
        // frame short of the full descent, which the 0.1 tolerance covers.
        last = obj->transform().position().y;
        frame();
    }
    EXPECT_NEAR(last, from.y - fall, 0.1f) << "the descent starts where homing left it";
}

TEST_P(RiserTest, OnlyTheShootingTwinFiresFromWhereItLiesInWait) {
    EnemyRiser& r = riser();
    // With the rise sensor off, the runner standing three units away can reach only the shooting
    // sensor.
    r.catchPlayerFlyUp->gameObject().setActive(false);  // it never rises here
    standIn({r.transform().position().x - 3.0f, 0.6f});
    frames(3);
    EXPECT_FALSE(r.rising());
    EXPECT_EQ(bullets(r) > 0, GetParam().shootsBeforeRise);
    EXPECT_EQ(r.animatorEnemy->getBool(GetParam().attackBool), GetParam().shootsBeforeRise);
    EXPECT_EQ(r.transform().localScale().x < 0.0f, GetParam().shootsBeforeRise)
        << "it turns to face the runner on its left only when it answers";
}

TEST_P(RiserTest, TheFirstShotIsAtOnceAndLaterOnesNeedTheIntervalOfContactAcrossVisits) {
    EnemyRiser& r = riser();
    r.catchPlayerFlyUp->gameObject().setActive(false);
    r.catchPlayer->gameObject().setActive(false);  // the test gives the reports
    standIn({r.transform().position().x - 3.0f, 0.6f});
    riseFully(r);
    const float step = scene->time().fixedDeltaTime();
    // Contact steps per interval, rounded up. Subtracting 1e-3 stops float noise from adding a
    // step: 1 s at 1/60 s may divide to 60.00001 and must give 60, not 61.
    const int perInterval = static_cast<int>(std::ceil(r.shootInterval / step - 1e-3f));

    r.CatchPlayer(true);
    EXPECT_EQ(bullets(r), 1) << "the first report fires";
    for (int i = 0; i < perInterval / 2; ++i) r.CatchPlayer(true);
    r.CatchPlayer(false);  // the runner left for a while
    for (int i = 0; i < 30; ++i) r.CatchPlayer(false);
    EXPECT_EQ(bullets(r), 1) << "releases count nothing";
    // The half interval from the first visit is already counted; the report that fired the first
    // shot is not.
    int calls = perInterval / 2;
    // The upper limit ends the loop if a second shot doesn't come, and the checks below then fail.
    while (bullets(r) == 1 && calls < perInterval + 2) {
        r.CatchPlayer(true);
        ++calls;
    }
    EXPECT_EQ(bullets(r), 2);
    // The count adds up steps of 1/60 s, so it may reach the interval one step late.
    EXPECT_GE(calls, perInterval) << "the interval of contact, counted across both visits";
    EXPECT_LE(calls, perInterval + 1);
}

TEST_P(RiserTest, OffScreenHomingStopsButAStartedRiseFinishes) {
    EnemyRiser& r = riser();
    standIn({4.0f, 0.6f});
    r.CatchFlyUp(true);
    frames(2);
    // The camera leaves only after the rise has begun, which separates finishing a rise from
    // starting to home.
    mainCamera->transform().setPosition({300.0f, 1.0f});
    seconds(r.timeFlyUp + 0.1f);
    ASSERT_FALSE(r.renderer->isVisible());
    EXPECT_TRUE(r.risen());
    // The risen position is the reference for the next second: any homing towards x = 4 would show
    // as a change in x.
    const engine::Vec2 up = r.transform().position();
    EXPECT_NEAR(up.y, start.y + r.flyUpDistance, 0.02f);
    seconds(1.0f);
    EXPECT_NEAR(r.transform().position().x, up.x, 1e-3f) << "no homing off screen";
    EXPECT_NEAR(r.transform().position().y, up.y, 0.02f);
}

TEST_P(RiserTest, ZeroRiseTimesAndShotIntervalsAreRefusedWithWarnings) {
    EnemyRiser& r = riser();
    r.timeFlyUp = 0.0f;
    r.shootInterval = 0.0f;
    r.CatchFlyUp(true);
    frames(5);
    EXPECT_FALSE(r.risen());
    EXPECT_NEAR(r.transform().position().y, start.y, 0.02f);
    EXPECT_TRUE(engine::Log::contains("field 'timeFlyUp' is 0", engine::LogLevel::Warning));
    // Called directly, as this riser doesn't rise. Two calls cover both the immediate first shot
    // and a later one.
    r.EnemyUpAndShots(true);
    r.EnemyUpAndShots(true);
    EXPECT_EQ(bullets(r), 0);
    EXPECT_TRUE(engine::Log::contains("field 'shootInterval' is 0", engine::LogLevel::Warning));
}

// The last argument names each case after its template. Such names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Twins, RiserTest,
                         ::testing::Values(Twin{"riser_att", "JumpUp", "Attack", false},
                                           Twin{"riser_shot", "FlyUp", "AttackBullet", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pickuptest
