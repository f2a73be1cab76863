// Flight toward the finger's height while the flight skill lasts.
#include "game/character/CharacterFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace charactertest {
namespace {

// Drives the runner's flight by sending FlyActive to its game object: a positive speed starts
// flight and -1 ends it. The tests read back the body's gravity and velocity, the animator's bools
// and the position. Set-up adds an orthographic camera, because the finger's height reaches the
// runner as a screen point, and holdAt turns a world point into that screen point. Frames must
// then be stepped before movement shows, while the switch itself is checked straight after the
// message.
class CharacterFlightTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        engine::GameObject& camObj = scene->createObject("Main Camera");
        camObj.setTag("MainCamera");
        cam = &camObj.addComponent<engine::Camera>();
        cam->setOrthographicSize(5.0f);
    }
    // Holds the finger where the world point `world` shows on screen.
    void holdAt(engine::Vec2 world) { input.pointerDown(cam->worldToScreenPoint(world)); }
    // Flight begins from settled ground, so tests that need height lift the runner themselves
    // after calling this.
    void startFlying(int speed) {
        spawnOnGround();
        runner->gameObject().sendMessage("FlyActive", speed);
    }

    engine::Camera* cam = nullptr;
};

TEST_F(CharacterFlightTest, FlightTurnsGravityOffAndZeroesTheVelocity) {
    spawnOnGround();
    tap();
    frames(3);
    // The jump must really be rising here; otherwise the zero velocity checked after FlyActive
    // would prove nothing.
    ASSERT_GT(body().velocity().y, 1.0f);
    runner->gameObject().sendMessage("FlyActive", 6);
    EXPECT_TRUE(runner->isFlying);
    EXPECT_EQ(runner->verticalFlySpeed(), 6);
    EXPECT_EQ(body().gravityScale(), 0.0f);
    EXPECT_EQ(body().velocity().y, 0.0f);
    EXPECT_TRUE(animator().getBool("isFly"));
    // With the finger up it keeps its height and keeps running.
    float y = pos().y, x = pos().x;
    // Thirty frames of 1/60 s make half a second, hence MoveSpeed * 0.5 for the distance run.
    frames(30);
    EXPECT_NEAR(pos().y, y, 1e-3f);
    EXPECT_NEAR(pos().x - x, runner->info.MoveSpeed * 0.5f, 0.01f);
}

// One finger position relative to the runner and the sign of the vertical movement it should
// cause.
struct FlyCase {
    float fingerAbove;  // world units above the runner
    float direction;
};
void PrintTo(const FlyCase& c, std::ostream* os) {
    *os << "finger " << c.fingerAbove << " above: direction " << c.direction;
}

// Adds the finger cases to the flight scene, so the camera set-up above applies here too.
class FlyDirectionTest : public CharacterFlightTest, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(FlyDirectionTest, MovesTowardTheFingerAndDownWhenLevelWithIt) {
    const FlyCase& c = GetParam();
    startFlying(6);
    runner->transform().translate({0.0f, 2.0f});  // room to move down
    frame();
    float y0 = pos().y;
    // Centring the view on the runner keeps a finger 2 units above or below well inside it, since
    // the orthographic size of 5 is half the visible height.
    cam->transform().setPosition(pos());  // the finger's height is read through the camera
    holdAt({pos().x, y0 + c.fingerAbove});
    frame();
    // One step at speed 6 covers 6 / 60 = 0.1 units. A level finger expects -0.1, so there is no
    // height at which a held finger makes the runner hover.
    EXPECT_NEAR(pos().y - y0, c.direction * 6.0f * kStep, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Fingers, FlyDirectionTest,
                         ::testing::Values(FlyCase{2.0f, 1.0f}, FlyCase{-2.0f, -1.0f}, FlyCase{0.0f, -1.0f}),
                         [](const auto& info) {
                             const float above = info.param.fingerAbove;
                             return std::string(above > 0 ? "FingerAbove" : above < 0 ? "FingerBelow" : "FingerLevel");
                         });

TEST_F(CharacterFlightTest, TapsDoNotJumpInFlightNorLater) {
    startFlying(6);
    tap();
    frame();
    tap();
    // At 0.004 s the frame is shorter than the 1/60 s step, so this press is still waiting when
    // flight ends on the next line.
    frame(0.004f);  // a tap held over for the next step must be dropped too
    runner->gameObject().sendMessage("FlyActive", -1);
    frames(5);
    EXPECT_EQ(logLines("Jump") + logLines("DBJump"), 0);
}

TEST_F(CharacterFlightTest, FlightEndRestoresGravityAndFallsFromRest) {
    startFlying(6);
    float gravity = 3.0f;  // the template's
    runner->transform().translate({0.0f, 3.0f});
    frames(2);
    ASSERT_FALSE(runner->grounded());
    runner->gameObject().sendMessage("FlyActive", -1);
    EXPECT_FALSE(runner->isFlying);
    EXPECT_EQ(body().gravityScale(), gravity);
    EXPECT_EQ(body().velocity().y, 0.0f);
    EXPECT_FALSE(animator().getBool("isFly"));
    frame();
    // One step of free fall from rest at gravity scale 3 gives -9.81 * 3 / 60, about -0.49.
    // Velocity kept from before the flight would show up as a difference.
    EXPECT_NEAR(body().velocity().y, -9.81f * gravity * kStep, 0.05f);
}

TEST_F(CharacterFlightTest, TheGroundBoolIsLeftAloneInFlightAndFollowsTheNextChange) {
    startFlying(6);
    ASSERT_TRUE(animator().getBool("isGrounded"));
    // Lifting the runner breaks ground contact during flight, so grounded() and the animator's
    // bool now disagree on purpose.
    runner->transform().translate({0.0f, 3.0f});
    frames(2);
    EXPECT_FALSE(runner->grounded());
    EXPECT_TRUE(animator().getBool("isGrounded"));  // not updated while flying

    runner->gameObject().sendMessage("FlyActive", -1);
    frames(2);
    EXPECT_TRUE(animator().getBool("isGrounded"));  // no change of contact yet
    ASSERT_TRUE(frameUntil([&] { return runner->grounded(); }, 120));
    frames(2);
    tap();
    ASSERT_TRUE(frameUntil([&] { return !runner->grounded(); }, 30));
    EXPECT_FALSE(animator().getBool("isGrounded"));
}

TEST_F(CharacterFlightTest, ThePilotsSkillFliesForItsTimeAndThenFalls) {
    spawnOnGround(kPip);  // Sky Glide
    runner->skill()->Active();
    EXPECT_TRUE(runner->isFlying);
    EXPECT_EQ(runner->moveSpeed(), runner->info.MoveSpeed + runner->skill()->info->bonusStat.bonusSpeed);
    // The extra 0.1 s carries the clock past the skill's end, so the checks don't land on the very
    // frame it expires.
    seconds(static_cast<float>(runner->skill()->info->timeLife) + 0.1f);
    EXPECT_FALSE(runner->isFlying);
    EXPECT_EQ(body().gravityScale(), 3.0f);
    EXPECT_EQ(runner->moveSpeed(), runner->info.MoveSpeed);
}

}  // namespace
}  // namespace charactertest
