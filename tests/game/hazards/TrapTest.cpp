// Traps, slowing zones and updrafts against the real runner, the real
// templates and bare traps whose motion is measured.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/pickups/PickupFixture.h"
#include "hazards/TrapCore.h"
#include "hazards/TrapSlow.h"
#include "hazards/WhirlWind.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Animator.h"

namespace pickuptest {
namespace {

using Vestro::Game::Controller::WhirlWind;
using Vestro::Game::Manager::TrapCore;
using Vestro::Game::Manager::TrapType;

// Supplies two sorts of trap: `bareTrap` builds one in code with tuned fields, for measuring
// motion, and `trapFrom` loads a real template. Their default heights, 40 and 30, keep them far
// above the course, so a test that needs contact there calls `onTriggerBegin` itself.
class TrapTest : public PickupFixture {
protected:
    // A trap of `kind` high above the course, with a box collider unless told
    // otherwise; `tune` sets fields before it is created.
    TrapCore& bareTrap(TrapType kind, float rotation = 0.0f, const std::function<void(TrapCore&)>& tune = {},
                       bool withCollider = true) {
        // Inactive until everything is set, so the trap sees its final kind, rotation, collider
        // and tuned fields when setActive(true) starts it. Activating earlier would let it start
        // with defaults.
        engine::GameObject& o = scene->createObject("BareTrap", nullptr, false);
        o.setTag("Trap");
        o.setLayer(engine::Layers::nameToLayer("Trap"));
        o.transform().setPosition({0.0f, 40.0f});
        o.transform().setRotation(rotation);
        if (withCollider) o.addComponent<engine::BoxCollider>().setSize({1.0f, 1.0f});
        auto& trap = o.addComponent<TrapCore>();
        trap.Kind = kind;
        if (tune) tune(trap);
        o.setActive(true);
        return trap;
    }
    // Throws when the template has no TrapCore, since a reference can't stand for a missing
    // component; the path in the message tells which template is at fault.
    TrapCore& trapFrom(const char* path, engine::Vec2 at = {0.0f, 30.0f}) {
        auto* t = place(path, at).getComponent<TrapCore>();
        if (!t) throw std::runtime_error(std::string(path) + " carries no TrapCore");
        return *t;
    }
    engine::Collision bumpBy(engine::GameObject& who) {
        engine::Collision c;
        c.gameObject = &who;
        c.collider = who.getComponent<engine::Collider>();
        return c;
    }
};

struct DamagingCase {
    const char* path;
    bool immortal;
};
// Gives a failing case a readable label, with the immortal flag spelled out only when it is set.
void PrintTo(const DamagingCase& c, std::ostream* os) { *os << c.path << (c.immortal ? ", immortal runner" : ""); }

class DamagingTrapTest : public TrapTest, public ::testing::WithParamInterface<DamagingCase> {};

TEST_P(DamagingTrapTest, HurtsTheRunnerOnceAndVanishesWithItsSound) {
    spawnRunner();
    if (GetParam().immortal) runner->ImmortalActive(true);
    // Taken after the runner is set up, so the check measures only what the trap costs.
    const int before = runner->currHealth;
    TrapCore& trap = trapFrom(GetParam().path);
    EXPECT_TRUE(trap.gameObject().getComponent<engine::Collider>()->isTrigger());
    engine::Handle<engine::GameObject> obj(&trap.gameObject());

    trap.onTriggerBegin(runnerCollider());
    // Destruction takes effect at the end of the frame, so the trap still exists here and can be
    // touched again. One heart and one sound show that it counts only the first contact.
    trap.onTriggerBegin(runnerCollider());  // a second contact before the trap is gone
    frame();

    EXPECT_EQ(runner->currHealth, before - (GetParam().immortal ? 0 : 1));
    EXPECT_EQ(played("Trap_destroy"), 1u);
    EXPECT_FALSE(obj) << "gone at the end of the frame, immortal runner or not";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagingTrapTest,
                         ::testing::Values(DamagingCase{"templates/hazards/spikes.json", false},
                                           DamagingCase{"templates/hazards/spikes.json", true},
                                           DamagingCase{"templates/hazards/spike_ball.json", false},
                                           DamagingCase{"templates/hazards/saw.json", true}),
                         [](const auto& info) {
                             // Builds the case name from the path:
                             // "templates/hazards/spike_ball.json" is cut after the last slash to
                             // "spike_ball.json", then before the dot to "spike_ball", giving
                             // "spike_ball_Mortal". Slashes and dots aren't allowed in gtest
                             // names, and the suffix keeps the two spikes cases apart.
                             std::string n = info.param.path;
                             n = n.substr(n.rfind('/') + 1);
                             n = n.substr(0, n.find('.'));
                             return n + (info.param.immortal ? "_Immortal" : "_Mortal");
                         });

TEST_F(TrapTest, RunningIntoSpikesOnTheGroundCostsAHeart) {
    spawnRunner();
    // The trap lies on the ground ahead of the runner, so the contact comes from the simulation
    // and not from a direct call.
    engine::Handle<engine::GameObject> spikes(&trapFrom("templates/hazards/spikes.json", {4.0f, 0.0f}).gameObject());
    // Gives the runner up to 90 frames to arrive and stops once the spikes have gone.
    for (int i = 0; i < 90 && spikes; ++i) frame();
    EXPECT_FALSE(spikes);
    EXPECT_EQ(runner->currHealth, runner->info.Health - 1);
    EXPECT_EQ(played("Dead"), 1u) << "the runner's own hurt sound";
}

TEST_F(TrapTest, OnlyAnObjectTaggedPlayerSpringsATrap) {
    TrapCore& trap = trapFrom("templates/hazards/spikes.json");
    engine::Handle<engine::GameObject> obj(&trap.gameObject());
    // The first flag says whether the object is tagged Player, the second whether it is a runner.
    // This one is a runner without the tag, the later one a tagged box without a character, so the
    // tag alone decides.
    trap.onTriggerBegin(toucher({"untagged runner", false, true}));
    frame();
    EXPECT_TRUE(obj);
    EXPECT_EQ(runner->currHealth, runner->info.Health);

    trap.onTriggerBegin(toucher({"a bare box tagged Player", true, false}));
    frame();
    EXPECT_FALSE(obj) << "no character to hurt, but the trap is still spent";
    EXPECT_EQ(played("Trap_destroy"), 1u);
}

TEST_F(TrapTest, AnActiveBlockIsSolidHarmlessAndWakesWhenTheRunnerLandsOnIt) {
    TrapCore& block = trapFrom("templates/hazards/block.json", {1.0f, 3.0f});
    engine::Handle<engine::GameObject> obj(&block.gameObject());
    EXPECT_FALSE(block.gameObject().getComponent<engine::Collider>()->isTrigger());
    // An awake block would have risen by about 5/60 of a unit in these frames.
    frames(5);
    EXPECT_FLOAT_EQ(block.transform().position().y, 3.0f) << "waits for the runner";
    ASSERT_TRUE(block.animatorTrap);
    EXPECT_FALSE(block.animatorTrap->getBool("isActive"));

    // Placed above the block, whose centre is at height 3, so that the runner drops onto it.
    runner = place("characters/pip.json", {0.0f, 4.3f}).getComponent<VestroFirst>();
    runner->SetupSkill();
    // Reports a trigger contact as well. The health, sound and handle checks at the end show that
    // a block, unlike spikes, neither hurts nor vanishes from it.
    block.onTriggerBegin(runnerCollider());
    // Waits at most 30 frames for the fall and leaves as soon as the block wakes.
    for (int i = 0; i < 30 && !block.isActive; ++i) frame();

    EXPECT_TRUE(block.isActive) << "woken by the landing";
    EXPECT_TRUE(block.animatorTrap->getBool("isActive")) << "shows its moving look";
    EXPECT_TRUE(runner->grounded()) << "the runner can stand and jump on it";
    frames(10);
    EXPECT_TRUE(obj) << "never vanishes";
    EXPECT_GT(block.transform().position().y, 3.0f);
    EXPECT_EQ(runner->currHealth, runner->info.Health);
    EXPECT_EQ(played("Trap_destroy"), 0u);
}

TEST_F(TrapTest, AnActiveBlockAuthoredActiveBobsFromTheFirstFrame) {
    TrapCore& block = bareTrap(TrapType::Active, 0.0f, [](TrapCore& t) { t.isActive = true; });
    frame();
    // One frame lasts 1/60 s and bobbing covers one unit a second, so the first frame moves it
    // from 40 to about 40.0167.
    EXPECT_NEAR(block.transform().position().y, 40.0f + 1.0f / 60.0f, 1e-4f);
}

TEST_F(TrapTest, BobbingFollowsTheFramesGameTime) {
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        // A MoveHeight of 10 keeps the bounds out of reach: the trap climbs one unit in the second
        // measured and doesn't turn.
        TrapCore& trap = bareTrap(TrapType::UpDown, 0.0f, [](TrapCore& t) { t.MoveHeight = 10.0f; });
        const int n = static_cast<int>(fps);
        // `n` frames of 1/fps make one second at each rate, for example 144 frames of 1/144 s. A
        // fixed move per frame would end at a different height for each rate.
        for (int i = 0; i < n; ++i) frame(1.0f / fps);
        EXPECT_NEAR(trap.transform().position().y, 41.0f, 1e-3f) << fps << " frames a second";
        scene->time().setTimeScale(0.0f);
        frames(30);
        EXPECT_NEAR(trap.transform().position().y, 41.0f, 1e-3f) << "still while the game is paused";
        // The time scale belongs to the scene, so it must be restored or the next rate's trap
        // would stand still.
        scene->time().setTimeScale(1.0f);
        scene->destroy(trap.gameObject());
    }
}

TEST_F(TrapTest, BobbingTurnsJustPastEachBound) {
    struct Case {
        float height;
    };
    // A height of 0 is the edge case: both bounds lie at 40, yet the trap still moves, swinging
    // about one step to either side.
    for (Case c : {Case{0.5f}, Case{0.0f}}) {
        TrapCore& trap = bareTrap(TrapType::UpDown, 0.0f, [&](TrapCore& t) { t.MoveHeight = c.height; });
        const float step = 1.0f / 60.0f;
        float lo = 40.0f, hi = 40.0f;
        // 240 frames are four seconds. With height 0.5 a full cycle covers two units (40 to 40.5,
        // down to 39.5, back to 40) and takes about two seconds, so both bounds are passed more
        // than once.
        for (int i = 0; i < 240; ++i) {
            frame();
            lo = std::min(lo, trap.transform().position().y);
            hi = std::max(hi, trap.transform().position().y);
        }
        // The turn comes after the frame that crosses the bound, so the peak lies above it: past
        // 40.5 for height 0.5, but no higher than 40.5 + 1/60, about 40.517.
        EXPECT_GT(hi, 40.0f + c.height) << "passes the top bound before turning";
        EXPECT_LE(hi, 40.0f + c.height + step + 1e-4f) << "by at most one frame's move";
        EXPECT_LT(lo, 40.0f - c.height);
        EXPECT_GE(lo, 40.0f - c.height - step - 1e-4f);
        scene->destroy(trap.gameObject());
    }
}

TEST_F(TrapTest, ATiltedTrapBobsAlongItsOwnUpAxis) {
    TrapCore& tilted = bareTrap(TrapType::UpDown, 30.0f, [](TrapCore& t) { t.MoveHeight = 10.0f; });
    TrapCore& quarter = bareTrap(TrapType::UpDown, 90.0f, [](TrapCore& t) { t.MoveHeight = 0.5f; });
    // Three seconds at one unit a second is three units along each trap's own up axis.
    seconds(3.0f);
    const engine::Vec2 t = tilted.transform().position();
    // At 30 degrees the three units split into -3 * sin 30 = -1.5 sideways and 3 * cos 30, about
    // 2.6, upwards. Positive rotation is counterclockwise, so up leans to the left.
    EXPECT_NEAR(t.x, -3.0f * std::sin(30.0f * engine::kDegToRad), 2e-3f);
    EXPECT_NEAR(t.y, 40.0f + 3.0f * std::cos(30.0f * engine::kDegToRad), 2e-3f);
    const engine::Vec2 q = quarter.transform().position();
    EXPECT_NEAR(q.x, -3.0f, 2e-3f) << "a quarter turn slides sideways...";
    EXPECT_NEAR(q.y, 40.0f, 1e-3f);
    EXPECT_TRUE(quarter.isUp) << "...and its height never passes a bound, so it never turns";
    EXPECT_NEAR(quarter.transform().rotation(), 90.0f, 1e-4f) << "bobbing never turns the trap itself";
}

TEST_F(TrapTest, ASpinningTrapTurnsClockwiseUnlessStopped) {
    TrapCore& spinning = bareTrap(TrapType::Rotate, 0.0f, [](TrapCore& t) { t.rotateSpeed = 90.0f; });
    TrapCore& stopped = bareTrap(TrapType::Rotate, 0.0f, [](TrapCore& t) { t.isActive = false; });
    seconds(1.0f);
    // `remainder` folds the angle into -180 to 180, so a stored 270 and a stored -90 both read as
    // -90. One second at 90 degrees a second gives that quarter turn, negative for clockwise.
    EXPECT_NEAR(std::remainder(spinning.transform().rotation(), 360.0f), -90.0f, 1e-2f);
    EXPECT_FLOAT_EQ(stopped.transform().rotation(), 0.0f);
    EXPECT_FLOAT_EQ(stopped.transform().position().y, 40.0f);
}

TEST_F(TrapTest, ATrapWithoutAColliderWarnsAndStaysInert) {
    // The empty `tune` is skipped by `bareTrap`, and the last argument leaves the collider out.
    TrapCore& trap = bareTrap(TrapType::UpDown, 0.0f, {}, false);
    frames(30);
    EXPECT_FLOAT_EQ(trap.transform().position().y, 40.0f);
    EXPECT_TRUE(engine::Log::contains("no collider on its object", engine::LogLevel::Warning));
}

// One row per tag of the object that touches the slowing zone, with whether the zone should be
// gone afterwards.
struct ZoneCase {
    const char* tag;
    bool destroyed;
};
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << "tagged " << c.tag; }

class SlowZoneTest : public TrapTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(SlowZoneTest, OnlyABulletDestroysTheZone) {
    engine::GameObject& zone = place("templates/hazards/slow_zone.json", {0.0f, 30.0f});
    engine::Handle<engine::GameObject> obj(&zone);
    engine::GameObject& other = scene->createObject("Other");
    other.setTag(GetParam().tag);
    auto& box = other.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    zone.getComponent<TrapSlow>()->onTriggerBegin(box);
    // The repeat falls within the same frame, before the destruction takes effect, so a bullet
    // must still cause only one sound.
    zone.getComponent<TrapSlow>()->onTriggerBegin(box);
    frame();
    EXPECT_EQ(static_cast<bool>(obj), !GetParam().destroyed);
    EXPECT_EQ(played("Trap_destroy"), GetParam().destroyed ? 1u : 0u);
}

// The tags double as case names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Tags, SlowZoneTest,
                         ::testing::Values(ZoneCase{"Bullet", true}, ZoneCase{"Player", false}, ZoneCase{"Trap", false},
                                           ZoneCase{"Untagged", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(TrapTest, AnUpdraftPushesTheRunnerUpOnceImmortalOrNot) {
    for (bool immortal : {false, true}) {
        spawnRunner();
        runner->ImmortalActive(immortal);
        auto& wind = *place("templates/hazards/updraft.json", {0.0f, 30.0f}).getComponent<WhirlWind>();
        wind.onTriggerBegin(runnerCollider());
        frame();
        auto* body = runner->gameObject().getComponent<engine::Body>();
        // The power acts as a force over one fixed step, so the speed gained is force * time /
        // mass. A power of 600 on a mass of 1 for 1/60 s would give 10 units a second.
        const float expected = wind.power * scene->time().fixedDeltaTime() / body->mass();
        // Asking for only 80 percent leaves room for speed lost within the frame that runs before
        // the check.
        EXPECT_GT(body->velocity().y, 0.8f * expected) << (immortal ? "immortal" : "mortal");
        scene->destroy(runner->gameObject());
        scene->destroy(wind.gameObject());
        // This frame completes both removals, so the second pass starts with only its own runner
        // and updraft.
        frame();
    }
}

TEST_F(TrapTest, AnUpdraftWarnsOnceAboutARunnerWithoutABody) {
    auto& wind = *place("templates/hazards/updraft.json", {0.0f, 30.0f}).getComponent<WhirlWind>();
    engine::Collider& box = toucher({"a bare box tagged Player", true, false});
    wind.onTriggerBegin(box);
    wind.onTriggerBegin(box);
    std::size_t warnings = 0;
    // The lines are counted because `Log::contains` would only tell that the warning is there, not
    // that it came once.
    for (const auto& l : engine::Log::lines())
        if (l.level == engine::LogLevel::Warning && l.text.find("has no Body") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
}

}  // namespace
}  // namespace pickuptest
