// The track search against a model stage: obstacles that need a tap (or a
// tap and an air jump) in a window of frames before them, some with a coin
// for a narrower window, some that only a well-timed earlier jump leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TrackSearch.h"

namespace {

using trackfinder::Frame;
using trackfinder::Probe;

struct Obstacle {
    Frame at;                // a runner that has not cleared it fails here
    Frame earliest, latest;  // the jump (first tap since the last obstacle) must be in [earliest, latest]
    std::optional<Frame> airMin = std::nullopt,
                         airMax = std::nullopt;  // an air jump this many frames after the jump is needed too
    std::optional<Frame> coinFrom = std::nullopt, coinTo = std::nullopt;  // a jump in here also takes a coin
    std::optional<Frame> previousJumpBy = std::nullopt;  // the previous obstacle's jump must be no later than this
};

// A coin off the needed line: a tap in [from, to] takes it, passed at `at`.
struct LooseCoin {
    Frame at, from, to;
};

// The jump that counts for an obstacle is the last tap before it (the last
// two with an air jump): earlier taps of its stretch have landed by then.
struct ModelStage {
    std::vector<Obstacle> obstacles;
    Frame goal;
    std::vector<LooseCoin> loose = {};

    Probe operator()(const std::vector<Frame>& taps, Frame horizon) const {
        Probe p = walk(taps, horizon);
        for (const LooseCoin& c : loose) {
            if (c.at > p.frame) continue;
            bool taken = std::any_of(taps.begin(), taps.end(), [&c](Frame t) { return t >= c.from && t <= c.to; });
            if (taken)
                ++p.coins;
            else
                p.missedCoins.push_back(c.at);
        }
        std::sort(p.missedCoins.begin(), p.missedCoins.end());
        return p;
    }

    Probe walk(const std::vector<Frame>& taps, Frame horizon) const {
        int coins = 0;
        std::vector<Frame> missed;
        Frame since = -1;
        std::optional<Frame> previousJump;
        for (const Obstacle& o : obstacles) {
            if (o.at > horizon) return {Probe::End::Horizon, horizon, coins, missed};
            std::vector<Frame> mine;
            for (Frame t : taps)
                if (t > since && t < o.at) mine.push_back(t);
            std::size_t jumpAt = o.airMin && mine.size() >= 2 ? mine.size() - 2 : (mine.empty() ? 0 : mine.size() - 1);
            bool ok = !mine.empty() && mine[jumpAt] >= o.earliest && mine[jumpAt] <= o.latest;
            if (ok && o.airMin) {
                Frame d = mine.size() >= 2 ? mine[jumpAt + 1] - mine[jumpAt] : -1;
                ok = d >= *o.airMin && d <= *o.airMax;
            }
            if (ok && o.previousJumpBy) ok = previousJump && *previousJump <= *o.previousJumpBy;
            if (!ok) return {Probe::End::Failed, o.at, coins, missed};
            if (o.coinFrom) {
                if (mine[jumpAt] >= *o.coinFrom && mine[jumpAt] <= *o.coinTo)
                    ++coins;
                else
                    missed.push_back(o.at);
            }
            previousJump = mine[jumpAt];
            since = o.at;
        }
        if (goal > horizon) return {Probe::End::Horizon, horizon, coins, missed};
        return {Probe::End::Finished, goal, coins, missed};
    }
};

trackfinder::SearchResult search(const ModelStage& stage, trackfinder::SearchSettings s = {}) {
    return trackfinder::findTrack([&stage](const std::vector<Frame>& t, Frame h) { return stage(t, h); }, s);
}

void expectReplaysToTheGoal(const ModelStage& stage, const trackfinder::SearchResult& r) {
    ASSERT_TRUE(r.found);
    Probe p = stage(r.taps, 100000);
    EXPECT_EQ(p.end, Probe::End::Finished);
    EXPECT_EQ(p.coins, r.coins);
    EXPECT_EQ(r.frame, stage.goal);
    for (std::size_t i = 1; i < r.taps.size(); ++i) EXPECT_GT(r.taps[i], r.taps[i - 1]) << "taps out of order";
}

TEST(TrackSearchTest, FindsOneTapPerPitAndAnAirJumpWhereOneTapCannotClear) {
    ModelStage stage{{{200, 150, 190},
                      {400, 350, 385, Frame{18}, Frame{24}},  // a wide gap: jump and air jump
                      {600, 560, 590}},
                     800};
    auto r = search(stage);
    expectReplaysToTheGoal(stage, r);
    EXPECT_EQ(r.taps.size(), 4u);
    EXPECT_GT(r.simulations, 1);
}

TEST(TrackSearchTest, OfTheJumpsThatClearAPitItTakesTheOneThroughTheCoins) {
    ModelStage stage{{{300, 230, 299, {}, {}, Frame{240}, Frame{246}}, {600, 530, 599, {}, {}, Frame{531}, Frame{535}}},
                     900};
    auto r = search(stage);
    expectReplaysToTheGoal(stage, r);
    EXPECT_EQ(r.coins, 2);
}

TEST(TrackSearchTest, BacksUpWhenTheLatestJumpThatClearsAPitLeadsNowhere) {
    // Any jump in 150..199 clears the first pit; only one by 160 reaches the second.
    ModelStage stage{{{200, 150, 199}, {420, 360, 400, {}, {}, {}, {}, Frame{160}}}, 600};
    auto r = search(stage);
    expectReplaysToTheGoal(stage, r);
    ASSERT_FALSE(r.taps.empty());
    EXPECT_LE(r.taps.front(), 160);
}

TEST(TrackSearchTest, TheCoinPassAddsTapsForCoinsOffTheNeededLineAndKeepsTheTrackFinishing) {
    // Coins above the ground between the pits: no failure asks for their taps.
    ModelStage stage{{{200, 150, 190}, {600, 540, 590}}, 800, {{320, 280, 300}, {420, 395, 400}, {700, 660, 690}}};
    trackfinder::SearchSettings without;
    without.coinPass = false;
    auto plain = search(stage, without);
    expectReplaysToTheGoal(stage, plain);
    EXPECT_EQ(plain.coins, 0);

    auto r = search(stage);
    expectReplaysToTheGoal(stage, r);
    EXPECT_EQ(r.coins, 3);
    EXPECT_EQ(r.taps.size(), 5u);
    EXPECT_GT(r.simulations, plain.simulations);
}

TEST(TrackSearchTest, ACoinNoTapReachesCostsTheCoinPassNothingButReplays) {
    ModelStage stage{{{200, 150, 190}}, 400, {{300, 100, 110}}};  // its tap would have to come 190 frames early
    auto r = search(stage);
    expectReplaysToTheGoal(stage, r);
    EXPECT_EQ(r.coins, 0);
    EXPECT_EQ(r.taps.size(), 1u);
}

struct BrokenCase {
    const char* what;
    ModelStage stage;
    long long maxSimulations;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class TrackSearchBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(TrackSearchBrokenTest, AStageNoTrackFinishesIsReportedWithItsFurthestTry) {
    const BrokenCase& c = GetParam();
    trackfinder::SearchSettings s;
    s.maxSimulations = c.maxSimulations;
    std::vector<Frame> told;
    s.onFurthest = [&told](Frame at, std::size_t, long long) { told.push_back(at); };
    auto r = search(c.stage, s);
    EXPECT_EQ(told, (std::vector<Frame>{200, 500})) << c.what;  // each new furthest failure, once
    EXPECT_FALSE(r.found) << c.what;
    EXPECT_LE(r.simulations, c.maxSimulations + 1) << c.what;  // the budget holds (the first replay included)
    EXPECT_EQ(r.frame, 500) << c.what;                         // where the furthest try failed
    Probe p = c.stage(r.taps, 100000);
    EXPECT_EQ(p.end, Probe::End::Failed) << c.what;
    EXPECT_EQ(p.frame, 500) << c.what;  // the reported taps do get that far
}

INSTANTIATE_TEST_SUITE_P(
    Stages, TrackSearchBrokenTest,
    ::testing::Values(
        // The second pit wants its jump further back than the search ever looks.
        BrokenCase{"OutOfReach", ModelStage{{{200, 150, 190}, {500, 300, 310}}, 700}, 20000},
        // The second pit wants an air jump 50 frames after the jump, longer than any tried.
        BrokenCase{"AirJumpTooLate", ModelStage{{{200, 150, 190}, {500, 440, 480, Frame{50}, Frame{55}}}, 700}, 20000},
        // The budget runs out before every choice is tried: still a clear answer.
        BrokenCase{"BudgetRunsOut", ModelStage{{{200, 150, 190}, {500, 300, 310}}, 700}, 30}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.what); });

}  // namespace
