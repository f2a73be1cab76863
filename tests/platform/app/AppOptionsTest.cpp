/*
 * Checks how command-line arguments become options and how the headless calendar derives a date
 * from elapsed seconds. Parsing returns either a full set of options or nothing, with an error
 * text that names the offending flag. The bad cases cover missing values, numbers out of range,
 * trailing characters, impossible dates and flags that do not go together.
 */
#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"
#include "platform/app/HeadlessCalendar.h"

using namespace engine;

namespace {
std::optional<AppOptions> parse(std::vector<const char*> args, std::string& error) {
    // The first entry of an argument array is the program's name, so one is put in front of the
    // flags under test.
    args.insert(args.begin(), "vestro");
    return AppOptions::parse(static_cast<int>(args.size()), args.data(), error);
}
}  // namespace

TEST(AppOptions, ReadsEveryFlag) {
    std::string error;
    auto o = parse(
        {"--headless", "--frames",        "120",    "--fps",           "30",       "--seed",  "9",      "--data-dir",
         "/tmp/d",     "--content",       "c",      "--play",          "0:2:1",    "--input", "t.txt",  "--screenshot",
         "s.png",      "--screenshot-at", "1.5",    "--screenshot-at", "0.5",      "--json",  "--date", "2026-12-23",
         "--ads-fill", "never",           "--size", "2400x1080",       "--list-ui"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->fps, 30);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->play, (PlayRequest{0, 2, 1}));
    // Repeating the flag adds a time, and the times stay in the order given, not sorted.
    EXPECT_EQ(o->screenshotAt, (std::vector<double>{1.5, 0.5}));
    EXPECT_EQ(o->date, (LocalDate{2026, 12, 23}));
    EXPECT_EQ(o->width, 2400);
    EXPECT_TRUE(o->json);
    EXPECT_TRUE(o->listUi);
}

TEST(AppOptions, DatesOfEveryMonthLengthAndLeapDays) {
    // 2028 divides by 4 and 2000 by 400, so both have a 29 February; 2100 divides by 100 but not
    // by 400 and has none. 1970-01-01 is the earliest date accepted, as the day before it is among
    // the bad cases below.
    for (const char* date : {"2028-02-29", "2000-02-29", "2026-04-30", "2026-12-31", "1970-01-01"}) {
        std::string error;
        auto o = parse({"--date", date}, error);
        EXPECT_TRUE(o) << date << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(parse({"--date", "2100-02-29"}, error)) << "2100 is no leap year";
}

TEST(AppOptions, BadArgumentsNameTheFlag) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Each entry pairs the arguments with a part of the expected message. Values such as 12x and
    // 100x100junk start out valid, so the parser must use up the whole text and not stop at the
    // first character it cannot read.
    const Case cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--frames", "12x"}, "--frames needs"},
        {{"--fps", "0"}, "--fps needs"},
        {{"--play", "0:1"}, "--play needs W:S:C"},
        {{"--play", "a:b:c"}, "--play needs W:S:C"},
        {{"--play", "0:1:2:3"}, "--play needs W:S:C"},
        {{"--play", "-1:0:0"}, "--play needs W:S:C"},
        {{"--date", "2026-13-01"}, "--date needs"},
        {{"--date", "2026-02-31"}, "--date needs"},
        {{"--date", "2025-02-29"}, "--date needs"},  // not a leap year
        {{"--date", "2026-01-01junk"}, "--date needs"},
        {{"--date", "2026-1-1"}, "--date needs"},
        {{"--date", "1969-12-31"}, "--date needs"},
        {{"--size", "10x10"}, "--size needs"},
        {{"--size", "100x100junk"}, "--size needs"},
        {{"--size", "x720"}, "--size needs"},
        {{"--size", "1280 x720"}, "--size needs"},
        {{"--seconds", "1e300"}, "--seconds needs"},
        {{"--seconds", "inf"}, "--seconds needs"},
        {{"--seconds", "nan"}, "--seconds needs"},
        {{"--screenshot", "a.png", "--screenshot-at", "1e300"}, "--screenshot-at needs"},
        {{"--frames", "1", "--seconds", "1"}, "cannot both"},
        {{"--screenshot-at", "1"}, "needs --screenshot"},
        {{"--headless", "--record", "x"}, "window mode only"},
        {{"--bogus"}, "unknown argument '--bogus'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.message;
        // Only a part is searched for, so the rest of the wording can change without breaking the
        // test.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(HeadlessCalendar, MovesOnByWholeDaysOfTheRunsClock) {
    HeadlessCalendar cal({2026, 12, 31});
    EXPECT_EQ(cal.dateAfter(0), (LocalDate{2026, 12, 31}));
    // A day has 86400 seconds, so this is the last second of the start date and the next one rolls
    // over into the new year.
    EXPECT_EQ(cal.dateAfter(86399), (LocalDate{2026, 12, 31}));
    EXPECT_EQ(cal.dateAfter(86400), (LocalDate{2027, 1, 1}));
    // A day past the end of its month is pulled back to the last one, here 28 February, rather
    // than carried into March.
    EXPECT_EQ(HeadlessCalendar({2026, 2, 31}).dateAfter(0), (LocalDate{2026, 2, 28}));
}
