// A frame's cover grows from the bottom up: only pixels joined to the bottom
// of the frame by covered ones count, so nothing visible is ever skipped.
#include <gtest/gtest.h>

#include "platform/render/FrameCover.h"

using namespace engine;

TEST(FrameCover, CoversColumnsFromTheBottomUp) {
    FrameCover c;
    c.reset(10, 20);
    EXPECT_EQ(c.coveredFrom(0, 10), 20);
    c.cover(2, 2, 5, 8);  // floats above the bottom: covers nothing
    EXPECT_EQ(c.coveredFrom(2, 5), 20);
    c.cover(0, 12, 6, 20);  // on the bottom
    EXPECT_EQ(c.coveredFrom(0, 6), 12);
    EXPECT_EQ(c.coveredFrom(0, 7), 20);  // column 6 has nothing
    c.cover(3, 5, 8, 12);                // meets columns 3..5 only
    EXPECT_EQ(c.coveredFrom(3, 6), 5);
    EXPECT_EQ(c.coveredFrom(6, 8), 20);
    EXPECT_EQ(c.coveredFrom(-5, 2), 12);  // clamped to the frame
    EXPECT_EQ(c.coveredFrom(30, 40), 20);
    EXPECT_FALSE(c.whole());
    c.cover(-4, 0, 40, 20);
    EXPECT_TRUE(c.whole());
    c.reset(4, 4);
    EXPECT_FALSE(c.whole());
}
