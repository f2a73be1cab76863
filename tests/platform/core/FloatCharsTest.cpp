/*
 * Holds the portable float reader and writer against the standard library's from_chars and
 * to_chars. Reading must match in error code, stopping point and value; writing must read back to
 * the same number and be no longer than the standard's text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "platform/core/FloatChars.h"

using namespace engine;

// The equivalent the browser build uses is held to std's results here, where
// the standard library has both.
namespace {
template <class T>
void expectSameRead(const std::string& text) {
    // Both results start from the same odd value, which no text in the list spells.
    T mine = T(-7), theirs = T(-7);
    auto a = portable::floatFromChars(text.data(), text.data() + text.size(), mine);
    auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    // Compares how many characters were consumed: "1e" has no exponent digits, so reading stops
    // after the 1, at offset 1.
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
    if (a.ec == std::errc()) {
        EXPECT_EQ(mine, theirs) << "'" << text << "'";
    }
}

template <class T>
std::string written(T value) {
    char buf[64];
    auto r = portable::floatToChars(buf, buf + sizeof buf, value);
    EXPECT_EQ(r.ec, std::errc());
    // The end comes from r.ptr, as to_chars-style output has no terminating zero.
    return std::string(buf, r.ptr);
}
}  // namespace

TEST(FloatChars, ReadsWhatFromCharsReadsAndStopsWhereItStops) {
    for (const char* text : {"0",       "-0",
                             "1.5",     "-12.25",
                             ".5",      "5.",
                             "1e3",     "1E-3",
                             "2.5e+10", "1e",
                             "1e+",     "3.x",
                             "12 ",     "0.1",
                             "1e400",   "-1e400",
                             "1e-400",  "",
                             "-",       ".",
                             "+1",      " 1",
                             "0x10",    "abc",
                             "7e2.5",   "123456789012345678901234567890"}) {
        // Both widths are tried because they round differently, for example for 0.1.
        expectSameRead<double>(text);
        expectSameRead<float>(text);
    }
}

TEST(FloatChars, WritesTheShortestTextThatReadsBackExactly) {
    for (double v : {0.0, 1.0, 60.0, 100.0, 0.1, 1.0 / 3.0, 123456.789, 1e-7, 1e20, -2.5,
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        std::string text = written(v);
        double back = 0;
        portable::floatFromChars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, v) << text;
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        // Only the length is bounded, so the notation may differ from the standard's.
        EXPECT_LE(text.size(), static_cast<std::size_t>(r.ptr - buf)) << text;
    }
    EXPECT_EQ(written(60.0), "60");
    EXPECT_EQ(written(0.25f), "0.25");
    // Eight digits are needed: 0.3333333 would read back as a neighbouring float.
    EXPECT_EQ(written(1.0f / 3.0f), "0.33333334");
}

TEST(FloatChars, ReportsATooSmallBuffer) {
    // Even ".125" takes four characters, one more than fits.
    char buf[3];
    EXPECT_EQ(portable::floatToChars(buf, buf + sizeof buf, 0.125).ec, std::errc::value_too_large);
}
