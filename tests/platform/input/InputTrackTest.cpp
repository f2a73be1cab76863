/*
 * Checks the text format of input tracks in both directions, from text or file to an InputTrack
 * and back. Parsing gives either a track or a list of errors that name the source, usually with a
 * line, and those errors also go to the log. The tests therefore look at the result, the exact
 * messages and, in places, the log. Saving is checked by loading the file again, and toText by
 * parsing its output and comparing the fields exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/input/InputTrack.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

using Command = InputTrack::Command;
using Event = InputTrack::Event;

// Gives the tests an empty, silent log and a folder of their own, so that neither messages nor
// files of one test can decide the outcome of another.
class InputTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setPrinting(false);
        Log::clear();
    }
    void TearDown() override { Log::setPrinting(true); }
    // Binary mode keeps line endings as given on every platform. The temporary stream closes at
    // the end of its statement, so the text is on disk before the path is handed back for loading.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    testsupport::TestFolder folder_;
    // Initialised from folder_, so it must stay declared after it: members are built in
    // declaration order. folder_ also has to live as long as this path is used.
    std::filesystem::path dir_ = folder_.path();
};

TEST_F(InputTrackTest, ParsesEveryCommandWithCommentsAndHeaders) {
    auto r = InputTrack::parse(
        "# a stage run\n"
        "fps 30\n"
        "seed 18446744073709551615\n"
        "play 1:2:0   # world 1\n"
        "runHash 42\n"
        "date 2024-02-29\n"
        "adsFill 0.25\n"
        "frames 600\n"
        "\n"
        "0 tap\n"
        "4 down 100 200.5\n"
        "4 move -3 1e2\n"
        "5 up  # release\n"
        "6 key Space down\n"
        "6 key left shift up\n"
        "9 press Button Play\n"
        "9 focusLost\n",
        "t.track");
    // Stops the test here on failure, since the reference below needs a track to refer to.
    ASSERT_TRUE(r.track) << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_TRUE(r.errors.empty());
    const InputTrack& t = *r.track;
    EXPECT_EQ(t.fps, 30.0);
    // The largest unsigned 64-bit value, which a parser going through double or a signed type
    // would not return intact.
    EXPECT_EQ(t.seed, 18446744073709551615ull);
    EXPECT_EQ(t.play, "1:2:0");
    EXPECT_EQ(t.runHash, 42u);
    EXPECT_EQ(t.date, (LocalDate{2024, 2, 29}));
    EXPECT_EQ(t.adsFill, "0.25");
    EXPECT_EQ(t.frames, 600);
    EXPECT_EQ(t.source, "t.track");
    // The last member tells down from up for keys and stays true for other commands. Commands
    // without coordinates leave the position at its default. The move shows that negative numbers
    // and exponents are read, with 1e2 giving 100, and "left shift" that a key name keeps its case
    // and inner space.
    const std::vector<Event> expected = {
        {0, Command::Tap, {}, "", true},
        {4, Command::Down, {100, 200.5f}, "", true},
        {4, Command::Move, {-3, 100}, "", true},
        {5, Command::Up, {}, "", true},
        {6, Command::Key, {}, "Space", true},
        {6, Command::Key, {}, "left shift", false},
        {9, Command::Press, {}, "Button Play", true},
        {9, Command::FocusLost, {}, "", true},
    };
    EXPECT_EQ(t.events, expected);
    EXPECT_EQ(t.lastFrame(), 9);
}

TEST_F(InputTrackTest, HeadersAreOptionalWithDefaults) {
    // Covers empty text, a comment alone, and a last line without a line break.
    for (const char* text : {"", "# nothing\n", "3 tap"}) {
        auto r = InputTrack::parse(text, "t");
        ASSERT_TRUE(r.track) << text;
        EXPECT_EQ(r.track->fps, 60.0);
        EXPECT_EQ(r.track->seed, 1u);
        EXPECT_FALSE(r.track->play);
        EXPECT_FALSE(r.track->date);
        EXPECT_FALSE(r.track->adsFill);
        EXPECT_FALSE(r.track->frames);
    }
}

TEST_F(InputTrackTest, WindowsLineEndingsAndTabs) {
    // The carriage return must not stick to the last word, or "up" would not be recognised. Tabs
    // separate words just as spaces do.
    auto r = InputTrack::parse("fps 60\r\n1\tdown\t5 6\r\n2 key Escape up\r\n", "t");
    ASSERT_TRUE(r.track);
    ASSERT_EQ(r.track->events.size(), 2u);
    EXPECT_EQ(r.track->events[0].position, Vec2(5, 6));
    EXPECT_EQ(r.track->events[1].name, "Escape");
}

TEST_F(InputTrackTest, SameFrameKeepsFileOrder) {
    // The order within a frame carries meaning: sorting or grouping these four would turn two
    // presses into something else.
    auto r = InputTrack::parse("3 down 1 1\n3 up\n3 down 2 2\n3 move 4 4\n", "t");
    ASSERT_TRUE(r.track);
    std::vector<Command> order;
    for (const auto& e : r.track->events) order.push_back(e.command);
    EXPECT_EQ(order, (std::vector<Command>{Command::Down, Command::Up, Command::Down, Command::Move}));
}

TEST_F(InputTrackTest, BadLinesAreReportedWithFileAndLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The first word decides which message appears: a command name alone lacks its frame, while an
    // unknown word could have been either a frame or a header. Size matters too. 99999999999 can
    // be read as a 64-bit number and then fails the range check, but twenty nines exceed 64 bits
    // and count as no number at all. The runHash case is one above the largest allowed value, and
    // 2025-02-29 fails because 2025 is not a leap year.
    const Case cases[] = {
        {"5 jump", "unknown command 'jump'"},
        {"jump 5", "expected a frame number, fps, seed, play, runHash, date, adsFill or frames, got 'jump'"},
        {"tap", "missing frame number before 'tap'"},
        {"x5 tap", "expected a frame number, fps, seed, play, runHash, date, adsFill or frames, got 'x5'"},
        {"1.5 tap", "bad frame number '1.5'"},
        {"12abc tap", "bad frame number '12abc'"},
        {"-3 tap", "frame -3 is out of range (0..2147483647)"},
        {"99999999999 tap", "frame 99999999999 is out of range (0..2147483647)"},
        {"99999999999999999999 tap", "bad frame number '99999999999999999999'"},
        {"12", "missing command after frame 12"},
        {"2 tap now", "'tap' takes no arguments, got 'now'"},
        {"2 up 3 4", "'up' takes no arguments, got '3 4'"},
        {"2 down 10", "'down' needs x and y"},
        {"2 move", "'move' needs x and y"},
        {"2 down 1 2 3", "'down' takes only x and y, got extra '3'"},
        {"2 down abc 4", "bad number 'abc' for x"},
        {"2 move 4 nan", "bad number 'nan' for y"},
        {"2 move inf 4", "bad number 'inf' for x"},
        {"2 down 0x10 4", "bad number '0x10' for x"},
        {"2 key Space", "'key' needs a key name and down or up"},
        {"2 key Space sideways", "'key' must end with down or up, got 'sideways'"},
        {"2 key Spacebar down", "unknown key name 'Spacebar'"},
        {"2 press", "'press' needs an object name"},
        {"fps 0", "fps must be a number above 0 and at most 1000, got '0'"},
        {"fps -60", "fps must be a number above 0 and at most 1000, got '-60'"},
        {"fps 5000", "fps must be a number above 0 and at most 1000, got '5000'"},
        {"fps sixty", "fps must be a number above 0 and at most 1000, got 'sixty'"},
        {"fps", "'fps' needs exactly one value"},
        {"seed -1", "seed must be a whole number from 0 to 18446744073709551615, got '-1'"},
        {"seed 1 2", "'seed' needs exactly one value"},
        {"runHash 18446744073709551616",
         "runHash must be a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        {"runHash", "'runHash' needs exactly one value"},
        {"play 1:2", "play must be W:S:C with three whole numbers, got '1:2'"},
        {"play 1:2:x", "play must be W:S:C with three whole numbers, got '1:2:x'"},
        {"play 1:2:3:4", "play must be W:S:C with three whole numbers, got '1:2:3:4'"},
        {"play ::", "play must be W:S:C with three whole numbers, got '::'"},
        {"2 focusLost now", "'focusLost' takes no arguments, got 'now'"},
        {"date 2025-02-29", "date must be a real day YYYY-MM-DD from 1970 on, got '2025-02-29'"},
        {"date 2025-13-01", "date must be a real day YYYY-MM-DD from 1970 on, got '2025-13-01'"},
        {"date 1969-12-31", "date must be a real day YYYY-MM-DD from 1970 on, got '1969-12-31'"},
        {"date 2025-1-01", "date must be a real day YYYY-MM-DD from 1970 on, got '2025-1-01'"},
        {"date today", "date must be a real day YYYY-MM-DD from 1970 on, got 'today'"},
        {"adsFill", "'adsFill' needs exactly one value"},
        {"frames -1", "frames must be a whole number from 0 to 2147483647, got '-1'"},
        {"frames 2147483648", "frames must be a whole number from 0 to 2147483647, got '2147483648'"},
        {"frames ten", "frames must be a whole number from 0 to 2147483647, got 'ten'"},
    };
    for (const Case& c : cases) {
        Log::clear();
        auto r = InputTrack::parse(std::string("0 tap\n") + c.line + "\n", "level1.track");
        EXPECT_FALSE(r.track) << c.line;
        // Exactly one error, so a bad line must not set off follow-up messages. The assertion also
        // protects the access to errors[0].
        ASSERT_EQ(r.errors.size(), 1u) << c.line;
        const std::string expected = std::string("level1.track:2: ") + c.error;
        EXPECT_EQ(r.errors[0], expected);
        EXPECT_TRUE(Log::contains(expected, LogLevel::Error)) << c.line;
    }
}

TEST_F(InputTrackTest, FrameGoingBackwardsIsAnError) {
    auto r = InputTrack::parse("10 tap\n10 up\n# gap\n5 tap\n12 tap\n", "t");
    EXPECT_FALSE(r.track);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "t:4: frame 5 comes after frame 10 (line 2); events must be in frame order");
}

TEST_F(InputTrackTest, DuplicateHeaderIsAnError) {
    auto r = InputTrack::parse("fps 60\nseed 3\n1 tap\nfps 30\n", "t");
    EXPECT_FALSE(r.track);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "t:4: duplicate 'fps' (first on line 1)");
}

TEST_F(InputTrackTest, ReportsEveryErrorNotJustTheFirst) {
    auto r = InputTrack::parse("fps 0\n1 tap\n2 hop\n3 down 1 y\n4 up\n", "t");
    EXPECT_FALSE(r.track);
    EXPECT_EQ(r.errors, (std::vector<std::string>{
                            "t:1: fps must be a number above 0 and at most 1000, got '0'",
                            "t:3: unknown command 'hop'",
                            "t:4: bad number 'y' for y",
                        }));
}

TEST_F(InputTrackTest, GarbageNeverCrashes) {
    std::string binary;
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    // The zero bytes need the explicit length 3, because a string built from the pointer alone
    // would end at the first one and be empty.
    const std::string inputs[] = {
        binary,         std::string(100000, '9'), std::string(5000, '\n'), "#####", std::string("\0\0\0", 3),
        "0 key   down", "0 press #only a comment"};
    for (const std::string& text : inputs) {
        auto r = InputTrack::parse(text, "junk");
        // Holds for text that parses and text that does not: there is a track exactly when there
        // are no errors, never both and never neither.
        EXPECT_NE(r.track.has_value(), !r.errors.empty());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        for (const auto& e : r.errors) EXPECT_EQ(e.rfind("junk:", 0), 0u) << e;
    }
}

TEST_F(InputTrackTest, LoadsFromFileAndNamesItInErrors) {
    auto good = write("good.track", "fps 60\nseed 7\n3 tap\n");
    auto r = InputTrack::load(good);
    ASSERT_TRUE(r.track);
    EXPECT_EQ(r.track->seed, 7u);
    EXPECT_EQ(r.track->source, good.string());

    auto bad = write("bad.track", "fps 60\n\n3 tapp\n");
    r = InputTrack::load(bad);
    EXPECT_FALSE(r.track);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], bad.string() + ":3: unknown command 'tapp'");
}

TEST_F(InputTrackTest, MissingFileOrDirectoryIsAnError) {
    // A path that exists but is a directory gets the same message as one that does not exist.
    // There is no line number, as no text was read.
    for (auto p : {dir_ / "none.track", dir_}) {
        Log::clear();
        auto r = InputTrack::load(p);
        EXPECT_FALSE(r.track);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0], p.string() + ": no such input track file");
        EXPECT_TRUE(Log::contains(p.string(), LogLevel::Error));
    }
}

TEST_F(InputTrackTest, TextRoundTrips) {
    // Values are compared exactly below, so toText must write enough digits to restore each
    // number. Values such as 59.94, 0.1f and 1e-7f would be changed by a fixed, small number of
    // decimals.
    InputTrack t;
    t.fps = 59.94;
    t.seed = 123456789012345ull;
    t.play = "2:0:1";
    t.runHash = 18446744073709551615ull;
    t.date = LocalDate{1970, 1, 1};
    t.adsFill = "never";
    // Zero is a value that was set, not the absence of one. Leaving it out of the text would bring
    // the field back empty.
    t.frames = 0;
    // Listed in frame order, since parsing rejects a frame that goes backwards. The last entry
    // uses the highest frame accepted, and names with a space must come back whole.
    t.events = {
        {0, Command::Tap, {}, "", true},
        {1, Command::Down, {0.1f, 719.99f}, "", true},
        {1, Command::Move, {1e-7f, -0.3333333f}, "", true},
        {2, Command::Up, {}, "", true},
        {2, Command::Key, {}, "Left Shift", true},
        {3, Command::Key, {}, "F11", false},
        {5, Command::FocusLost, {}, "", true},
        {2147483647, Command::Press, {}, "Shop Button", true},
    };
    auto r = InputTrack::parse(t.toText(), "t");
    ASSERT_TRUE(r.track) << t.toText();
    EXPECT_EQ(r.track->fps, t.fps);
    EXPECT_EQ(r.track->seed, t.seed);
    EXPECT_EQ(r.track->play, t.play);
    EXPECT_EQ(r.track->runHash, t.runHash);
    EXPECT_EQ(r.track->date, t.date);
    EXPECT_EQ(r.track->adsFill, t.adsFill);
    EXPECT_EQ(r.track->frames, t.frames);
    EXPECT_EQ(r.track->events, t.events);
}

TEST_F(InputTrackTest, SaveReplacesAndFailsCleanly) {
    InputTrack t;
    t.events = {{4, Command::Tap, {}, "", true}};
    // Starts with other text in place, so loading succeeds only if save replaces the contents
    // rather than adding to them.
    auto p = write("out.track", "old contents\n");
    ASSERT_TRUE(t.save(p));
    auto r = InputTrack::load(p);
    ASSERT_TRUE(r.track);
    EXPECT_EQ(r.track->events, t.events);
    // No temporary file may be left beside the target once save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(p.string() + ".tmp"));

    // The parent folders do not exist and save does not create them. It returns false and logs the
    // path.
    auto unwritable = dir_ / "no" / "such" / "dir.track";
    EXPECT_FALSE(t.save(unwritable));
    EXPECT_TRUE(Log::contains(unwritable.string(), LogLevel::Error));
}

TEST_F(InputTrackTest, KeyNames) {
    for (const char* ok : {"Space", "space", "Up", "Escape", "F11", "A", "z", "Left Shift", "Return"})
        EXPECT_TRUE(InputTrack::isValidKeyName(ok)) << ok;
    // Spaces must match exactly: names are neither trimmed nor have double spaces joined, while
    // upper and lower case are both accepted above.
    for (const char* bad : {"", "Spacebar", "#", " Space", "Space ", "Left  Shift"})
        EXPECT_FALSE(InputTrack::isValidKeyName(bad)) << bad;
}

}  // namespace
}  // namespace engine
