/*
 * Checks the defaults of a new world record and the star arithmetic over its stages.
 * worldWithStars builds a world with one stage per given star count. GetTotalStars is then read
 * from those stages, also after they change and when the sum would overflow. The bonus cases first
 * set the world's goal and only then ask whether it is reached.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/WorldInfo.h"

using Vestro::Game::Data::StageInfo;
using Vestro::Game::Data::WorldInfo;

namespace {

WorldInfo worldWithStars(const std::vector<int>& stars) {
    WorldInfo w;
    for (int s : stars) {
        StageInfo stage;
        stage.starFinish = s;
        w.listStage.push_back(stage);
    }
    return w;
}

TEST(WorldInfoTest, ANewRecordShowsEveryBackgroundLayerAndIsOtherwiseEmpty) {
    WorldInfo w;
    EXPECT_TRUE(w.isOnBg1);
    EXPECT_TRUE(w.isOnBg2);
    EXPECT_TRUE(w.isOnBg3);
    EXPECT_TRUE(w.isOnBg4);
    EXPECT_EQ(w.offsetBg1, engine::Vec2{});
    EXPECT_EQ(w.offsetBg4, engine::Vec2{});
    EXPECT_TRUE(w.bg1.empty());
    EXPECT_TRUE(w.title.empty());
    EXPECT_EQ(w.allStar, 0);
    EXPECT_FALSE(w.isUnlock);
    EXPECT_TRUE(w.listStage.empty());
    EXPECT_EQ(w.bonus.diamondBonus, 0);
    EXPECT_FALSE(w.bonus.isGetBonus);
}

TEST(WorldInfoTest, GetTotalStarsSumsTheLoadedStageValues) {
    const std::pair<std::vector<int>, int> cases[] = {
        {{}, 0}, {{0, 0}, 0}, {{3, 3}, 6}, {{1, 0, 2}, 3}, {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 36}};
    for (const auto& [stars, total] : cases) EXPECT_EQ(worldWithStars(stars).GetTotalStars(), total);
}

// The total is worked out from the current stages and not remembered: after a first answer of 0,
// loading 2 and 3 into the same records must give 5.
TEST(WorldInfoTest, GetTotalStarsFollowsLaterLoadsIntoTheSameRecords) {
    WorldInfo w = worldWithStars({0, 0, 0});
    EXPECT_EQ(w.GetTotalStars(), 0);
    w.listStage[1].starFinish = 2;
    w.listStage[2].starFinish = 3;
    EXPECT_EQ(w.GetTotalStars(), 5);
}

TEST(WorldInfoTest, GetTotalStarsSaturatesInsteadOfOverflowing) {
    // Two stages at INT_MAX would overflow a plain int sum; the total stops at the largest int.
    EXPECT_EQ(worldWithStars({INT_MAX, INT_MAX}).GetTotalStars(), INT_MAX);
}

struct BonusCase {
    const char* what;
    std::vector<int> stars;
    bool offered;
};

TEST(WorldInfoTest, TheBonusIsOfferedWithEveryStarOfTheWorldAndNotOneShort) {
    const BonusCase cases[] = {
        {"every star", {3, 3, 3}, true},
        {"one short", {3, 2, 3}, false},
        {"none", {0, 0, 0}, false},
        {"one stage, every star", {3}, true},
        {"one stage, one short", {2}, false},
        // A saved value above 3 still counts as it was loaded.
        {"above the maximum", {4, 3, 2}, true},
    };
    for (const auto& c : cases) {
        // Both goal fields have to be set before bonusReached is asked. Three stages give a goal
        // of 9: 3 + 2 + 3 = 8 falls short, while 4 + 3 + 2 = 9 passes because only the sum counts.
        WorldInfo w = worldWithStars(c.stars);
        // As the world map sets them on each showing.
        w.allStar = 3 * static_cast<int>(w.listStage.size());
        w.bonus.starBonus = w.allStar;
        EXPECT_EQ(w.bonusReached(), c.offered) << c.what;
    }
}

}  // namespace
