// Taps, the ground jump, the one air jump, and how a jump feels.
#include <algorithm>

#include "data/PrefsKey.h"
#include "game/character/CharacterFixture.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/ParamText.h"

namespace charactertest {
namespace {

// Tests how taps become jumps: a tap on the ground jumps and arms one air jump, and a tap in the
// air spends it. Attempts are counted by the log lines Jump and DBJump, and heights are read from
// the runner's position. Presses arrive per frame but are consumed by physics steps, so several
// tests vary the frame length to put no step or several between them. The optional assists are set
// in the preferences before the runner spawns. The last tests hold height and reach to measured
// ranges.
class CharacterJumpTest : public CharacterFixture {
protected:
    // Taps now and steps until the runner has left the ground.
    void jumpOffTheGround() {
        tap();
        // The press takes effect during a later frame, so the helper waits for contact to break;
        // 30 frames is half a second at most.
        ASSERT_TRUE(frameUntil([&] { return !runner->grounded(); }, 30));
    }
    // Highest point of the runner's feet above y = 0 until it lands again.
    float apexAfter(const std::function<void()>& atTheTop = {}) {
        float top = pos().y, last = pos().y;
        bool didTop = false;
        frameUntil(
            [&] {
                top = std::max(top, pos().y);
                // The first sample lower than the one before marks the top. didTop keeps the
                // callback to a single run, since every later sample of the fall would match as
                // well.
                if (!didTop && pos().y < last && atTheTop) {
                    didTop = true;
                    atTheTop();
                }
                // Must be updated after the comparison above, or the fall would never be noticed.
                last = pos().y;
                // Contact alone is not enough: the runner may still count as grounded while it is
                // already rising, and that must not end the measurement.
                return runner->grounded() && body().velocity().y <= 0.0f;
            },
            600);
        // Position is the centre, 0.6 above the feet, so a centre at 2.6 means a jump of 2.0.
        return top - 0.6f;
    }
};

TEST_F(CharacterJumpTest, AGroundJumpArmsTheAirJumpAndAnAirJumpSpendsIt) {
    spawnOnGround();
    jumpOffTheGround();
    EXPECT_EQ(logLines("Jump"), 1);
    // The air jump is armed by jumping, not by leaving the ground; a later test covers a runner
    // that falls without having jumped.
    EXPECT_TRUE(runner->airJumpArmed());
    EXPECT_GT(body().velocity().y, 5.0f);
    EXPECT_EQ(played("Jump"), 1u);

    // Waiting until the rise has slowed leaves the runner clearly airborne, so the next tap can't
    // be taken as a ground jump.
    frames(15);  // near the top of the jump
    tap();
    frame();
    EXPECT_EQ(logLines("DBJump"), 1);
    EXPECT_FALSE(runner->airJumpArmed());
    EXPECT_EQ(animator().currentState(), "DoubleJump");
    EXPECT_EQ(played("Jump"), 2u);

    // A third tap in the air does nothing and is silent.
    tap();
    frame();
    // The total stays at one ground jump and one air jump; the sound count below must match it.
    EXPECT_EQ(logLines("Jump") + logLines("DBJump"), 2);
    EXPECT_EQ(played("Jump"), 2u);
}

TEST_F(CharacterJumpTest, TheAirJumpStaysArmedAfterLandingAndWalkingOffALedge) {
    ground(-20.0f, 8.0f);
    ground(8.0f, 60.0f, -6.0f);  // a drop after the ledge at x = 8
    spawn(kPip, {0.0f, 0.0f});
    frames(3);
    jumpOffTheGround();
    ASSERT_TRUE(frameUntil([&] { return runner->grounded(); }, 120));  // landed before the ledge
    // Makes sure the landing was on the upper strip, so the next loss of contact is the ledge at x
    // = 8 and not another jump.
    ASSERT_LT(pos().x, 7.5f);
    ASSERT_TRUE(frameUntil([&] { return !runner->grounded(); }, 120));  // walked off
    // Landing does not clear the armed air jump, so a runner that jumped earlier can still jump
    // once after walking off.
    EXPECT_TRUE(runner->airJumpArmed());
    tap();
    frame();
    EXPECT_EQ(logLines("DBJump"), 1);
    EXPECT_GT(body().velocity().y, 5.0f);
}

TEST_F(CharacterJumpTest, AFreshRunnerFallingWithoutHavingJumpedCannotJump) {
    // The ground lies 10 units down, so the runner is still in mid-air when the tap comes.
    ground(-20.0f, 60.0f, -10.0f);
    spawn(kPip, {0.0f, 0.0f});
    frames(5);
    ASSERT_FALSE(runner->grounded());
    tap();
    frame();
    EXPECT_EQ(logLines("Jump") + logLines("DBJump"), 0);
    EXPECT_EQ(played("Jump"), 0u);
    EXPECT_LT(body().velocity().y, 0.0f);
}

TEST_F(CharacterJumpTest, ATapInAFrameWithNoPhysicsStepStillJumpsOnce) {
    spawnOnGround();
    tap();
    frame(0.004f);  // too short to owe a physics step
    // No step has run yet, so the press is still pending; the full frame that follows must pick it
    // up.
    EXPECT_EQ(logLines("Jump"), 0);
    frame();
    EXPECT_EQ(logLines("Jump"), 1);
    frames(20);
    // Twenty more frames would expose a press consumed twice, which would log DBJump as well.
    EXPECT_EQ(logLines("Jump") + logLines("DBJump"), 1);
    EXPECT_TRUE(runner->airJumpArmed());
}

TEST_F(CharacterJumpTest, ATapInAFrameOfSeveralPhysicsStepsIsOneJumpAttempt) {
    spawnOnGround();
    tap();
    // A frame of 0.05 s holds three steps of 1/60 s. If each step treated the press as new, the
    // first would jump and another would spend the air jump.
    frame(3.0f / 60.0f);  // three steps see the same press
    frames(20);
    EXPECT_EQ(logLines("Jump"), 1);
    EXPECT_EQ(logLines("DBJump"), 0);
    EXPECT_TRUE(runner->airJumpArmed());
    EXPECT_EQ(played("Jump"), 1u);
}

TEST_F(CharacterJumpTest, TwoTapsInFramesWithoutStepsAreTwoAttempts) {
    spawnOnGround();
    tap();
    frame(0.004f);
    tap();
    frame(0.004f);
    frames(3);
    // Both presses are kept even though no step ran between them: the first becomes the ground
    // jump, the second the air jump.
    EXPECT_EQ(logLines("Jump") + logLines("DBJump"), 2);
}

TEST_F(CharacterJumpTest, APressTakenByAHudButtonDoesNotJump) {
    spawnOnGround();
    int clicks = 0;
    engine::GameObject& canvas = scene->createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& b = scene->createObject("PauseButton", &canvas.transform());
    auto& rt = b.addComponent<engine::RectTransform>();
    // A 200 by 200 button around (640, 360) reaches 100 pixels to each side, which leaves (100,
    // 100), used further down, outside it.
    rt.setSizeDelta({200, 200});  // centred on the screen, where tap() presses
    b.addComponent<engine::Image>();
    b.addComponent<engine::Button>().onClick.add([&] { ++clicks; });
    frame();

    input.pointerDown({640, 360});
    frame();
    input.pointerUp({640, 360});
    frame();
    frames(10);
    // Counting the click proves that the press really hit the button, so the missing jump is due
    // to the HUD taking it.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(logLines("Jump"), 0);
    EXPECT_TRUE(runner->grounded());

    // The same press beside the button is a jump.
    input.pointerDown({100, 100});
    // Down and up within one frame still count as a tap.
    input.pointerUp({100, 100});
    frames(3);
    EXPECT_EQ(logLines("Jump"), 1);
}

TEST_F(CharacterJumpTest, ASecondFingerTapsWhileTheFirstIsDownUnlessItLandsOnTheHud) {
    spawnOnGround();
    engine::GameObject& canvas = scene->createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& b = scene->createObject("PauseButton", &canvas.transform());
    auto& rt = b.addComponent<engine::RectTransform>();
    rt.setSizeDelta({200, 200});  // centred on the screen
    b.addComponent<engine::Image>();
    b.addComponent<engine::Button>();
    frame();

    // This finger stays down, so the second one has to be recognised by its own press and not by a
    // change from no touch to touch.
    input.touchDown(1, {100, 600});  // held through the test
    frames(2);
    EXPECT_EQ(logLines("Jump"), 1);
    input.touchDown(2, {1100, 600});
    input.touchUp(2, {1100, 600});
    frames(2);
    EXPECT_EQ(logLines("DBJump"), 1) << "the second finger did not jump";

    // A third finger on the button is the HUD's.
    input.touchDown(3, {640, 360});
    frames(2);
    input.touchUp(3, {640, 360});
    frames(40);
    EXPECT_EQ(logLines("Jump") + logLines("DBJump"), 2);
}

// Runs the same check for each key name passed to the input.
class JumpKeyTest : public CharacterJumpTest, public ::testing::WithParamInterface<const char*> {};

// Key down and key up come before the first frame, so a tap must not depend on the key still being
// held.
TEST_P(JumpKeyTest, DesktopKeysTapLikeThePointer) {
    spawnOnGround();
    input.keyDown(GetParam());
    input.keyUp(GetParam());
    frames(3);
    EXPECT_EQ(logLines("Jump"), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, JumpKeyTest, ::testing::Values("Space", "Up"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(CharacterJumpTest, ATapWhilePausedIsNotReplayedOnResume) {
    spawnOnGround();
    scene->time().setTimeScale(0.0f);
    tap();
    // Frames still run at time scale 0 and see the press, but it must be dropped there; kept, it
    // would fire on the first step after resuming.
    frames(3);
    scene->time().setTimeScale(1.0f);
    frames(5);
    EXPECT_EQ(logLines("Jump"), 0);
    EXPECT_TRUE(runner->grounded());
}

// --- Assists: off unless the player turns them on. ------------------------------

struct AssistCase {
    const char* name;
    bool on;
};
void PrintTo(const AssistCase& c, std::ostream* os) { *os << c.name; }

class JumpBufferTest : public CharacterJumpTest, public ::testing::WithParamInterface<AssistCase> {};

TEST_P(JumpBufferTest, ATapJustBeforeLandingJumpsOnLandingOnlyWithTheBuffer) {
    // The setting is in place before the runner exists, so it holds from the first frame.
    prefs.setInt(PrefsKey::Assist_Jump_Buffer, GetParam().on ? 1 : 0);
    spawnOnGround();
    tap();
    frames(20);
    tap();  // the air jump: no jump is left after it
    frames(10);
    // Both jumps must be used up; otherwise the late tap would simply be an air jump and say
    // nothing about the buffer.
    ASSERT_EQ(logLines("Jump"), 1);
    ASSERT_EQ(logLines("DBJump"), 1);
    // Falls again; tap about 0.08 s before the feet reach the ground at 0.
    const float feet = 0.6f;
    ASSERT_TRUE(frameUntil([&] {
        const float v = body().velocity().y;
        // Height left divided by falling speed estimates the time to landing: 0.48 units at 6
        // units per second is 0.08 s. The test for v < 0 comes first, so the division never sees
        // zero or a rising speed.
        return v < 0.0f && (pos().y - feet) / -v <= 0.08f;
    }));
    ASSERT_FALSE(runner->grounded());
    tap();
    frames(30);
    // With the buffer the late tap is remembered and becomes a second ground jump on landing;
    // without it the count stays at 1.
    EXPECT_EQ(logLines("Jump"), GetParam().on ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Assist, JumpBufferTest, ::testing::Values(AssistCase{"On", true}, AssistCase{"Off", false}),
                         [](const ::testing::TestParamInfo<AssistCase>& info) { return info.param.name; });

class CoyoteTimeTest : public CharacterJumpTest, public ::testing::WithParamInterface<AssistCase> {};

TEST_P(CoyoteTimeTest, ATapJustAfterRunningOffAnEdgeIsAGroundJumpOnlyWithCoyoteTime) {
    prefs.setInt(PrefsKey::Assist_Coyote_Time, GetParam().on ? 1 : 0);
    ground(-20.0f, 3.0f);
    // A floor 30 units down is too far away to be reached during the test, so no landing can
    // interfere.
    ground(-20.0f, 60.0f, -30.0f);
    spawn(kPip, {0.0f, 0.0f});
    frames(3);
    ASSERT_TRUE(frameUntil([&] { return !runner->grounded(); }, 120)) << "it never ran off the edge";
    frames(3);
    tap();  // taken five steps, 0.08 s, after the last step on the ground
    frames(2);
    // This runner has never jumped, so no air jump is armed; without coyote time the tap has
    // nothing to use and the fall continues.
    EXPECT_EQ(logLines("Jump"), GetParam().on ? 1 : 0);
    EXPECT_EQ(GetParam().on, body().velocity().y > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Assist, CoyoteTimeTest, ::testing::Values(AssistCase{"On", true}, AssistCase{"Off", false}),
                         [](const ::testing::TestParamInfo<AssistCase>& info) { return info.param.name; });

// --- Feel: the values of docs/feel.md. -------------------------------------------

struct FeelCase {
    // The template to spawn and the range its single jump's apex must fall in, in world units
    // above the ground.
    const char* path;
    float minApex, maxApex;
};
void PrintTo(const FeelCase& c, std::ostream* os) { *os << c.path << ", apex " << c.minApex << " to " << c.maxApex; }

class JumpFeelTest : public CharacterJumpTest, public ::testing::WithParamInterface<FeelCase> {};

// Height is measured twice on the same runner: once for a plain jump and once with an air jump at
// the top.
TEST_P(JumpFeelTest, AJumpIsAboutTwoUnitsHighAndADoubleJumpRoughlyDoublesIt) {
    const FeelCase& c = GetParam();
    spawnOnGround(c.path);
    jumpOffTheGround();
    float single = apexAfter();
    EXPECT_GE(single, c.minApex);
    EXPECT_LE(single, c.maxApex);

    frames(2);
    jumpOffTheGround();
    // Tapping at the top, where the rise is spent, lets the second jump add about its full height
    // to the first.
    float twice = apexAfter([&] { tap(); });  // the air jump at the top
    EXPECT_EQ(logLines("DBJump"), 1);
    // The ratio may lie between 1.8 and 2.2, so a single jump of 2.0 units allows a double jump of
    // 3.6 to 4.4.
    EXPECT_NEAR(twice / single, 2.0f, 0.2f);
}

struct GapCase {
    const char* path;
    float takeOffX;  // the runner's centre when the tap comes; the edge is at x = 0
};
void PrintTo(const GapCase& c, std::ostream* os) { *os << c.path << ", taking off at x = " << c.takeOffX; }

// Pairs both characters with an early and a late take-off.
class JumpGapTest : public CharacterJumpTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(JumpGapTest, AJumpAtRunningSpeedClearsATwoUnitGap) {
    const GapCase& c = GetParam();
    ground(-20.0f, 0.0f);
    ground(2.0f, 60.0f);
    // The tag keeps the pit's floor from counting as ground, so a runner that falls in fails the
    // grounded() check below as well as the height check.
    ground(-20.0f, 60.0f, -8.0f, "Pit");  // the pit's floor: on "Flatform" but not ground
    spawn(c.path, {-6.0f, 0.0f});
    // Starting 6 units before the edge lets the runner settle and run before the tap. From -1.5
    // its centre has 3.5 units to travel to reach the far strip at x = 2.
    ASSERT_TRUE(frameUntil([&] { return pos().x >= c.takeOffX; }, 300));
    ASSERT_TRUE(runner->grounded());
    tap();
    ASSERT_TRUE(frameUntil([&] { return pos().x > 4.0f; }, 300));
    frames(60);
    EXPECT_TRUE(runner->grounded());
    // Standing in the pit would read about -7.4, since its floor is at -8.
    EXPECT_NEAR(pos().y, 0.6f, 0.05f);  // on the far side, not in the pit
}

INSTANTIATE_TEST_SUITE_P(TakeOffs, JumpGapTest,
                         ::testing::Values(GapCase{"characters/pip.json", -1.5f}, GapCase{"characters/pip.json", -0.3f},
                                           GapCase{"characters/nova.json", -1.5f},
                                           GapCase{"characters/nova.json", -0.3f}),
                         [](const auto& info) {
                             // Path and take-off point both go into the name, because each
                             // character appears twice.
                             return testsupport::stemOf(info.param.path) + "_TakingOffAt" +
                                    testsupport::nameOf(testsupport::numberText(info.param.takeOffX));
                         });

// Each character has its own range, with Nova's set a little higher than Pip's.
INSTANTIATE_TEST_SUITE_P(Characters, JumpFeelTest,
                         ::testing::Values(FeelCase{"characters/pip.json", 1.8f, 2.4f},
                                           FeelCase{"characters/nova.json", 2.0f, 2.8f}),
                         [](const auto& info) { return testsupport::stemOf(info.param.path); });

}  // namespace
}  // namespace charactertest
