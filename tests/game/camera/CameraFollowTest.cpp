// The camera follower: its spring, game time, bounds and the edge switches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "level/CameraFollow.h"
#include "support/ParamText.h"

using Vestro::Game::Controller::CameraFollow;

namespace {

// Records when its object is switched on and off, in order, across objects.
std::vector<std::string> gSwitches;

// The recorders sit on separate edge objects but append to one shared list, so a test can compare
// the order of switching across objects and not just the final state.
class SwitchRecorder : public engine::Component {
    ENGINE_COMPONENT(SwitchRecorder)
public:
    void onShown() override { gSwitches.push_back("on " + gameObject().name()); }
    void onHidden() override { gSwitches.push_back("off " + gameObject().name()); }
};

// Builds a camera whose follower is wired to four edge objects, plus a runner the follower does
// not know yet. Tests assign player themselves, so the follower has nothing to chase until they
// do.
class CameraFollowTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gSwitches.clear();
        // Created inactive, so that the smoothing times, the lead and the edges are all set before
        // the follower is first switched on at the end of the wiring.
        camObj = &scene->createObject("Main Camera", nullptr, false);
        follow = &camObj->addComponent<CameraFollow>();
        // The two times differ on purpose for the checks: at 0.1 s and 0.3 s the axes move at
        // clearly different rates, so swapping them would show.
        follow->smoothTimeX = 0.1f;
        follow->smoothTimeY = 0.3f;
        // Most tests pin the spring and the edges against the runner itself;
        // the look-ahead has tests of its own.
        follow->lead = {0, 0};
        follow->collision = &edge("Collision");
        follow->collider = &edge("Collider");
        follow->destroyEnemyOutCamera = &edge("DestroyOut");
        follow->destroyEnemyColliderOutCamera = &edge("DestroyColliderOut");
        camObj->setActive(true);
        runner = &scene->createObject("Runner");
        // Switching the camera on can show its child edges and so write to the list; clearing
        // again lets a test start from an empty record.
        gSwitches.clear();
    }

    // The edge is a child of the camera, so it travels with it. The scene owns the object; the
    // follower is given its address.
    engine::GameObject& edge(const std::string& name) {
        engine::GameObject& g = scene->createObject(name, &camObj->transform());
        g.addComponent<SwitchRecorder>();
        return g;
    }
    // Not the opposite of edgesOff: with some edges on and some off, both return false. activeSelf
    // looks at the edge's own switch, whatever the state of the camera above it.
    bool edgesOn() const {
        return follow->collision->activeSelf() && follow->collider->activeSelf() &&
               follow->destroyEnemyOutCamera->activeSelf() && follow->destroyEnemyColliderOutCamera->activeSelf();
    }
    bool edgesOff() const {
        return !follow->collision->activeSelf() && !follow->collider->activeSelf() &&
               !follow->destroyEnemyOutCamera->activeSelf() && !follow->destroyEnemyColliderOutCamera->activeSelf();
    }
    engine::Vec2 cam() const { return camObj->transform().position(); }

    engine::GameObject* camObj = nullptr;
    CameraFollow* follow = nullptr;
    engine::GameObject* runner = nullptr;
};

// The exact critically damped response from rest: x(t) = target + d (1 + wt) e^(-wt), w = 2 / smoothTime.
float criticallyDamped(float start, float target, float smoothTime, float t) {
    // A smoothing time of 0.1 s gives w = 20 per second, and 0.3 s gives about 6.67, so a longer
    // time means a slower approach.
    float w = 2.0f / smoothTime;
    return target + (start - target) * (1.0f + w * t) * std::exp(-w * t);
}

struct SpringCase {
    float start, target, smoothTime;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in place
// of raw bytes.
void PrintTo(const SpringCase& c, std::ostream* os) {
    *os << "from " << c.start << " to " << c.target << " in " << c.smoothTime << " s";
}

class SmoothDampTest : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SmoothDampTest, ApproachesLikeACriticallyDampedSpringWithoutOvershoot) {
    const SpringCase c = GetParam();
    const float dt = 1.0f / 60.0f;
    const float distance = std::fabs(c.target - c.start);
    float x = c.start, speed = 0.0f;
    float previousGap = distance;
    // Twelve smoothing times make wt = 24, where the exact curve has 25 e^(-24) of the distance
    // left, less than a billionth. What remains at the end is then the error of SmoothDamp itself,
    // not of too short a wait.
    int steps = static_cast<int>(std::ceil(12.0f * c.smoothTime / dt));
    for (int i = 1; i <= steps; ++i) {
        // speed is passed by reference and carries the spring's state from step to step. It starts
        // at zero because the exact curve it is compared with starts from rest.
        x = CameraFollow::SmoothDamp(x, c.target, speed, c.smoothTime, dt);
        float gap = std::fabs(c.target - x);
        // Never past the target, and never moving away from it.
        ASSERT_GE((c.target - x) * (c.target - c.start), 0.0f) << "overshoot at step " << i;
        // The small allowance is for float rounding once the gap hardly changes from one step to
        // the next.
        ASSERT_LE(gap, previousGap + 1e-5f) << "step " << i;
        previousGap = gap;
        // The tolerance is one per cent of the way to go: 0.1 for the case from 0 to 10, and 10
        // for the one from 0 to 1000.
        ASSERT_NEAR(x, criticallyDamped(c.start, c.target, c.smoothTime, i * dt), 0.01f * distance) << "step " << i;
    }
    EXPECT_NEAR(x, c.target, 1e-3f * std::max(1.0f, distance));
}

INSTANTIATE_TEST_SUITE_P(Springs, SmoothDampTest,
                         ::testing::Values(SpringCase{0, 10, 0.1f}, SpringCase{10, 0, 0.3f}, SpringCase{-5, 40, 0.5f},
                                           SpringCase{3, -3, 1.0f}, SpringCase{0, 1000, 0.2f}),
                         [](const auto& info) {
                             const SpringCase& c = info.param;
                             // GoogleTest needs unique test names made of letters, digits and
                             // underscores, while these values include a minus sign and decimal
                             // fractions, so the text goes through nameOf.
                             return testsupport::nameOf("From" + testsupport::numberText(c.start) + "_To" +
                                                        testsupport::numberText(c.target) + "_In" +
                                                        testsupport::numberText(c.smoothTime));
                         });

TEST(SmoothDampEdgeTest, AZeroStepChangesNothingAndATinySmoothTimeSnapsWithoutOvershoot) {
    // A speed other than zero, so that a step of no length that damped or reset it would be
    // noticed. Both comparisons are exact.
    float speed = 3.0f;
    EXPECT_EQ(CameraFollow::SmoothDamp(2.0f, 9.0f, speed, 0.2f, 0.0f), 2.0f);
    EXPECT_EQ(speed, 3.0f);
    speed = 0.0f;
    // With a smoothing time of zero, w = 2 / smoothTime would divide by zero. The result must
    // still be finite, no further than the target and within 0.001 of it after one step; a NaN
    // would fail both checks.
    float x = CameraFollow::SmoothDamp(2.0f, 9.0f, speed, 0.0f, 1.0f / 60.0f);
    EXPECT_LE(x, 9.0f);
    EXPECT_NEAR(x, 9.0f, 1e-3f);
    // A target moving away at a constant speed is followed at a steady lag, never passed.
    float cam = 0.0f, v = 0.0f, target = 0.0f;
    // Ten seconds is a hundred smoothing times, long enough for the lag to settle.
    for (int i = 0; i < 600; ++i) {
        target += 8.0f / 60.0f;
        cam = CameraFollow::SmoothDamp(cam, target, v, 0.1f, 1.0f / 60.0f);
        ASSERT_LT(cam, target);
    }
    // A critically damped spring trails a steadily moving target by 2 / w times its speed, and 2 /
    // w is the smoothing time: 8 * 0.1 = 0.8 units.
    EXPECT_NEAR(target - cam, 8.0f * 0.1f, 0.1f);
}

TEST_F(CameraFollowTest, EachAxisEasesTowardsTheRunnerWithItsOwnSmoothingTime) {
    follow->player = runner;
    runner->transform().setPosition({10, 10});
    frames(12);  // 0.2 s: one smoothing time on y is not over yet, two on x are
    engine::Vec2 p = cam();
    // On x, wt = 20 * 0.2 = 4 leaves 5 e^(-4), about 9 per cent of the way, so the camera is near
    // 9.1. On y, wt is about 1.33 and some 62 per cent is left, so it is near 3.8.
    EXPECT_NEAR(p.x, criticallyDamped(0, 10, 0.1f, 0.2f), 0.1f);
    EXPECT_NEAR(p.y, criticallyDamped(0, 10, 0.3f, 0.2f), 0.1f);
    EXPECT_GT(p.x, p.y);
    seconds(5);
    EXPECT_NEAR(cam().x, 10, 1e-3f);
    EXPECT_NEAR(cam().y, 10, 1e-3f);
    EXPECT_NEAR(follow->currentVelocity().x, 0, 1e-3f);
}

TEST_F(CameraFollowTest, FollowsGameTimeAndStandsStillWhileTheGameIsFrozen) {
    follow->player = runner;
    runner->transform().setPosition({10, 0});
    // Six frames leave the camera in mid-glide with speed to spare, so a follower that ignored the
    // time scale would drift during the freeze.
    frames(6);
    engine::Vec2 before = cam();
    scene->time().setTimeScale(0.0f);
    frames(120);
    EXPECT_EQ(cam(), before);

    // Half speed: 60 frames make 30 physics steps, as many as 30 frames at full speed.
    scene->time().setTimeScale(0.5f);
    frames(60);
    // Replays the same SmoothDamp with a full 1/60 s step, starting from rest. Matching it shows
    // that half speed means fewer steps and not shorter ones.
    auto afterSteps = [](int n) {
        float x = 0.0f, v = 0.0f;
        for (int i = 0; i < n; ++i) x = CameraFollow::SmoothDamp(x, 10.0f, v, 0.1f, 1.0f / 60.0f);
        return x;
    };
    // Six steps before the freeze and 30 at half speed make 36; the 120 frozen frames add none.
    EXPECT_NEAR(cam().x, afterSteps(36), 1e-4f);
}

TEST_F(CameraFollowTest, WithoutARunnerOrOnceItIsGoneTheCameraStaysPut) {
    camObj->transform().setPosition({3, 4});
    frames(30);
    EXPECT_EQ(cam(), (engine::Vec2{3, 4}));

    follow->player = runner;
    runner->transform().setPosition({20, 4});
    // The camera is on its way from x = 3 to 20 when the runner goes, so it still has speed that
    // must not carry it on.
    frames(6);
    scene->destroy(*runner);
    frame();
    engine::Vec2 left = cam();
    // The test does not clear player: the reference reads as empty by itself once the runner is
    // destroyed and a frame has passed.
    EXPECT_FALSE(follow->player);
    frames(60);
    EXPECT_EQ(cam(), left);
}

// expected is where the camera settles, with the same box for every case: x from -5 to 50 and y
// from -2 to 8.
struct BoundsCase {
    engine::Vec2 runnerAt;
    bool bounds;
    engine::Vec2 expected;
};
void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << "runner at " << testsupport::pointText(c.runnerAt) << (c.bounds ? ", bounds on" : ", bounds off")
        << ": camera at " << testsupport::pointText(c.expected);
}

// WithParamInterface adds GetParam to the existing fixture. TestWithParam would not do, since it
// brings in a second testing::Test base.
class CameraBoundsTest : public CameraFollowTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(CameraBoundsTest, TheCameraIsClampedAxisByAxisOnlyWhenBoundsAreOn) {
    const BoundsCase c = GetParam();
    follow->bounds = c.bounds;
    follow->minCameraPos = {-5, -2};
    follow->maxCameraPos = {50, 8};
    follow->player = runner;
    runner->transform().setPosition(c.runnerAt);
    // Four seconds is 40 smoothing times on x and about 13 on y, so both axes have settled to well
    // within the tolerance.
    seconds(4);
    EXPECT_NEAR(cam().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(cam().y, c.expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraBoundsTest,
                         ::testing::Values(BoundsCase{{10, 3}, true, {10, 3}},    // inside
                                           BoundsCase{{-20, 3}, true, {-5, 3}},   // left of min x
                                           BoundsCase{{80, -9}, true, {50, -2}},  // right and below
                                           BoundsCase{{20, 30}, true, {20, 8}},   // above max y
                                           BoundsCase{{-5, 8}, true, {-5, 8}},    // on the corner
                                           BoundsCase{{80, -9}, false, {80, -9}}),
                         [](const auto& info) {
                             const BoundsCase& c = info.param;
                             // Two cases place the runner at (80, -9), once with bounds and once
                             // without; the suffix keeps their names apart.
                             return testsupport::nameOf("RunnerAt" + testsupport::numberText(c.runnerAt.x) + "_" +
                                                        testsupport::numberText(c.runnerAt.y)) +
                                    (c.bounds ? "" : "_NoBounds");
                         });

TEST_F(CameraFollowTest, ReversedBoundsAreReportedAndHoldTheCameraAtTheLowerOne) {
    // Silences the expected message on the console. The log still records it, as the search for it
    // below relies on.
    engine::Log::setPrinting(false);
    engine::GameObject& other = scene->createObject("Other Camera", nullptr, false);
    auto& f = other.addComponent<CameraFollow>();
    f.bounds = true;
    // The limits are reversed on x alone. On y, 0 to 10 is a proper range, so the runner's height
    // of 3 must come through unchanged.
    f.minCameraPos = {5, 0};
    f.maxCameraPos = {-5, 10};
    f.smoothTimeX = f.smoothTimeY = 0.0f;
    f.lead = {0, 0};
    // The reversed limits are reported on activation: the message is looked for before any frame
    // has run.
    other.setActive(true);
    engine::Log::setPrinting(true);
    EXPECT_TRUE(engine::Log::contains("CameraFollow on 'Other Camera': minCameraPos is above maxCameraPos"));
    f.player = runner;
    runner->transform().setPosition({20, 3});
    frames(3);
    // The runner at x = 20 is beyond both limits, 5 and -5, and the camera ends at 5, so the lower
    // bound wins.
    EXPECT_NEAR(other.transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(other.transform().position().y, 3, 1e-4f);
}

TEST_F(CameraFollowTest, OffCollisionSwitchesTheFourEdgesOffInOrder) {
    follow->OffCollision();
    EXPECT_TRUE(edgesOff());
    // DestroyOut comes before Collider here although the fixture creates them the other way round,
    // so the order belongs to the follower and not to the scene. The entries are there without a
    // frame in between.
    EXPECT_EQ(gSwitches,
              (std::vector<std::string>{"off Collision", "off DestroyOut", "off Collider", "off DestroyColliderOut"}));
    // By message too, as the run controller may call it.
    follow->collision->setActive(true);
    EXPECT_EQ(camObj->sendMessage("OffCollision"), 1);
    EXPECT_FALSE(follow->collision->activeSelf());
}

TEST_F(CameraFollowTest, EdgesStayOffWhileTheCameraGlidesLeftToTheRunnerAndReturnWithinAFifthOfAUnit) {
    camObj->transform().setPosition({30, 0});
    runner->transform().setPosition({0, 0});
    follow->player = runner;
    follow->OffCollision();
    gSwitches.clear();
    float lastOffGap = 0.0f;
    int steps = 0;
    // The loop ends as soon as one edge is on, so the edgesOn check after it proves that all four
    // came back in the same frame. The limit of 600 frames keeps a failure from hanging.
    while (edgesOff() && steps < 600) {
        // Taken before the frame runs, so after the loop it holds the gap from just before the
        // step that brought the edges back.
        lastOffGap = cam().x - runner->transform().position().x;
        frame();
        ++steps;
    }
    ASSERT_TRUE(edgesOn()) << "still off after " << steps << " frames";
    // By the exact curve the gap of 30 falls below 0.2 at wt of about 7.1, which is 0.36 s or some
    // 22 frames.
    EXPECT_GT(steps, 10);         // a real glide, not the first step
    EXPECT_GE(lastOffGap, 0.2f);  // the step before was still too far right
    EXPECT_LT(cam().x - runner->transform().position().x, 0.2f);
    EXPECT_EQ(gSwitches,
              (std::vector<std::string>{"on Collision", "on DestroyOut", "on Collider", "on DestroyColliderOut"}));
}

TEST_F(CameraFollowTest, ARunnerPlacedRightOfTheCameraGetsTheEdgesBackAtTheFirstStep) {
    // The difference is negative, so below 0.2 at once.
    runner->transform().setPosition({25, 0});
    follow->player = runner;
    follow->OffCollision();
    frame();
    EXPECT_TRUE(edgesOn());
    // The first step covers about 4.5 per cent of the 25 units, a little over one unit.
    EXPECT_LT(cam().x, 20.0f);  // the camera has barely started its glide
}

TEST_F(CameraFollowTest, NothingSwitchesBackWithoutARunnerAndAnEdgeSwitchedOnByHandLeavesTheOthers) {
    follow->OffCollision();
    frames(10);
    EXPECT_TRUE(edgesOff());  // no runner: the follow step stops before the check

    // Camera and runner both stand at x = 0, a gap below 0.2, so distance is not what keeps the
    // other edges off.
    follow->player = runner;
    follow->collision->setActive(true);  // the gate is the first edge only
    frames(3);
    EXPECT_FALSE(follow->collider->activeSelf());
    EXPECT_FALSE(follow->destroyEnemyOutCamera->activeSelf());
}

TEST_F(CameraFollowTest, TheLastFollowerCreatedIsTheInstanceUntilItIsGone) {
    EXPECT_EQ(CameraFollow::instance.get(), follow);
    engine::GameObject& second = scene->createObject("Second Camera");
    auto& f2 = second.addComponent<CameraFollow>();
    EXPECT_EQ(CameraFollow::instance.get(), &f2);
    scene->destroy(second);
    frame();
    // The first follower is still alive, yet the instance does not fall back to it: it is empty
    // until another follower claims it.
    EXPECT_FALSE(CameraFollow::instance);
}

TEST_F(CameraFollowTest, TheFollowerIsAuthoredByTemplate) {
    nlohmann::json j = R"({
      "name": "Cam",
      "components": [{"type": "CameraFollow", "smoothTimeX": 0.2, "smoothTimeY": 0.4, "bounds": true,
                      "minCameraPos": [-1, -2], "maxCameraPos": [3, 4], "collision": "Edge", "collider": "Edge",
                      "destroyEnemyOutCamera": null, "destroyEnemyColliderOutCamera": "Edge", "player": null}],
      "children": [{"name": "Edge"}]
    })"_json;
    engine::Template tpl(*templates, "test/cam.json", j);
    engine::GameObject* g = tpl.instantiate(*scene, {0, 0});
    ASSERT_NE(g, nullptr);
    auto* f = g->getComponent<CameraFollow>();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->smoothTimeX, 0.2f);
    EXPECT_FLOAT_EQ(f->smoothTimeY, 0.4f);
    EXPECT_TRUE(f->bounds);
    EXPECT_EQ(f->maxCameraPos, (engine::Vec2{3, 4}));
    // The name in the template resolves to the child object. Three of the fields name the same
    // child, so OffCollision below meets it more than once.
    EXPECT_EQ(f->collision.get(), &g->transform().child(0).gameObject());
    EXPECT_FALSE(f->destroyEnemyOutCamera);
    EXPECT_EQ(f->lead, (engine::Vec2{4.0f, 1.0f}));  // not authored: the default look-ahead
    f->OffCollision();                               // a missing edge is skipped
    EXPECT_FALSE(f->collision->activeSelf());
}

struct LeadCase {
    engine::Vec2 lead;
    engine::Vec2 runnerAt;
};
void PrintTo(const LeadCase& c, std::ostream* os) {
    *os << "lead " << testsupport::pointText(c.lead) << ", runner at " << testsupport::pointText(c.runnerAt);
}

class CameraLeadTest : public CameraFollowTest, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(CameraLeadTest, AStandingRunnerIsFramedAtItsLead) {
    const LeadCase& c = GetParam();
    follow->lead = c.lead;
    runner->transform().setPosition(c.runnerAt);
    follow->player = runner;
    // The lead is added to the runner's position to give the aim: a runner at (10, 4) with a lead
    // of (3.5, 1) puts the camera at (13.5, 5). Negative leads put it left of or below the runner.
    seconds(5);
    EXPECT_NEAR(cam().x, c.runnerAt.x + c.lead.x, 1e-3f);
    EXPECT_NEAR(cam().y, c.runnerAt.y + c.lead.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Leads, CameraLeadTest,
                         ::testing::Values(LeadCase{{3.5f, 1.0f}, {10, 4}}, LeadCase{{-2, 0}, {0, 0}},
                                           LeadCase{{0, -1.5f}, {-7, 12}}),
                         [](const auto& info) {
                             return testsupport::nameOf("Lead" + testsupport::numberText(info.param.lead.x) + "_" +
                                                        testsupport::numberText(info.param.lead.y));
                         });

TEST_F(CameraFollowTest, ARunningRunnerSitsInTheLeftThirdAndSeesTwoSecondsAheadWithTheDefaultLead) {
    // The fixture zeroes the lead, so the default is read from a fresh follower that belongs to no
    // object.
    follow->lead = CameraFollow{}.lead;
    follow->player = runner;
    constexpr float kSpeed = 6.0f;       // the runners' speed, units per second
    constexpr float kHalfWidth = 8.89f;  // half of a 16:9 view 10 units high
    for (int i = 0; i < 300; ++i) {
        runner->transform().setPosition({runner->transform().position().x + kSpeed / 60.0f, 0});
        frame();
    }
    // The default lead of 4 less a lag of 6 * 0.1 = 0.6 puts the camera about 3.4 ahead, so the
    // view ends about 12.3 ahead of the runner. That is just above the 12 required and below the
    // upper limit of 13.3; a slower spring or a shorter lead soon fails here.
    float ahead = cam().x + kHalfWidth - runner->transform().position().x;
    EXPECT_GT(ahead, 2.0f * kSpeed);  // the view ends two seconds of running ahead, or more
    EXPECT_GT(cam().x, runner->transform().position().x);
    EXPECT_LT(ahead, 2.0f * kHalfWidth * 0.75f);  // and the runner is not pushed off the left quarter
}

TEST_F(CameraFollowTest, WithALeadTheEdgesReturnOnceTheCameraReachesItsAimNotTheRunner) {
    follow->lead = {3.5f, 0};
    camObj->transform().setPosition({30, 0});
    runner->transform().setPosition({0, 0});
    follow->player = runner;
    follow->OffCollision();
    int steps = 0;
    while (edgesOff() && steps < 600) {
        frame();
        ++steps;
    }
    ASSERT_TRUE(edgesOn()) << "still off after " << steps << " frames";
    float gap = cam().x - runner->transform().position().x;
    // The aim is x = 3.5, so the edges return once the camera is left of 3.7. The spring does not
    // pass its aim, hence the lower limit of 3 on the next line.
    EXPECT_LT(gap, 3.5f + 0.2f);
    EXPECT_GT(gap, 3.0f);  // it came back well before the camera reached the runner itself
}

}  // namespace
