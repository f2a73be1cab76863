// The ground check, running, the visual tilt and slide surfaces.
#include "game/character/CharacterFixture.h"
#include "platform/core/Scene.h"

namespace charactertest {
namespace {

// Checks what the runner does with the surface under it: which boxes count as ground, how the
// Render child leans, when the footstep loop sounds and how a slide takes over movement. Tests lay
// boxes first, spawn the runner on them and step frames until contact settles, then compare
// grounded() and sliding() with the animator, the body's constraints and the recorded audio. The
// position is the runner's centre, 0.6 above its feet, so standing on a surface at y = 0 reads as
// 0.6.
class CharacterGroundTest : public CharacterFixture {};

// A tag and layer pair, and whether a box carrying both should count as ground.
struct SurfaceCase {
    const char* tag;
    const char* layer;
    bool grounded;
};
void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << "tag " << c.tag << " on layer " << c.layer; }

class GroundSurfaceTest : public CharacterFixture, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(GroundSurfaceTest, OnlyGroundAndSlideSurfacesOfTheFlatformLayerCount) {
    const SurfaceCase& c = GetParam();
    ground(-20.0f, 50.0f, 0.0f, c.tag, 0.0f, c.layer);
    spawn(kPip, {0.0f, 0.0f});
    frames(30);
    // Comes first so that an uncounted surface is known to hold the runner up physically; a false
    // grounded() then stems from the tag or layer and not from a fall.
    ASSERT_NEAR(pos().y, 0.6f, 0.05f) << "the runner should stand on the box";
    EXPECT_EQ(runner->grounded(), c.grounded);
    EXPECT_EQ(animator().getBool("isGrounded"), c.grounded);
    EXPECT_EQ(runner->flatform() != nullptr, c.grounded);
    // A tap jumps only from counted ground.
    tap();
    frames(10);
    // On an uncounted box the tap finds neither ground nor an armed air jump, as this runner has
    // never jumped, so nothing is logged.
    EXPECT_EQ(logLines("Jump"), c.grounded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, GroundSurfaceTest,
                         ::testing::Values(SurfaceCase{"Ground", "Flatform", true},
                                           SurfaceCase{"GroundSlide", "Flatform", true},
                                           SurfaceCase{"Untagged", "Flatform", false},
                                           SurfaceCase{"Ground", "Default", false}),
                         [](const auto& info) { return std::string(info.param.tag) + "_On" + info.param.layer; });

TEST_F(CharacterGroundTest, RunsRightAtItsSpeedEachPhysicsStep) {
    spawnOnGround(kPip);
    float x0 = pos().x;
    frames(60);
    // Sixty frames of 1/60 s make one second, so the distance equals MoveSpeed itself.
    EXPECT_NEAR(pos().x - x0, static_cast<float>(runner->info.MoveSpeed), 0.01f);
}

TEST_F(CharacterGroundTest, TheVisualLeansWithSlopedGroundAndStraightensOffIt) {
    // A long ramp of 12 degrees whose top edge passes under the runner's start.
    ground(-30.0f, 30.0f, 0.0f, "Ground", 12.0f);
    spawn(kPip, {0.0f, 0.6f});
    frames(20);
    ASSERT_TRUE(runner->grounded());
    auto* render = runner->gameObject().transform().find("Render");
    ASSERT_NE(render, nullptr);
    // The lean is read from the Render child, which takes the slope's angle while the parent that
    // carries the body stays upright.
    EXPECT_NEAR(render->rotation(), 12.0f, 0.01f);
    EXPECT_NEAR(runner->transform().rotation(), 0.0f, 0.01f);  // the body itself never turns

    tap();
    frameUntil([&] { return !runner->grounded(); }, 30);
    frame();
    // The extra frame before this check gives the visual time to react to the lost contact.
    EXPECT_NEAR(render->rotation(), 0.0f, 0.01f);
}

TEST_F(CharacterGroundTest, AnUncountedSurfaceStraightensTheVisual) {
    ground(-30.0f, 30.0f, 0.0f, "Untagged", 12.0f);
    spawn(kPip, {0.0f, 0.6f});
    // Starts the visual at a wrong angle, so a reading of 0 shows that it was actively reset and
    // not merely left untouched.
    runner->gameObject().transform().find("Render")->setRotation(20.0f);
    frames(20);
    EXPECT_NEAR(runner->gameObject().transform().find("Render")->rotation(), 0.0f, 0.01f);
}

TEST_F(CharacterGroundTest, FootstepLoopPlaysOnTheGroundAndPausesInTheAir) {
    spawnOnGround(kPip);
    ASSERT_EQ(audio.count(Action::PlayLoop, "feet"), 1u);
    tap();
    frameUntil([&] { return !runner->grounded(); }, 30);
    EXPECT_GE(audio.count(Action::Pause, "feet"), 1u);
    frameUntil([&] { return runner->grounded(); }, 120);
    // The count of PlayLoop stays at 1 because landing continues the paused loop; a second start
    // would layer another loop over it.
    EXPECT_EQ(audio.count(Action::PlayLoop, "feet"), 1u);  // one loop, resumed
    EXPECT_GE(audio.count(Action::Play, "feet") + audio.count(Action::Resume, "feet"), 1u);
}

TEST_F(CharacterGroundTest, FootstepLoopStopsWhileTheRunIsFrozenAndComesBackWithTheRunning) {
    spawnOnGround(kPip);
    ASSERT_EQ(audio.count(Action::PlayLoop, "feet"), 1u);
    // Earlier pauses may already be on record, so the checks compare against this count instead of
    // a fixed number.
    const std::size_t pauses = audio.count(Action::Pause, "feet");
    scene->time().setTimeScale(0.0f);  // the pause screen or the shop
    frames(3);
    EXPECT_GT(audio.count(Action::Pause, "feet"), pauses) << "no footsteps over a frozen run";
    const std::size_t resumes = audio.count(Action::Play, "feet") + audio.count(Action::Resume, "feet");
    scene->time().setTimeScale(1.0f);
    frames(3);
    EXPECT_GT(audio.count(Action::Play, "feet") + audio.count(Action::Resume, "feet"), resumes);
    EXPECT_EQ(audio.count(Action::PlayLoop, "feet"), 1u) << "the same loop, resumed";
}

TEST_F(CharacterGroundTest, OnASlideSurfacePhysicsCarriesTheRunnerAndRunningStops) {
    // Flat ground, then a slide surface sloping down to the right, then flat ground again.
    ground(-20.0f, 2.0f, 0.0f);
    // The box turns about its centre: half its 7.2 length times sin 20° is about 1.2, so its top
    // runs from roughly y = -0.2 down to -2.6. That starts just under the first strip and ends a
    // little above the last one at -3.2.
    ground(1.8f, 9.0f, -1.4f, "GroundSlide", -20.0f);
    ground(8.0f, 60.0f, -3.2f);
    spawn(kPip, {0.0f, 0.0f});
    ASSERT_TRUE(frameUntil([&] { return runner->sliding(); }, 240));
    EXPECT_EQ(played("ooh"), 1u);
    // While running, position x is frozen and the runner moves itself; a slide releases x so that
    // physics can carry the body.
    EXPECT_FALSE(body().freezePositionX());
    EXPECT_TRUE(body().freezeRotation());
    EXPECT_TRUE(animator().getBool("isSlide"));
    EXPECT_GE(body().velocity().x, runner->info.MoveSpeed * 0.9f) << "the slide starts from rest";

    // While sliding the runner's own step adds nothing: only the body's velocity moves it.
    float x0 = pos().x;
    frame();
    float moved = pos().x - x0;
    // Had the running step still been added, the distance would exceed velocity times one step by
    // about MoveSpeed / 60.
    EXPECT_NEAR(moved, body().velocity().x * kStep, 0.02f);

    ASSERT_TRUE(frameUntil([&] { return !runner->sliding(); }, 600));
    EXPECT_TRUE(body().freezePositionX());
    EXPECT_FALSE(animator().getBool("isSlide"));
    float x1 = pos().x;
    frames(30);
    // Half a second of running again, which also shows that no slide velocity is left over in x.
    EXPECT_NEAR(pos().x - x1, runner->info.MoveSpeed * 0.5f, 0.05f);  // running again
}

}  // namespace
}  // namespace charactertest
