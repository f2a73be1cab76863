/*
 * Checks the bounds, spread and repeatability of the random ranges, using fixed seeds so that a
 * run gives the same draws again.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Random.h"

using engine::Random;

TEST(Random, IntegerRangeExcludesTheUpperBoundAndCoversTheRest) {
    Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i) ++seen[r.range(0, 4)];
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 3);
    // Four values share 10000 draws, so 2500 each; the margin of 250 is over five standard
    // deviations (about 43).
    for (auto& [v, n] : seen) EXPECT_NEAR(n, 2500, 250) << v;
}

TEST(Random, EdgeBounds) {
    Random r(3);
    struct Case {
        int lo, hi, min, max;
    };
    // Bounds given as 10, 5 act as 5, 10 and yield 5 to 9, while equal bounds yield that value.
    // The last case spans more than an int can count.
    for (Case c : {Case{5, 5, 5, 5}, Case{10, 5, 5, 9}, Case{-3, -1, -3, -2}, Case{0, 1, 0, 0},
                   Case{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX - 1}}) {
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.min) << c.lo << ".." << c.hi;
            ASSERT_LE(v, c.max) << c.lo << ".." << c.hi;
        }
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random r(11);
    for (int i = 0; i < 10000; ++i) {
        float v = r.range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
    float v = r.range(3.0f, -2.0f);
    EXPECT_GE(v, -2.0f);
    EXPECT_LE(v, 3.0f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Single draws may coincide, so one difference in a hundred is enough.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}
