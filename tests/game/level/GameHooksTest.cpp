// The game's entry point over the built content: start-up, --play, the
// headless summary and the quit after a headless run.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/GameHooks.h"
#include "level/LevelLinks.h"
#include "level/QuitWhenRunEnds.h"
#include "support/ParamText.h"

namespace leveltest {
namespace {

using Vestro::Game::Controller::GameController;

// Fixture for tests that enter through Vestro::Game::startGame or summarize on the fixture's
// scene, then look at the controller, the JSON summary and the log. Nothing is started in SetUp,
// so each test chooses its own options.
class LevelGameHooksTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // This only silences the output; messages are still recorded, which is why the tests can
        // search them with Log::contains.
        engine::Log::setPrinting(false);
    }
    // Builds the options of a headless --play run of 600 frames. A test that wants a run without a
    // set length must reset frames afterwards.
    static engine::AppOptions playOptions(int w, int s, int c) {
        engine::AppOptions o;
        o.headless = true;
        o.frames = 600;
        o.play = engine::PlayRequest{w, s, c};
        return o;
    }
    // Looks the controller up on every call, so it may be called before and after startGame. The
    // pointer is borrowed and can be null, hence the ASSERT_NE checks before its first use.
    GameController* gc() const { return GameController::instance.get(); }
};

TEST_F(LevelGameHooksTest, PlayStartsThatRunAtOnceOnTheHud) {
    ASSERT_TRUE(Vestro::Game::startGame(*scene, playOptions(0, 1, 0)));
    ASSERT_NE(gc(), nullptr);
    EXPECT_TRUE(gc()->isPlaying);
    EXPECT_EQ(gc()->currWorldIndex, 0);
    EXPECT_EQ(gc()->currMapIndex, 1);
    EXPECT_EQ(gc()->currPlayerIndex, 0);
    EXPECT_FLOAT_EQ(scene->time().timeScale(), 1.0f);
    EXPECT_EQ(scene->find("QuitWhenRunEnds"), nullptr) << "a run of a set length runs its length";

    seconds(0.2f);
    ASSERT_TRUE(gc()->currPlayer);
    EXPECT_EQ(Vestro::Game::Controller::LevelLinks::currentScreen(), std::optional<int>(3));
    nlohmann::json j;
    Vestro::Game::summarize(*scene, j);
    EXPECT_EQ(j["screen"], 3);
    const auto& run = j["run"];
    EXPECT_EQ(run["world"], 0);
    EXPECT_EQ(run["stage"], 1);
    EXPECT_EQ(run["character"], 0);
    EXPECT_EQ(run["playing"], true);
    EXPECT_EQ(run["finished"], false);
    EXPECT_EQ(run["died"], false);
    EXPECT_EQ(run["coins"], 0);
    EXPECT_EQ(run["health"], 3);
    EXPECT_GT(run["playTime"].get<double>(), 0.1);
    // Read after summarize with no frame in between, so the runner cannot have moved and both
    // positions must agree.
    const engine::Vec2 at = gc()->currPlayer->transform().position();
    ASSERT_TRUE(run["position"].is_object());
    EXPECT_FLOAT_EQ(run["position"]["x"].get<float>(), at.x);
    EXPECT_FLOAT_EQ(run["position"]["y"].get<float>(), at.y);
    EXPECT_FALSE(engine::Log::contains("the game cannot start"));
}

TEST_F(LevelGameHooksTest, WithoutPlayTheGameWaitsInItsMenus) {
    engine::AppOptions o;
    ASSERT_TRUE(Vestro::Game::startGame(*scene, o));
    frames(2);
    ASSERT_NE(gc(), nullptr);
    EXPECT_FALSE(gc()->isPlaying);
    EXPECT_EQ(gc()->currentMap(), nullptr);
    nlohmann::json j;
    Vestro::Game::summarize(*scene, j);
    EXPECT_EQ(j["run"]["playing"], false);
    // No stage is chosen yet, which the summary shows as -1, while values that need a runner are
    // null.
    EXPECT_EQ(j["run"]["stage"], -1);
    EXPECT_TRUE(j["run"]["health"].is_null());
    EXPECT_TRUE(j["run"]["position"].is_null()) << "no runner, no position";
}

// A --play request that must be refused, with the text expected among the logged errors.
struct BadPlay {
    int w, s, c;
    const char* logged;
};
void PrintTo(const BadPlay& p, std::ostream* os) { *os << p.logged; }

class LevelBadPlayTest : public LevelGameHooksTest, public ::testing::WithParamInterface<BadPlay> {};

TEST_P(LevelBadPlayTest, RefusesToStartNamingTheArgument) {
    auto p = GetParam();
    EXPECT_FALSE(Vestro::Game::startGame(*scene, playOptions(p.w, p.s, p.c)));
    EXPECT_TRUE(engine::Log::contains(p.logged, engine::LogLevel::Error)) << p.logged;
    // A refused request still leaves a controller behind; it just has no run going.
    ASSERT_NE(gc(), nullptr);
    EXPECT_FALSE(gc()->isPlaying);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelBadPlayTest,
                         ::testing::Values(BadPlay{5, 0, 0, "--play 5:0:0: world 5 does not exist"},
                                           BadPlay{0, 9, 0, "--play 0:9:0: world 0 has no stage 9"},
                                           BadPlay{0, 0, 7, "--play 0:0:7: there is no character 7"},
                                           BadPlay{0, -1, 0, "--play 0:-1:0: world 0 has no stage -1"}),
                         [](const auto& info) {
                             const BadPlay& p = info.param;
                             // The last case would give Play0_-1_0, and GoogleTest does not accept
                             // a minus sign in a parameter name, so the text goes through nameOf.
                             return testsupport::nameOf("Play" + std::to_string(p.w) + "_" + std::to_string(p.s) + "_" +
                                                        std::to_string(p.c));
                         });

TEST_F(LevelGameHooksTest, HeadlessPlayWithNoLengthQuitsASecondAfterTheRunEnds) {
    int quits = 0;
    services->setQuitHandler([&] { ++quits; });
    auto o = playOptions(0, 0, 0);
    // Without a frame count nothing else would end the headless run, so startGame adds the
    // QuitWhenRunEnds object. With 600 frames set, the first test expects it to be absent.
    o.frames.reset();
    ASSERT_TRUE(Vestro::Game::startGame(*scene, o));
    ASSERT_NE(scene->find("QuitWhenRunEnds"), nullptr);
    seconds(0.5f);
    EXPECT_EQ(quits, 0) << "the run is still live";

    gc()->EndGame(0.0f);
    scene->time().setTimeScale(0.0f);  // as the lost screen does: the wait is on unscaled time
    // The two waits bracket the one-second mark: at 0.9 s there is no quit yet, at 1.1 s there is
    // exactly one.
    seconds(0.9f);
    EXPECT_EQ(quits, 0);
    seconds(0.2f);
    EXPECT_EQ(quits, 1);
    seconds(1.0f);
    EXPECT_EQ(quits, 1) << "asked once";
}

// startGame is never called here, so there is no controller and the whole run entry is null, not
// an object with empty fields.
TEST_F(LevelGameHooksTest, SummaryWithoutARunControllerSaysSo) {
    nlohmann::json j;
    Vestro::Game::summarize(*scene, j);
    EXPECT_TRUE(j["run"].is_null());
}

}  // namespace
}  // namespace leveltest
