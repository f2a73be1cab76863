/*
 * Checks how a run of pointer, touch and key events becomes the state a game reads during one
 * frame. The tests own an Input, call beginFrame to open a frame, feed events, then read the state
 * back; a further beginFrame drops presses, releases and deltas but keeps what is still held and
 * where it is. Touches sit on top of the pointer: the first finger down also drives it, so several
 * touch tests read both. Order matters throughout, because an event fed before beginFrame belongs
 * to the earlier frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/input/Input.h"

namespace engine {
namespace {

// Bundles the three flags so that one comparison checks them together. The defaulted operator==
// compares member by member, so a test cannot pass while one flag is wrong.
struct PointerReading {
    bool pressed, held, released;
    bool operator==(const PointerReading&) const = default;
};
// The braces fill the members by position, so the order here must stay pressed, held, released.
// Swapping two would still compile, since all are bool.
PointerReading read(const Input& in) { return {in.pointerPressed(), in.pointerHeld(), in.pointerReleased()}; }

TEST(Input, QuickTapWithinOneFrameIsPressedAndReleased) {
    Input in;
    in.beginFrame();
    in.pointerDown({10, 20});
    in.pointerUp({12, 21});
    // Held is already false because the up has arrived, yet the press is still reported. A game
    // that polled only the held state would miss this tap.
    EXPECT_EQ(read(in), (PointerReading{true, false, true}));
    EXPECT_TRUE(in.tapForGame());
    // The press position stays where the down landed, while the current position follows the up to
    // (12, 21).
    EXPECT_EQ(in.pointerPressPosition(), Vec2(10, 20));
    EXPECT_EQ(in.pointerPosition(), Vec2(12, 21));

    in.beginFrame();
    EXPECT_EQ(read(in), (PointerReading{false, false, false}));
    EXPECT_FALSE(in.tapForGame());
}

TEST(Input, HeldAcrossFramesPressedOnlyOnFirstAndReleasedOnLast) {
    Input in;
    in.beginFrame();
    in.pointerDown({5, 5});
    EXPECT_EQ(read(in), (PointerReading{true, true, false}));
    // The first pass moves to (5, 5), where the pointer already is, so the hold must also survive
    // a move that goes nowhere.
    for (int i = 0; i < 3; ++i) {
        in.beginFrame();
        in.pointerMove({5.0f + i, 5});
        EXPECT_EQ(read(in), (PointerReading{false, true, false})) << "frame " << i;
    }
    in.beginFrame();
    in.pointerUp({9, 9});
    EXPECT_EQ(read(in), (PointerReading{false, false, true}));
    in.beginFrame();
    EXPECT_EQ(read(in), (PointerReading{false, false, false}));
    EXPECT_EQ(in.pointerPosition(), Vec2(9, 9));  // positions persist
}

TEST(Input, DownWhileHeldIsNotASecondPress) {
    Input in;
    in.beginFrame();
    in.pointerDown({1, 1});
    // The new frame clears the first press. Without it, pressed would still be true from the first
    // down and the test could not tell whether the second one counted.
    in.beginFrame();
    in.pointerDown({2, 2});
    EXPECT_EQ(read(in), (PointerReading{false, true, false}));
    EXPECT_EQ(in.pointerPosition(), Vec2(2, 2));
}

TEST(Input, TwoTapsInOneFrameKeepTheFirstPressPosition) {
    Input in;
    in.beginFrame();
    in.pointerDown({1, 1});
    in.pointerUp({1, 1});
    in.pointerDown({7, 7});
    // Pressed and released come from the first tap, and held comes from the second down, which has
    // no up yet.
    EXPECT_EQ(read(in), (PointerReading{true, true, true}));
    EXPECT_EQ(in.pointerPressPosition(), Vec2(1, 1));
}

TEST(Input, UpWithoutDownIsNotARelease) {
    Input in;
    in.beginFrame();
    in.pointerUp({3, 4});
    // Only the release is refused. The position carried by the stray up is still taken over, as
    // the next check shows.
    EXPECT_FALSE(in.pointerReleased());
    EXPECT_EQ(in.pointerPosition(), Vec2(3, 4));
}

TEST(Input, BeginFrameClearsEveryPerFrameReading) {
    Input in;
    in.beginFrame();
    in.pointerDown({1, 1});
    in.pointerUp({1, 1});
    in.markPressTakenByUi();
    in.keyDown("Space");
    in.keyUp("Space");
    // Left down on purpose: after the next beginFrame its press must be gone while its hold
    // remains, unlike Space, which is already up.
    in.keyDown("Up");
    in.touchDown(4, {10, 10});
    // Moves the finger by (5, 0), so the next frame has a non-zero delta to clear and a position,
    // (15, 10), to keep.
    in.touchMove(4, {15, 10});

    in.beginFrame();
    EXPECT_FALSE(in.pointerPressed());
    EXPECT_FALSE(in.pointerReleased());
    EXPECT_FALSE(in.pressTakenByUi());
    EXPECT_FALSE(in.keyPressed("Space"));
    EXPECT_FALSE(in.keyReleased("Space"));
    EXPECT_FALSE(in.keyPressed("Up"));
    EXPECT_TRUE(in.keyHeld("Up"));
    // An assertion rather than an expectation, because touch() throws for an index that is not
    // listed.
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(0).deltaPosition, Vec2());
    EXPECT_EQ(in.touch(0).position, Vec2(15, 10));
}

TEST(Input, PressTakenByUiIsNotATapForTheGame) {
    Input in;
    in.beginFrame();
    in.pointerDown({100, 100});
    in.markPressTakenByUi();
    // Taking a press hides it from tapForGame only. The raw press stays visible, so code that
    // needs the device state can still read it.
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_TRUE(in.pressTakenByUi());
    EXPECT_FALSE(in.tapForGame());

    in.beginFrame();
    // The pointer is still held from the previous frame, so it has to go up before a down counts
    // as a new press. The mark from the last frame must not carry over to it.
    in.pointerUp({100, 100});
    in.pointerDown({50, 50});
    EXPECT_FALSE(in.pressTakenByUi());
    EXPECT_TRUE(in.tapForGame());
}

TEST(Input, KeysByNameIgnoringCase) {
    // Pairs the spelling passed to keyDown with a differently cased one used in the queries.
    struct Case {
        const char* fed;
        const char* asked;
    };
    for (Case c : {Case{"Space", "space"}, Case{"A", "a"}, Case{"F11", "f11"}, Case{"Escape", "ESCAPE"},
                   Case{"Left Shift", "left shift"}}) {
        Input in;
        in.beginFrame();
        in.keyDown(c.fed);
        EXPECT_TRUE(in.keyPressed(c.asked)) << c.fed;
        EXPECT_TRUE(in.keyHeld(c.asked)) << c.fed;
        // Guards against a lookup that answers true for whatever name it is given.
        EXPECT_FALSE(in.keyPressed("Return")) << c.fed;
    }
}

TEST(Input, KeyLifecycleAcrossFrames) {
    Input in;
    in.beginFrame();
    in.keyDown("Up");
    EXPECT_TRUE(in.keyPressed("Up"));
    in.beginFrame();
    in.keyDown("Up");  // a repeat of a held key
    EXPECT_FALSE(in.keyPressed("Up"));
    EXPECT_TRUE(in.keyHeld("Up"));
    in.beginFrame();
    in.keyUp("Up");
    EXPECT_TRUE(in.keyReleased("Up"));
    EXPECT_FALSE(in.keyHeld("Up"));
    in.beginFrame();
    EXPECT_FALSE(in.keyReleased("Up"));
    in.keyUp("Up");  // not held: nothing
    EXPECT_FALSE(in.keyReleased("Up"));
}

TEST(Input, QuickKeyTapWithinOneFrame) {
    Input in;
    in.beginFrame();
    in.keyDown("Space");
    in.keyUp("Space");
    EXPECT_TRUE(in.keyPressed("Space"));
    EXPECT_TRUE(in.keyReleased("Space"));
    EXPECT_FALSE(in.keyHeld("Space"));
}

TEST(Input, AKeyPressTheUiTookIsNotAPressForTheGameThatFrame) {
    Input in;
    in.beginFrame();
    in.keyDown("Space");
    // The name is given in lower case although the key was fed as "Space", so taking a press
    // ignores case like the queries do.
    in.takeKeyPress("space");
    EXPECT_FALSE(in.keyPressed("Space"));
    EXPECT_TRUE(in.keyHeld("Space")) << "only the press is taken";
    // Must leave no mark behind: the press of the same key that follows in this frame still
    // belongs to the game.
    in.takeKeyPress("Up");  // not pressed: nothing to take
    in.keyDown("Up");
    EXPECT_TRUE(in.keyPressed("Up"));

    in.beginFrame();
    // Space is still held here, so a down alone would count as a repeat and give no press. The up
    // makes the next down a fresh one.
    in.keyUp("Space");
    in.keyDown("Space");
    EXPECT_TRUE(in.keyPressed("Space")) << "a new frame's press is the game's again";
}

TEST(Input, EveryFingerDownNotTakenByTheUiIsATap) {
    Input in;
    in.beginFrame();
    in.touchDown(1, {10, 10});  // drives the pointer
    EXPECT_EQ(in.tapsForGame(), 1);
    in.beginFrame();
    EXPECT_EQ(in.tapsForGame(), 0) << "a held finger taps once";
    in.touchDown(2, {20, 20});
    in.touchDown(3, {30, 30});
    in.touchUp(3, {30, 30});  // down and up within the frame still tapped
    // Fingers 2 and 3 count, the latter although it has already lifted. Finger 1 went down a frame
    // earlier and no longer does.
    EXPECT_EQ(in.tapsForGame(), 2);
    // Removes finger 2 from the count, leaving finger 3, so the result drops from 2 to 1.
    in.markTouchTakenByUi(2);
    in.markTouchTakenByUi(1);  // not a new finger: changes nothing
    EXPECT_EQ(in.tapsForGame(), 1);
    EXPECT_FALSE(in.pointerPressed()) << "only the first finger drives the pointer";
    in.beginFrame();
    EXPECT_EQ(in.tapsForGame(), 0);
    EXPECT_FALSE(in.tapForGame());
}

TEST(Input, TwoFingersMovingApartAsAPinch) {
    Input in;
    in.beginFrame();
    in.touchDown(7, {600, 360});
    in.touchDown(9, {680, 360});
    ASSERT_EQ(in.touchCount(), 2u);
    EXPECT_EQ(in.touch(0).id, 7);
    EXPECT_EQ(in.touch(1).id, 9);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);

    in.beginFrame();
    // Finger 9 goes from 680 through 690 to 700, so its delta for the frame is 20, not the 10 of
    // the last step. Deltas run from the position at the start of the frame, and the list order
    // stays that of the downs, whichever finger moves first.
    in.touchMove(9, {690, 360});  // reported in either order, several moves a frame
    in.touchMove(7, {595, 360});
    in.touchMove(9, {700, 362});
    in.touchMove(7, {590, 358});
    ASSERT_EQ(in.touchCount(), 2u);
    const Touch& a = in.touch(0);
    const Touch& b = in.touch(1);
    EXPECT_EQ(a.id, 7);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_EQ(a.position, Vec2(590, 358));
    EXPECT_EQ(a.deltaPosition, Vec2(-10, -2));
    EXPECT_EQ(b.id, 9);
    EXPECT_EQ(b.deltaPosition, Vec2(20, 2));
    // What a pinch zoom reads: the previous distance from position - delta.
    float previous = Vec2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    float current = Vec2::distance(a.position, b.position);
    // The fingers started at x 600 and 680 on the same height, which gives 80. They end at (590,
    // 358) and (700, 362), about 110 apart.
    EXPECT_FLOAT_EQ(previous, 80.0f);
    EXPECT_GT(current, previous);

    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(1).deltaPosition, Vec2());
}

TEST(Input, EndedTouchListedForItsFrameOnly) {
    Input in;
    in.beginFrame();
    in.touchDown(1, {10, 10});
    in.touchDown(2, {20, 20});
    in.beginFrame();
    in.touchUp(1, {12, 10});
    // The lifted finger keeps its place at index 0 for this frame, so finger 2 does not shift down
    // until the next beginFrame.
    ASSERT_EQ(in.touchCount(), 2u);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    // The up itself can move the finger: from (10, 10) to (12, 10) gives a delta of (2, 0) even
    // without a touchMove.
    EXPECT_EQ(in.touch(0).deltaPosition, Vec2(2, 0));
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Stationary);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touch(0).id, 2);
    // One finger is left, so index 1 equals the count and is the first one out of range.
    EXPECT_THROW(in.touch(1), std::out_of_range);
}

TEST(Input, FingerDownAndUpWithinOneFrame) {
    Input in;
    in.beginFrame();
    in.touchDown(3, {40, 50});
    in.touchUp(3, {40, 50});
    ASSERT_EQ(in.touchCount(), 1u);
    // Ended replaces Began when both fall in one frame. The phase alone therefore hides the start
    // of this touch, but the pointer still reports the press.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(read(in), (PointerReading{true, false, true}));
}

TEST(Input, FingerIdReusedInTheFrameItEnded) {
    Input in;
    in.beginFrame();
    in.touchDown(3, {40, 50});
    in.beginFrame();
    in.touchUp(3, {40, 50});
    in.touchDown(3, {90, 90});
    // The new touch takes over the entry of the ended one instead of adding a second with the same
    // id, so the Ended phase is no longer visible.
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, Vec2(90, 90));
}

TEST(Input, FirstFingerDrivesThePrimaryPointer) {
    Input in;
    in.beginFrame();
    in.touchDown(1, {10, 10});
    EXPECT_EQ(read(in), (PointerReading{true, true, false}));
    in.beginFrame();
    in.touchDown(2, {300, 300});  // a second finger is no press
    in.touchMove(2, {310, 300});
    EXPECT_EQ(read(in), (PointerReading{false, true, false}));
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 10));
    in.touchMove(1, {11, 12});
    EXPECT_EQ(in.pointerPosition(), Vec2(11, 12));

    in.beginFrame();
    in.touchUp(1, {11, 12});
    EXPECT_EQ(read(in), (PointerReading{false, false, true}));
    // Finger 2 is still down here. The pointer stays released at the last place of finger 1 until
    // no finger is down and a new one arrives.
    in.beginFrame();
    in.touchMove(2, {320, 300});  // the remaining finger does not take over
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), Vec2(11, 12));
    in.touchUp(2, {320, 300});
    EXPECT_FALSE(in.pointerReleased());

    in.beginFrame();
    in.touchDown(5, {70, 80});  // with no finger down, a new one is primary
    EXPECT_EQ(read(in), (PointerReading{true, true, false}));
    EXPECT_EQ(in.pointerPosition(), Vec2(70, 80));
}

TEST(Input, UnknownFingersAreIgnored) {
    Input in;
    in.beginFrame();
    in.touchMove(42, {1, 1});
    in.touchUp(42, {1, 1});
    EXPECT_EQ(in.touchCount(), 0u);
    EXPECT_FALSE(in.pointerReleased());
}

TEST(Input, DownForAFingerAlreadyDownIsAMove) {
    Input in;
    in.beginFrame();
    in.touchDown(1, {10, 10});
    in.beginFrame();
    in.touchDown(1, {14, 10});
    ASSERT_EQ(in.touchCount(), 1u);
    // The finger was at (10, 10), so the repeated down is read as a move of (4, 0). It is neither
    // a second entry nor a new press.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).deltaPosition, Vec2(4, 0));
    EXPECT_FALSE(in.pointerPressed());
}

}  // namespace
}  // namespace engine
