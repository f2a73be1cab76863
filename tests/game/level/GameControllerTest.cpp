// The run controller: building a level, placing the runner, the run's timer
// and coins, continues, the next stage and the world's backgrounds.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "data/MapDetail.h"
#include "level/BackgroundLinks.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ParamText.h"

namespace leveltest {
namespace {

using engine::Handle;
using engine::Vec2;
using Vestro::Game::Controller::GameController;

// Adds nothing to RunFixture; it gives the plain tests a suite of their own beside the
// parameterized suites that derive from the same fixture.
class LevelRunTest : public RunFixture {};

TEST_F(LevelRunTest, NewMapRemovesTheOldLevelAtFrameEndAndPlacesTheRunnerAfterTheWait) {
    startRun(0, 0);
    // Handles turn false once their object is destroyed, which lets the test ask about the old
    // level and runner after they are gone; a raw pointer could not tell.
    Handle<engine::GameObject> oldLevel = gc->currentMap();
    Handle<engine::GameObject> oldRunner = runner();
    ASSERT_TRUE(oldLevel);
    ASSERT_TRUE(oldRunner);
    // Moved off any start point, so the framing seen after CreateNewMap must come from that call.
    follower->transform().setPosition({5, 5});

    gc->currMapIndex = 1;
    gc->CreateNewMap();
    // Within the call: the new level is built, the camera is framed on its
    // start point (never swept in from the origin), the old level and runner
    // are still there, the runner not yet replaced.
    ASSERT_NE(gc->currentMap(), nullptr);
    EXPECT_EQ(gc->currentMap()->name(), "LevelB");
    EXPECT_TRUE(oldLevel);
    EXPECT_EQ(gc->currPlayer.get(), oldRunner.get());
    EXPECT_EQ(follower->transform().position(), (Vec2{7, 4} + follower->lead)) << "framed on LevelB's PointStart";

    // The first frame ends at 0.005 s, short of the 0.01 s wait, and the next brings the total to
    // 0.011 s. Between the two the level stands without a runner, so code running then must accept
    // an empty currPlayer.
    frame(0.005f);  // less than the 0.01 s wait
    EXPECT_FALSE(oldLevel) << "the old level goes at the end of the frame";
    EXPECT_FALSE(oldRunner) << "the runner went with its level";
    EXPECT_EQ(gc->currPlayer.get(), nullptr);

    frame(0.006f);  // the wait is over
    ASSERT_NE(runner(), nullptr);
    EXPECT_EQ(runner()->transform().parent(), &gc->currentMap()->transform());
    EXPECT_EQ(runner()->transform().position(), (Vec2{7, 4})) << "at LevelB's PointStart";
    EXPECT_EQ(follower->player.get(), runner());
    EXPECT_EQ(follower->transform().position(), (Vec2{7, 4} + follower->lead)) << "still framed, the spring at rest";
    ASSERT_TRUE(gc->mapDetail);
    EXPECT_EQ(gc->mapDetail->gameObject().name(), "LevelB");
}

TEST_F(LevelRunTest, NewMapResetsTheRunButContinueKeepsIt) {
    startRun();
    // Coins, checkpoint and elapsed time are all made non-zero first, so the zeros below can only
    // come from CreateNewMap. No frame runs after that call, which is why the time can be compared
    // with exactly 0.
    gc->AddMoreCoint(4);
    gc->currentPointNextStart = 2;
    seconds(1.0f);
    gc->CreateNewMap();
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_EQ(gc->currTotalStar, 0);
    EXPECT_EQ(gc->currentTimePlay, 0.0f);
    EXPECT_EQ(gc->continuteTime, 0.0f);
    EXPECT_EQ(gc->currentPointNextStart, 0) << "a new run starts before every checkpoint";
}

TEST_F(LevelRunTest, UnchosenStagePlaysTheFirstStageOfTheFirstWorld) {
    // An index of -1 stands for "not chosen"; CreateNewMap turns each of the three into 0 and
    // writes it back to the controller.
    ASSERT_EQ(gc->currWorldIndex, -1);
    ASSERT_EQ(gc->currMapIndex, -1);
    ASSERT_EQ(gc->currPlayerIndex, -1);
    gc->CreateNewMap();
    frames(2);
    EXPECT_EQ(gc->currWorldIndex, 0);
    EXPECT_EQ(gc->currMapIndex, 0);
    EXPECT_EQ(gc->currPlayerIndex, 0);
    ASSERT_NE(gc->currentMap(), nullptr);
    EXPECT_EQ(gc->currentMap()->name(), "LevelA");
    ASSERT_NE(runner(), nullptr);
    EXPECT_EQ(runner()->transform().position(), (Vec2{3, 2}));
}

// One bad choice of stage; logged is the piece of text that must turn up in an error message.
struct MissingStage {
    int world, stage;
    const char* logged;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// MissingStage.
void PrintTo(const MissingStage& m, std::ostream* os) { *os << m.logged; }

class LevelMissingStageTest : public RunFixture, public ::testing::WithParamInterface<MissingStage> {};

TEST_P(LevelMissingStageTest, StopsTheRunWithAnErrorAndBuildsNothing) {
    startRun();  // a live run first: the bad choice must also end it cleanly
    auto p = GetParam();
    gc->currWorldIndex = p.world;
    gc->currMapIndex = p.stage;
    gc->CreateNewMap();
    // The live run's level is removed only at the end of a frame, so the checks for an empty
    // controller come after frames have run.
    frames(2);
    EXPECT_FALSE(gc->isPlaying);
    EXPECT_EQ(gc->currentMap(), nullptr);
    EXPECT_FALSE(gc->mapDetail);
    EXPECT_TRUE(engine::Log::contains(p.logged, engine::LogLevel::Error)) << p.logged;
}

// The fixture's world 0 has stages 0 and 1, world 1 has only stage 0, and there is no world 2. The
// negative case uses -3 because -1 is the value for an unchosen stage.
INSTANTIATE_TEST_SUITE_P(Cases, LevelMissingStageTest,
                         ::testing::Values(MissingStage{0, 2, "world 0 has no stage 2"},
                                           MissingStage{1, 1, "world 1 has no stage 1"},
                                           MissingStage{2, 0, "world 2 does not exist"},
                                           MissingStage{0, -3, "world 0 has no stage -3"}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, so the minus sign of stage -3 cannot go in as it is.
                             return testsupport::nameOf("World" + std::to_string(info.param.world) + "Stage" +
                                                        std::to_string(info.param.stage));
                         });

TEST_F(LevelRunTest, RunnerlessLevelStartsAtTheLevelOriginWithAnError) {
    write("levels/nostart.json", R"({"name": "NoStart", "components": [{"type": "MapDetail"}]})");
    // World 1 held a single stage, so the pushed one gets index 1, the stage startRun(1, 1) then
    // asks for. It has to be added before the run starts.
    catalogue->worldsInfo[1].listStage.push_back(stage("levels/nostart.json"));
    startRun(1, 1);
    ASSERT_NE(runner(), nullptr);
    EXPECT_EQ(runner()->transform().position(), gc->currentMap()->transform().position());
    EXPECT_TRUE(engine::Log::contains("has no object tagged \"PointStart\"", engine::LogLevel::Error));
}

TEST_F(LevelRunTest, MissingCharacterTemplateLeavesTheLevelWithoutARunner) {
    // Only the character index is bad; world and stage are valid, so the level must still be built
    // and just the runner left out.
    gc->currPlayerIndex = 3;
    gc->currWorldIndex = 0;
    gc->currMapIndex = 0;
    gc->CreateNewMap();
    frames(2);
    EXPECT_NE(gc->currentMap(), nullptr);
    EXPECT_EQ(runner(), nullptr);
    EXPECT_TRUE(engine::Log::contains("no character template at index 3", engine::LogLevel::Error));
}

TEST_F(LevelRunTest, TimerFollowsGameTimeAndStopsWithTheRun) {
    startRun();
    // startRun already lets some time pass, so the timer is measured as a difference from here.
    float t0 = gc->currentTimePlay;
    seconds(1.0f);
    EXPECT_NEAR(gc->currentTimePlay - t0, 1.0f, 0.02f);

    scene->time().setTimeScale(0.0f);
    float paused = gc->currentTimePlay;
    seconds(2.0f);
    EXPECT_FLOAT_EQ(gc->currentTimePlay, paused) << "no game time passes at scale 0";
    scene->time().setTimeScale(1.0f);

    gc->EndGame(0.0f);
    // Checked with no frame in between: EndGame ends the run within the call, and with it the
    // timer.
    EXPECT_FALSE(gc->isPlaying);
    EXPECT_EQ(gc->runEnd, GameController::RunEnd::Died);
    float stopped = gc->currentTimePlay;
    seconds(1.0f);
    EXPECT_FLOAT_EQ(gc->currentTimePlay, stopped);
}

TEST_F(LevelRunTest, ContinueKeepsCoinsCheckpointAndTimeAndReplacesTheRunner) {
    startRun();
    gc->AddMoreCoint(4);
    // Non-zero coins and checkpoint, so keeping them can be told apart from the reset that
    // CreateNewMap does.
    gc->currentPointNextStart = 1;
    seconds(2.0f);
    gc->EndGame(0.0f);
    float atDeath = gc->currentTimePlay;
    seconds(3.0f);  // time on the lost screen
    Handle<engine::GameObject> dead = runner();
    // Differs from the start points of LevelA (3, 2) and LevelB (7, 4), so a runner put back at a
    // start point would fail the position check.
    dead->transform().setPosition({10, 3});

    gc->Continute();
    // Unlike CreateNewMap, Continute has the new runner in place before it returns. The old one
    // lives on until the frame ends, so for the moment both exist and dead.get() can still be
    // compared.
    ASSERT_NE(runner(), nullptr);
    EXPECT_NE(runner(), dead.get());
    EXPECT_EQ(runner()->transform().position(), (Vec2{10, 3})) << "where the old one was";
    EXPECT_EQ(runner()->transform().parent(), &gc->currentMap()->transform());
    EXPECT_EQ(follower->player.get(), runner());
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_EQ(gc->runEnd, GameController::RunEnd::None);
    EXPECT_EQ(gc->currTotalStar, 4);
    EXPECT_EQ(gc->currentPointNextStart, 1);
    frame();
    EXPECT_FALSE(dead) << "the old runner is destroyed";

    seconds(1.0f);
    // Three seconds passed between death and continuing, and one since: the timer must read about
    // atDeath + 1, not atDeath + 4.
    EXPECT_NEAR(gc->currentTimePlay, atDeath + 1.0f, 0.05f) << "the lost screen's time does not count";
}

TEST_F(LevelRunTest, ContinueWithoutALevelIsRefused) {
    startRun();
    // Destruction takes effect at the frame's end, so the frame must run before Continute finds no
    // level.
    gc->DestroyOldMap();
    frame();
    gc->Continute();
    EXPECT_EQ(runner(), nullptr);
    EXPECT_TRUE(engine::Log::contains("Continute with no level", engine::LogLevel::Error));
}

// isInGame decides whether addCoint's listeners are told; withCoin decides whether they get a coin
// object or null.
struct CoinCase {
    int amount;
    bool withCoin;
    bool isInGame;
};
void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << c.amount << (c.withCoin ? " with a coin" : " with no coin") << (c.isInGame ? ", in game" : ", not in game");
}

class LevelCoinTest : public RunFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(LevelCoinTest, AddsToTheRunAndTheSavedBalanceWithoutFlushing) {
    auto p = GetParam();
    startRun();
    prefs.setInt("Coin", 10);
    // Flushed before the count is read, so a later difference can only come from AddMoreCoint.
    prefs.flush();
    auto flushes = prefs.flushCount();
    // The run starts at 2 and the saved balance at 10, so mixing them up shows: an amount of 5
    // must give 7 and 15.
    gc->currTotalStar = 2;
    int calls = 0, gotAmount = 0;
    engine::GameObject* gotCoin = nullptr;
    gc->addCoint.add([&](int amount, engine::GameObject* coin) {
        ++calls;
        gotAmount = amount;
        gotCoin = coin;
    });
    engine::GameObject& coin = scene->createObject("Coin");

    gc->AddMoreCoint(p.amount, p.withCoin ? &coin : nullptr, p.isInGame);

    EXPECT_EQ(gc->currTotalStar, 2 + p.amount);
    EXPECT_EQ(prefs.getInt("Coin", 0), 10 + p.amount);
    EXPECT_EQ(prefs.flushCount(), flushes);
    EXPECT_EQ(calls, p.isInGame ? 1 : 0);
    // When not in game the listener never runs, so there are no arguments to compare.
    if (p.isInGame) {
        EXPECT_EQ(gotAmount, p.amount);
        EXPECT_EQ(gotCoin, p.withCoin ? &coin : nullptr);
    }
}

// The 25 case is not in game, yet still raises both totals, to 27 and 35; only the notice is
// withheld. The 0 case changes neither total but must still notify once.
INSTANTIATE_TEST_SUITE_P(Cases, LevelCoinTest,
                         ::testing::Values(CoinCase{1, true, true}, CoinCase{5, false, true},
                                           CoinCase{25, false, false}, CoinCase{0, true, true}),
                         [](const auto& info) {
                             // Builds names such as Amount1_WithCoin_InGame; gtest needs them
                             // unique within the suite, so a new case must differ in amount or
                             // flags.
                             const CoinCase& c = info.param;
                             return "Amount" + std::to_string(c.amount) + (c.withCoin ? "_WithCoin" : "") +
                                    (c.isInGame ? "_InGame" : "");
                         });

TEST_F(LevelRunTest, CoinBalanceSaturatesInsteadOfWrapping) {
    // The plain sum would be 2147484000, which is 353 more than a 32-bit int can hold, so the
    // balance stops at the maximum. No run is started here: the balance can be raised without one.
    prefs.setInt("Coin", 2147483000);
    gc->AddMoreCoint(1000, nullptr, false);
    EXPECT_EQ(prefs.getInt("Coin", 0), 2147483647);
}

TEST_F(LevelRunTest, NextLevelPlaysTheFollowingStage) {
    startRun(0, 0);
    gc->NextLevel();
    frames(2);
    EXPECT_EQ(gc->currMapIndex, 1);
    ASSERT_NE(gc->currentMap(), nullptr);
    EXPECT_EQ(gc->currentMap()->name(), "LevelB");
    EXPECT_TRUE(gc->isPlaying);
    ASSERT_NE(runner(), nullptr);
}

TEST_F(LevelRunTest, NextLevelPastTheLastStageStartsNothing) {
    startRun(0, 1);
    gc->DestroyOldMap();  // as the goal does
    gc->isPlaying = false;
    frame();
    // Stage 1 is world 0's last, so the index must stay at 1 instead of moving to a stage that
    // does not exist.
    gc->NextLevel();
    frames(2);
    EXPECT_EQ(gc->currMapIndex, 1);
    EXPECT_EQ(gc->currentMap(), nullptr);
    EXPECT_FALSE(gc->isPlaying);
    EXPECT_TRUE(engine::Log::contains("world 0 has no stage after 1", engine::LogLevel::Warning));
}

TEST_F(LevelRunTest, SecondNewMapWithinTheWaitPlacesOneRunner) {
    gc->currWorldIndex = 0;
    gc->currMapIndex = 0;
    gc->CreateNewMap();
    gc->CreateNewMap();
    // Three frames let both calls' waits run out, so a wait left over from the first call would
    // have had time to place a second runner.
    frames(3);
    ASSERT_NE(gc->currentMap(), nullptr);
    // The search covers the whole scene, so a leftover from the first call is found even though
    // the controller no longer refers to it.
    EXPECT_EQ(scene->findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(scene->findAllWithTag("PointStart").size(), 1u) << "the first level is gone";
}

TEST_F(LevelRunTest, HealthRelaysAndEndGameWorkWithoutScreens) {
    startRun();
    gc->GetDamage(1);
    gc->RestoreHp(1);
    gc->AddMoreHp(1);
    // The second that follows outlasts the 0.5 passed here, so whatever is due after the wait also
    // runs with no screens present.
    gc->EndGame(0.5f);
    seconds(1.0f);
    EXPECT_FALSE(gc->isPlaying);
    EXPECT_EQ(gc->runEnd, GameController::RunEnd::Died);
}

TEST_F(LevelRunTest, LastControllerCreatedIsTheInstance) {
    EXPECT_EQ(GameController::instance.get(), gc);
    auto& other = scene->createObject("Other");
    auto& second = other.addComponent<GameController>();
    // Adding the component is enough to take over the instance; the newest controller wins.
    EXPECT_EQ(GameController::instance.get(), &second);
    scene->destroyImmediate(other);
    // Destroying the current instance does not hand the role back to the fixture's controller,
    // though that one still exists: instance is left empty.
    EXPECT_FALSE(GameController::instance);
}

// Background layers: tiles get the world's sprite, holders its switch and offset.
TEST_F(LevelRunTest, NewMapDressesTheWorldsBackgroundLayers) {
    write("bg/far.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    auto& holder1 = scene->createObject("Bg1");
    // Layer 1 has two levels: the sprite goes to the children of Tiles, while the switch and
    // offset go to the holder above, which carries the tiles along.
    auto& tiles1 = scene->createObject("Tiles", &holder1.transform());
    for (int i = 0; i < 2; ++i) scene->createObject("Tile", &tiles1.transform()).addComponent<engine::SpriteRenderer>();
    auto& holder2 = scene->createObject("Bg2");
    // A position other than the expected offset, so the test sees it overwritten.
    holder2.transform().setLocalPosition({9, 9});

    // Created inactive so the link's fields can be filled first; activating it passes them to the
    // controller. Links added to an active object would still be empty at that point.
    auto& links = scene->createObject("Links", nullptr, false);
    auto& link = links.addComponent<Vestro::Game::Controller::BackgroundLinks>();
    link.gameController = gc;
    link.transformBg1 = &tiles1;
    link.offsetTranformBg1 = &holder1;
    link.offsetTranformBg2 = &holder2;
    links.setActive(true);
    EXPECT_EQ(gc->transformBg1.get(), &tiles1);

    auto& world = catalogue->worldsInfo[0];
    world.bg1 = engine::AssetPath{"bg/far.svg"};
    world.isOnBg1 = true;
    world.offsetBg1 = {1, 2};
    // Layer 2 is switched off but still has an offset, which must be applied to its holder all the
    // same.
    world.isOnBg2 = false;
    world.offsetBg2 = {-3, 0.5f};
    // The catalogue is edited before this call because the layers are dressed while the level is
    // being built.
    startRun(0, 0);

    for (std::size_t i = 0; i < tiles1.transform().childCount(); ++i)
        EXPECT_EQ(tiles1.transform().child(i).gameObject().getComponent<engine::SpriteRenderer>()->sprite().path,
                  "bg/far.svg");
    EXPECT_TRUE(holder1.activeSelf());
    EXPECT_EQ(holder1.transform().localPosition(), (Vec2{1, 2}));
    EXPECT_FALSE(holder2.activeSelf());
    EXPECT_EQ(holder2.transform().localPosition(), (Vec2{-3, 0.5f}));
}

TEST_F(LevelRunTest, BackgroundLinksKeepWhatTheControllerAlreadyHas) {
    auto& own = scene->createObject("Own");
    auto& other = scene->createObject("Other");
    // Layer 3 is already set on the controller and layer 4 is not. The link offers an object for
    // both, and only the empty one may be filled.
    gc->transformBg3 = &own;
    auto& links = scene->createObject("Links", nullptr, false);
    auto& link = links.addComponent<Vestro::Game::Controller::BackgroundLinks>();
    link.gameController = gc;
    link.transformBg3 = &other;
    link.transformBg4 = &other;
    links.setActive(true);
    EXPECT_EQ(gc->transformBg3.get(), &own);
    EXPECT_EQ(gc->transformBg4.get(), &other);
}

}  // namespace
}  // namespace leveltest
