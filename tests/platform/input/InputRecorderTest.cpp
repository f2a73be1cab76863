/*
 * Checks that pointer, touch and key calls become a track of timed events, and that the track,
 * once played back, gives the same input. The recorder stamps each event with the frame set by the
 * latest beginFrame and converts window positions to reference pixels. The tests compare the event
 * list directly, or send it through text or a saved file first. The last test runs a live Input
 * beside the recorder and compares it frame by frame with a replay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTrackPlayer.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

using Command = InputTrack::Command;
using Event = InputTrack::Event;

// The log is shared by the whole process, so it is cleared before each test; otherwise a warning
// from an earlier one could satisfy a later check. Printing is turned off for the test and back on
// afterwards.
class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setPrinting(false);
        Log::clear();
    }
    void TearDown() override { Log::setPrinting(true); }
};

TEST_F(InputRecorderTest, RecordsPointerAndKeysInReferencePixels) {
    // The 1920-wide window is 1.5 times the reference size, so positions are divided by 1.5:
    // (60,90) becomes (40,60) and (960,540) becomes (640,360).
    InputRecorder rec(60, 9, std::string("1:1:0"), {1920, 1080});
    rec.beginFrame(0);
    rec.pointerMove({30, 30});
    rec.pointerMove({60, 90});  // merged with the move before
    rec.beginFrame(2);
    rec.pointerDown({960, 540});
    rec.pointerUp({960, 540});  // quick tap: no move needed
    rec.beginFrame(3);
    rec.keyDown("Space");
    rec.pointerDown({0, 0});
    rec.beginFrame(5);
    rec.pointerUp({15, 30});  // up elsewhere: a move first
    rec.keyUp("Space");

    // An Up event has no position of its own, so a release away from the last known point needs a
    // Move before it, here (15,30) / 1.5 = (10,20). Events within a frame keep the order of the
    // calls.
    const std::vector<Event> expected = {
        {0, Command::Move, {40, 60}, "", true}, {2, Command::Down, {640, 360}, "", true},
        {2, Command::Up, {}, "", true},         {3, Command::Key, {}, "Space", true},
        {3, Command::Down, {0, 0}, "", true},   {5, Command::Move, {10, 20}, "", true},
        {5, Command::Up, {}, "", true},         {5, Command::Key, {}, "Space", false},
    };
    EXPECT_EQ(rec.track().events, expected);
    EXPECT_EQ(rec.track().fps, 60.0);
    EXPECT_EQ(rec.track().seed, 9u);
    EXPECT_EQ(rec.track().play, "1:1:0");
}

TEST_F(InputRecorderTest, OnlyThePrimaryFingerIsRecorded) {
    // The window has the reference size, so positions are recorded unscaled.
    InputRecorder rec(60, 1, std::nullopt, ReferenceScreen::kSize);
    rec.beginFrame(1);
    rec.touchDown(5, {100, 100});
    // Finger 5 is already down, so finger 6 is ignored from its press to its release, including
    // the move between.
    rec.touchDown(6, {500, 500});
    rec.touchMove(6, {520, 500});
    rec.beginFrame(2);
    rec.touchMove(5, {110, 100});
    rec.touchUp(5, {110, 100});
    rec.touchUp(6, {520, 500});
    rec.beginFrame(3);
    // The same id that was ignored before now counts, because no finger was down when it landed.
    rec.touchDown(6, {300, 300});  // a new first finger
    const std::vector<Event> expected = {
        {1, Command::Down, {100, 100}, "", true},
        {2, Command::Move, {110, 100}, "", true},
        {2, Command::Up, {}, "", true},
        {3, Command::Down, {300, 300}, "", true},
    };
    EXPECT_EQ(rec.track().events, expected);
}

TEST_F(InputRecorderTest, KeysATrackCannotHoldAreSkippedWithAWarning) {
    InputRecorder rec(60, 1, std::nullopt, ReferenceScreen::kSize);
    // No beginFrame is needed before the first key. The two unusable names are dropped, and
    // recording goes on with the next key.
    rec.keyDown("#");
    rec.keyDown("");
    rec.keyDown("Return");
    ASSERT_EQ(rec.track().events.size(), 1u);
    EXPECT_EQ(rec.track().events[0].name, "Return");
    EXPECT_TRUE(Log::contains("key '#' cannot be written in a track", LogLevel::Warning));
}

TEST_F(InputRecorderTest, KeepsTheHeaderItStartsFromAndRecordsFocusLossAndLength) {
    InputTrack header;
    header.fps = 30;
    header.seed = 1234567890123ull;
    header.play = "0:1:0";
    header.date = LocalDate{2025, 12, 31};
    header.adsFill = "0.5";
    header.runHash = 99;  // a new recording has no hash yet
    // An event in the header must not reach the new recording, just as the old hash must not; only
    // the settings are taken over.
    header.events = {{0, Command::Tap, {}, "", true}};
    InputRecorder rec(header, ReferenceScreen::kSize);
    rec.beginFrame(7);
    rec.focusLost();
    // The length is set apart from the events: the last event is on frame 7, but the track lasts
    // 12 frames.
    rec.setFrames(12);

    // Goes through text and back, so the check covers both what the recorder keeps and what the
    // written form can carry, such as a seed too large for 32 bits.
    auto loaded = InputTrack::parse(rec.track().toText(), "t");
    ASSERT_TRUE(loaded.track) << rec.track().toText();
    const InputTrack& t = *loaded.track;
    EXPECT_EQ(t.fps, 30.0);
    EXPECT_EQ(t.seed, 1234567890123ull);
    EXPECT_EQ(t.play, "0:1:0");
    EXPECT_EQ(t.date, header.date);
    EXPECT_EQ(t.adsFill, "0.5");
    EXPECT_FALSE(t.runHash);
    EXPECT_EQ(t.frames, 12);
    EXPECT_EQ(t.events, (std::vector<Event>{{7, Command::FocusLost, {}, "", true}}));
}

TEST_F(InputRecorderTest, FramesGoingBackwardsAreRefused) {
    InputRecorder rec(60, 1, std::nullopt, ReferenceScreen::kSize);
    rec.beginFrame(10);
    rec.beginFrame(4);
    // The refused call leaves the current frame at 10, so this press is stamped 10 and the events
    // stay in frame order.
    rec.pointerDown({1, 1});
    ASSERT_EQ(rec.track().events.size(), 1u);
    EXPECT_EQ(rec.track().events[0].frame, 10);
    EXPECT_TRUE(Log::contains("frame 4 after frame 10", LogLevel::Error));
}

TEST_F(InputRecorderTest, RecordingSavedAndLoadedReplaysTheSameInput) {
    // Live session: every call goes to the game's Input and to the recorder,
    // as SdlInputSource does. The replay must read the same on every frame.
    const Vec2 window{1920, 1080};
    using Step = std::function<void(Input&, InputRecorder&)>;
    // Turns each lambda into a Step, so that the nested braces below form lists of Step. Each
    // lambda makes the same call on both the input and the recorder.
    auto both = [](auto call) -> Step { return call; };
    // The index in the outer list is the frame number. Frames 0 and 5 are empty on purpose, to
    // check that held state and position carry over when nothing happens.
    const std::vector<std::vector<Step>> frames = {
        {},
        {both([](Input& i, InputRecorder& r) {
            i.pointerMove({100, 100});
            r.pointerMove({100, 100});
        })},
        {both([](Input& i, InputRecorder& r) {
             i.pointerDown({333, 777});
             r.pointerDown({333, 777});
         }),
         both([](Input& i, InputRecorder& r) {
             // Press and release fall in the same frame, so the replay has to show both edges in
             // that frame.
             i.pointerUp({333, 777});
             r.pointerUp({333, 777});
         })},
        {both([](Input& i, InputRecorder& r) {
             i.touchDown(1, {50, 60});
             r.touchDown(1, {50, 60});
         }),
         both([](Input& i, InputRecorder& r) {
             // The recorder drops this second finger, so the replay can match only if the live
             // Input also follows finger 1 for its pointer.
             i.touchDown(2, {900, 60});
             r.touchDown(2, {900, 60});
         }),
         both([](Input& i, InputRecorder& r) {
             i.keyDown("Up");
             r.keyDown("Up");
         })},
        {both([](Input& i, InputRecorder& r) {
             i.touchMove(1, {70, 65});
             r.touchMove(1, {70, 65});
         }),
         both([](Input& i, InputRecorder& r) {
             i.touchMove(2, {950, 60});
             r.touchMove(2, {950, 60});
         })},
        {},
        {both([](Input& i, InputRecorder& r) {
             i.touchUp(1, {71, 66});
             r.touchUp(1, {71, 66});
         }),
         both([](Input& i, InputRecorder& r) {
             i.keyUp("Up");
             r.keyUp("Up");
         })},
        {both([](Input& i, InputRecorder& r) {
            // Finger 2 lifts after finger 1 has already gone; the track has no event for it, so
            // the live reading must not show a release here either.
            i.touchUp(2, {950, 60});
            r.touchUp(2, {950, 60});
        })},
    };
    // The values compared per frame: the pointer's press, hold and release, its position, and
    // whether the Up key is held.
    struct Reading {
        bool pressed, held, released, up;
        Vec2 position;
    };
    auto reading = [](const Input& in) {
        return Reading{in.pointerPressed(), in.pointerHeld(), in.pointerReleased(), in.keyHeld("Up"),
                       in.pointerPosition()};
    };

    Input live;
    InputRecorder rec(60, 42, std::string("0:1:2"), window);
    std::vector<Reading> liveReadings;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // Both sides start the frame before its calls, so that the recorder stamps them with the
        // right number and the press and release flags belong to this frame alone.
        live.beginFrame();
        rec.beginFrame(static_cast<std::int64_t>(f));
        for (const Step& s : frames[f]) s(live, rec);
        // Taken after the frame's calls, at the same point where the replay is read below.
        liveReadings.push_back(reading(live));
    }

    testsupport::TestFolder folder;
    auto file = folder / "round_trip.track";
    ASSERT_TRUE(rec.save(file));
    auto loaded = InputTrack::load(file);
    ASSERT_TRUE(loaded.track) << (loaded.errors.empty() ? "" : loaded.errors[0]);
    // The file must give back the events exactly, positions included, before the replay is judged.
    EXPECT_EQ(loaded.track->events, rec.track().events);
    EXPECT_EQ(loaded.track->fps, 60.0);
    EXPECT_EQ(loaded.track->seed, 42u);
    EXPECT_EQ(loaded.track->play, "0:1:2");

    InputTrackPlayer player(*loaded.track, window);
    Input replay;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // The replay keeps the live order: start the frame, feed its events, then read.
        replay.beginFrame();
        player.feed(static_cast<std::int64_t>(f), replay);
        Reading a = liveReadings[f], b = reading(replay);
        EXPECT_EQ(a.pressed, b.pressed) << "frame " << f;
        EXPECT_EQ(a.held, b.held) << "frame " << f;
        EXPECT_EQ(a.released, b.released) << "frame " << f;
        EXPECT_EQ(a.up, b.up) << "frame " << f;
        // A small tolerance is needed because positions went to reference pixels and back: 100 /
        // 1.5 is not exact in floating point.
        EXPECT_NEAR(a.position.x, b.position.x, 1e-3) << "frame " << f;
        EXPECT_NEAR(a.position.y, b.position.y, 1e-3) << "frame " << f;
    }
    // After frame 7, the last one, the player must report that it is done.
    EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace engine
