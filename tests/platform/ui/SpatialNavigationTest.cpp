#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/ui/SpatialNavigation.h"

namespace engine {
namespace {

TEST(SpatialNavigation, ReadingOrderIsRowsFromTheTopEachLeftToRight) {
    // A pause box: a big Resume between Replay and Map (one row), a switch row below, a close button on top.
    const std::vector<ScreenRect> rects{
        {500, 300, 200, 200},  // 0 Resume, tall
        {300, 350, 100, 100},  // 1 Replay
        {800, 350, 100, 100},  // 2 Map
        {400, 560, 150, 60},   // 3 switch
        {300, 560, 60, 60},    // 4 switch to its left
        {900, 50, 60, 60},     // 5 close, top right
    };
    EXPECT_EQ(SpatialNavigation::readingOrder(rects), (std::vector<std::size_t>{5, 1, 0, 2, 4, 3}));
    EXPECT_TRUE(SpatialNavigation::readingOrder({}).empty());
}

TEST(SpatialNavigation, ArrowsMoveToTheNearestButtonThatWayPreferringTheSameRowOrColumn) {
    //   0 1 2
    //   3   4
    //       5 (far right and low)
    const std::vector<ScreenRect> rects{
        {0, 0, 100, 50},   {200, 0, 100, 50},   {400, 0, 100, 50},
        {0, 200, 100, 50}, {400, 200, 100, 50}, {900, 400, 100, 50},
    };
    struct Case {
        std::size_t from;
        NavDirection d;
        std::optional<std::size_t> to;
    } cases[] = {
        {0, NavDirection::Right, 1},
        {1, NavDirection::Right, 2},
        {2, NavDirection::Right, 5},             // off the row, but the only one that way
        {5, NavDirection::Right, std::nullopt},  // nothing beyond: the focus stays
        {0, NavDirection::Left, std::nullopt},
        {0, NavDirection::Down, 3},
        {1, NavDirection::Down, 3},   // no column below: the nearer, then the earlier in reading order
        {3, NavDirection::Right, 4},  // same row beats the closer 1 above
        {4, NavDirection::Up, 2},
        {4, NavDirection::Right, 5},          // nothing in the row: off to the side will do
        {5, NavDirection::Left, 4},           // both off its row: the nearer
        {9, NavDirection::Up, std::nullopt},  // out of range
    };
    for (const Case& c : cases) {
        auto got = SpatialNavigation::neighbour(rects, c.from, c.d);
        EXPECT_EQ(got, c.to) << "from " << c.from << " dir " << static_cast<int>(c.d);
    }
}

}  // namespace
}  // namespace engine
