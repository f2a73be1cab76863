/*
 * Plays small parsed tracks into an Input and checks what a game would see on each frame. The
 * tests parse text, build an InputTrackPlayer, and for successive frames call beginFrame and then
 * feed with the frame number, so the player's events land in the frame just opened. The player
 * keeps its place in the track between calls, including a tap that still needs its release, and
 * finished tells when nothing is left. Screen positions depend on the window size, and named
 * objects on a locator supplied by the caller.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/InputTrackPlayer.h"

namespace engine {
namespace {

// Reports a parse failure without stopping: the ASSERT macros need a function returning void, so
// this uses EXPECT and falls back to an empty track. The caller then runs on, but the test is
// already marked as failed.
InputTrack parsed(const char* text) {
    auto r = InputTrack::parse(text, "test.track");
    EXPECT_TRUE(r.track) << (r.errors.empty() ? "" : r.errors[0]);
    return r.track ? *r.track : InputTrack{};
}

// What the game would see on one frame.
struct Seen {
    bool pressed = false, held = false, released = false;
    Vec2 position;
    bool space = false;
    bool operator==(const Seen&) const = default;
};

// Index n of the result is the state after feeding frame n. The player is taken by reference, so
// the caller can ask it for finished() afterwards.
std::vector<Seen> run(InputTrackPlayer& player, int frames) {
    Input in;
    std::vector<Seen> seen;
    for (int f = 0; f < frames; ++f) {
        in.beginFrame();
        player.feed(f, in);
        seen.push_back(
            {in.pointerPressed(), in.pointerHeld(), in.pointerReleased(), in.pointerPosition(), in.keyHeld("Space")});
    }
    return seen;
}

class InputTrackPlayerTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so messages left by an earlier test would satisfy a
    // later Log::contains.
    void SetUp() override {
        Log::setPrinting(false);
        Log::clear();
    }
    void TearDown() override { Log::setPrinting(true); }
};

TEST_F(InputTrackPlayerTest, FeedsEventsOnTheirFrames) {
    InputTrackPlayer player(parsed("2 down 100 200\n3 move 110 210\n4 key Space down\n5 up\n6 key space up\n"));
    auto seen = run(player, 8);
    // Entry n is frame n. The up carries no position, so (110, 210) stays to the end, and the key
    // is released by "space" although "Space" was pressed.
    const std::vector<Seen> expected = {
        {false, false, false, {0, 0}, false},     {false, false, false, {0, 0}, false},
        {true, true, false, {100, 200}, false},   {false, true, false, {110, 210}, false},
        {false, true, false, {110, 210}, true},   {false, false, true, {110, 210}, true},
        {false, false, false, {110, 210}, false}, {false, false, false, {110, 210}, false},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(player.finished());
}

TEST_F(InputTrackPlayerTest, TapIsDownAtTheCentreAndUpNextFrame) {
    struct Case {
        Vec2 window;
        Vec2 centre;
    };
    for (Case c : {Case{{1280, 720}, {640, 360}}, Case{{1920, 1080}, {960, 540}}, Case{{2560, 1080}, {1280, 540}}}) {
        InputTrackPlayer player(parsed("1 tap\n"), c.window);
        // Four frames cover the one before the tap, the down, the up, and one after it in which
        // both edges must be gone.
        auto seen = run(player, 4);
        EXPECT_EQ(seen[0], (Seen{false, false, false, {0, 0}, false}));
        EXPECT_EQ(seen[1], (Seen{true, true, false, c.centre, false})) << c.window.x;
        EXPECT_EQ(seen[2], (Seen{false, false, true, c.centre, false})) << c.window.x;
        EXPECT_EQ(seen[3], (Seen{false, false, false, c.centre, false}));
        EXPECT_TRUE(player.finished());
    }
}

TEST_F(InputTrackPlayerTest, NotFinishedWhileATapAwaitsItsRelease) {
    InputTrackPlayer player(parsed("0 tap\n"));
    Input in;
    in.beginFrame();
    player.feed(0, in);
    // The track has no events left, but the pointer is still down. Stopping here would leave it
    // held, so the player must not yet count as finished.
    EXPECT_FALSE(player.finished());
    in.beginFrame();
    player.feed(1, in);
    EXPECT_TRUE(player.finished());
}

TEST_F(InputTrackPlayerTest, ReferencePixelsMapToTheWindow) {
    // The scale is 1080 / 720 = 1.5, so the reference width covers 1920 of 2560 pixels and leaves
    // 320 at the left. Reference x 1280 thus lands on 1920 + 320 = 2240.
    InputTrackPlayer player(parsed("0 down 0 0\n1 move 1280 720\n"), {2560, 1080});
    auto seen = run(player, 2);
    EXPECT_EQ(seen[0].position, Vec2(320, 0));
    EXPECT_EQ(seen[1].position, Vec2(2240, 1080));
}

TEST_F(InputTrackPlayerTest, PressTapsTheNamedObjectThroughTheLocator) {
    std::vector<std::string> asked;
    std::map<std::string, Vec2> ui = {{"Button Play", {900, 80}}};
    InputTrackPlayer player(parsed("3 press Button Play\n"), ReferenceScreen::kSize,
                            [&](std::string_view name) -> std::optional<Vec2> {
                                asked.emplace_back(name);
                                auto it = ui.find(std::string(name));
                                return it == ui.end() ? std::nullopt : std::optional<Vec2>(it->second);
                            });
    auto seen = run(player, 5);
    // One entry shows that the lookup happens once, for the press, and not again for its release.
    // The name arrives whole, including the space.
    EXPECT_EQ(asked, std::vector<std::string>{"Button Play"});
    EXPECT_EQ(seen[3], (Seen{true, true, false, {900, 80}, false}));
    EXPECT_EQ(seen[4], (Seen{false, false, true, {900, 80}, false}));
    EXPECT_FALSE(Log::contains("press", LogLevel::Error));
}

TEST_F(InputTrackPlayerTest, UnknownObjectIsLoggedAndNothingIsPressed) {
    auto locator = [](std::string_view) -> std::optional<Vec2> { return std::nullopt; };
    // A locator that finds nothing and a missing locator must give the same message, and calling
    // the empty one would throw.
    for (bool withLocator : {true, false}) {
        Log::clear();
        InputTrackPlayer player(parsed("7 press Missing\n8 tap\n"), ReferenceScreen::kSize,
                                withLocator ? InputTrackPlayer::Locator(locator) : InputTrackPlayer::Locator());
        // Ten frames are needed because the tap on frame 8 is released on frame 9.
        auto seen = run(player, 10);
        EXPECT_FALSE(seen[7].pressed);
        EXPECT_TRUE(seen[8].pressed);  // the track carries on
        EXPECT_TRUE(
            Log::contains("input track test.track: frame 7: press: no UI object named 'Missing'", LogLevel::Error));
        EXPECT_TRUE(player.finished());
    }
}

TEST_F(InputTrackPlayerTest, SkippedFramesAreFedLateNotLost) {
    InputTrackPlayer player(parsed("2 down 10 10\n3 up\n4 key Space down\n"));
    Input in;
    in.beginFrame();
    player.feed(0, in);
    in.beginFrame();
    // The jump from 0 to 5 makes the events of frames 2, 3 and 4 due at once. They share one Input
    // frame, so the press and the release are both visible in it.
    player.feed(5, in);
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_TRUE(in.pointerReleased());
    EXPECT_TRUE(in.keyPressed("Space"));
    EXPECT_TRUE(player.finished());
}

TEST_F(InputTrackPlayerTest, FeedingTheSameFrameTwiceDoesNotReleaseATap) {
    InputTrackPlayer player(parsed("0 tap\n"));
    Input in;
    in.beginFrame();
    player.feed(0, in);
    // The pending release depends on the frame number moving on, not on the number of calls.
    player.feed(0, in);
    EXPECT_TRUE(in.pointerHeld());
    in.beginFrame();
    player.feed(1, in);
    EXPECT_TRUE(in.pointerReleased());
}

TEST_F(InputTrackPlayerTest, ReleaseOfATapComesBeforeTheNextFramesEvents) {
    InputTrackPlayer player(parsed("0 tap\n1 down 5 5\n"));
    Input in;
    in.beginFrame();
    player.feed(0, in);
    in.beginFrame();
    // The order decides the result. If the down came first it would be ignored, as the pointer is
    // still held, and the late up would leave nothing held.
    player.feed(1, in);
    EXPECT_TRUE(in.pointerReleased());
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), Vec2(5, 5));
}

TEST_F(InputTrackPlayerTest, FocusLossReachesTheHandlerOnItsFrameInTrackOrder) {
    InputTrackPlayer player(parsed("1 down 5 5\n3 focusLost\n3 up\n"));
    Input in;
    std::vector<std::pair<std::int64_t, bool>> calls;  // frame, pointer held then
    std::int64_t frame = 0;
    // Both variables are captured by reference, so the recorded pair shows the state at the moment
    // of the call. Held is true because the up on the same frame comes later in the track.
    player.setFocusLostHandler([&] { calls.push_back({frame, in.pointerHeld()}); });
    for (; frame < 5; ++frame) {
        in.beginFrame();
        player.feed(frame, in);
    }
    EXPECT_EQ(calls, (std::vector<std::pair<std::int64_t, bool>>{{3, true}}));
    EXPECT_FALSE(in.pointerHeld());
}

}  // namespace
}  // namespace engine
