// The goal, checkpoints and fall zones of a level.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "level/PointStartNext.h"
#include "level/Portal.h"
#include "level/TrapDieAll.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"

namespace leveltest {
namespace {

using engine::Handle;
using engine::Vec2;
using Vestro::Game::Controller::GameController;

class LevelGoalTest : public RunFixture {
protected:
    // Searches the current map anew on each call, because the level goes away when a run is
    // finished. Gives null when there is no map or it has no child named Goal.
    engine::GameObject* goal() const {
        engine::Transform* t = gc->currentMap() ? gc->currentMap()->transform().find("Goal") : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

// A stage to finish and the preference key that must then be set. The key ends in the world index
// and the stage index plus one: world 0, stage 1 gives StageUnlock02.
struct GoalCase {
    int world, stage;
    const char* key;
};
void PrintTo(const GoalCase& c, std::ostream* os) {
    *os << "world " << c.world << " stage " << c.stage << ": " << c.key;
}

class LevelGoalKeyTest : public LevelGoalTest, public ::testing::WithParamInterface<GoalCase> {};

// The runner walks into the goal's trigger: the real contact path.
TEST_P(LevelGoalKeyTest, ReachingTheGoalUnlocksTheNextStageAndEndsTheRun) {
    auto p = GetParam();
    startRun(p.world, p.stage);
    // A Handle turns false once its object is destroyed, so it can still be asked at the end of
    // the test, when a plain pointer would dangle.
    Handle<engine::GameObject> level = gc->currentMap();
    auto flushes = prefs.flushCount();
    // Starts from a scale other than 1, so the later check for 1.0 shows that finishing the run
    // resets it.
    scene->time().setTimeScale(0.5f);

    ASSERT_NE(goal(), nullptr);
    ASSERT_NE(runner(), nullptr);
    // Only the position is set; the frames that follow let physics report the contact, and the
    // goal's own code does the rest.
    runner()->transform().setPosition(goal()->transform().position());
    frames(3);

    EXPECT_EQ(prefs.getInt(p.key, 0), 1) << p.key;
    EXPECT_EQ(prefs.flushCount(), flushes) << "the unlock waits for the next flush";
    EXPECT_FALSE(gc->isPlaying);
    EXPECT_EQ(gc->runEnd, GameController::RunEnd::Finished);
    EXPECT_FLOAT_EQ(scene->time().timeScale(), 1.0f);
    EXPECT_FALSE(level) << "the level, the runner and the goal are gone";
}

// Stage 1 of world 0 is its last: the key of a stage that does not exist is written anyway.
INSTANTIATE_TEST_SUITE_P(Cases, LevelGoalKeyTest,
                         ::testing::Values(GoalCase{0, 0, "StageUnlock01"}, GoalCase{0, 1, "StageUnlock02"},
                                           GoalCase{1, 0, "StageUnlock11"}),
                         [](const auto& info) {
                             return "World" + std::to_string(info.param.world) + "Stage" +
                                    std::to_string(info.param.stage);
                         });

TEST_F(LevelGoalTest, OnlyThePlayerReachesTheGoal) {
    startRun();
    // The crate is created inactive and switched on once its body, collider and position are set,
    // so its first contact is at the goal. Without gravity it stays there for the three frames.
    auto& box = scene->createObject("Crate", &gc->currentMap()->transform(), false);
    box.addComponent<engine::Body>().setGravityScale(0.0f);
    box.addComponent<engine::BoxCollider>();
    box.transform().setPosition(goal()->transform().position());
    box.setActive(true);
    frames(3);
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_EQ(prefs.getInt("StageUnlock01", 0), 0);
    EXPECT_NE(gc->currentMap(), nullptr);
}

// The run is lost first, then the goal's EndGame is called directly. The first ending must win:
// the result stays Died and no stage is unlocked.
TEST_F(LevelGoalTest, GoalOfARunThatAlreadyEndedDoesNothing) {
    startRun();
    gc->EndGame(0.0f);
    goal()->getComponent<Vestro::Game::Controller::Portal>()->EndGame();
    EXPECT_EQ(prefs.getInt("StageUnlock01", 0), 0);
    EXPECT_EQ(gc->runEnd, GameController::RunEnd::Died);
    frame();
    EXPECT_NE(gc->currentMap(), nullptr) << "the lost run's level stays for a continue";
}

// --- Checkpoints

class LevelCheckpointTest : public RunFixture {
protected:
    // Makes a checkpoint trigger in the running scene. The number is set before the object becomes
    // active, so the component never runs with a default number.
    PointStartNext& checkpoint(int number) {
        auto& obj = scene->createObject("Checkpoint", nullptr, false);
        auto& cp = obj.addComponent<PointStartNext>();
        cp.numberPoint = number;
        obj.addComponent<engine::BoxCollider>().setTrigger(true);
        obj.setActive(true);
        return cp;
    }
    engine::Collider& runnerCollider() { return *runner()->getComponent<engine::Collider>(); }
};

// Checkpoints in the order they are touched, and the respawn number expected afterwards: the last
// one touched plus one. Touching 3 and then 1 gives 2, not 4, so going back to an earlier
// checkpoint counts.
struct CheckpointCase {
    std::vector<int> touched;
    int next;
};
void PrintTo(const CheckpointCase& c, std::ostream* os) {
    *os << "touched";
    for (int n : c.touched) *os << " " << n;
    *os << ": respawn " << c.next;
}

class LevelCheckpointOrderTest : public LevelCheckpointTest, public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(LevelCheckpointOrderTest, LastCheckpointTouchedSetsTheNextRespawnPoint) {
    startRun();
    // The handler is called directly with the runner's collider, so no physics step is needed and
    // the order of touches is exact.
    for (int n : GetParam().touched) checkpoint(n).onTriggerBegin(runnerCollider());
    EXPECT_EQ(gc->currentPointNextStart, GetParam().next);
    EXPECT_TRUE(engine::Log::contains("Here"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelCheckpointOrderTest,
                         ::testing::Values(CheckpointCase{{0}, 1}, CheckpointCase{{3, 1}, 2},
                                           CheckpointCase{{1, 2, 5}, 6}, CheckpointCase{{4, 4}, 5}),
                         [](const auto& info) {
                             std::string name = "Touched";
                             for (int n : info.param.touched) name += "_" + std::to_string(n);
                             return name;
                         });

TEST_F(LevelCheckpointTest, CheckpointIgnoresAnythingButThePlayer) {
    startRun();
    auto& other = scene->createObject("Enemy");
    auto& col = other.addComponent<engine::BoxCollider>();
    checkpoint(3).onTriggerBegin(col);
    // The player would have set 4 here; any other collider leaves the starting value of 0.
    EXPECT_EQ(gc->currentPointNextStart, 0);
}

TEST_F(LevelCheckpointTest, CheckpointCountsThroughARealContact) {
    startRun();
    auto& cp = checkpoint(2);
    cp.transform().setPosition(runner()->transform().position());
    frames(2);
    EXPECT_EQ(gc->currentPointNextStart, 3);
}

// --- Falls

class LevelFallTest : public LevelCheckpointTest {
protected:
    // Finds the fall zone in the current level. It needs a live level with a child named FallZone,
    // as neither lookup is checked for null.
    TrapDieAll& zone() {
        return *gc->currentMap()->transform().find("FallZone")->gameObject().getComponent<TrapDieAll>();
    }
    // Reports the runner's contact to the zone without stepping physics, so health and position
    // can be read right after the call, before gravity moves the runner again.
    void fall() { zone().onTriggerBegin(runnerCollider()); }
};

TEST_F(LevelFallTest, FallCostsOneHealthAndReturnsToTheCurrentRespawnPoint) {
    startRun();
    ASSERT_EQ(character()->currHealth, 3);
    gc->currentPointNextStart = 1;
    // A downward speed is given first, so the check for zero velocity proves that the fall clears
    // it.
    runner()->getComponent<engine::Body>()->setVelocity({0, -12});
    fall();
    EXPECT_EQ(character()->currHealth, 2);
    EXPECT_EQ(runner()->transform().position(), (Vec2{12, 3})) << "Respawn1";
    EXPECT_EQ(runner()->getComponent<engine::Body>()->velocity(), (Vec2{0, 0})) << "the fall speed is not kept";
    EXPECT_TRUE(engine::Log::contains("Va Cham voi Player"));

    gc->currentPointNextStart = 0;
    fall();
    EXPECT_EQ(character()->currHealth, 1);
    EXPECT_EQ(runner()->transform().position(), (Vec2{1, 1})) << "Respawn0";
}

// The last health point ends the run as Died, and the zone then leaves the runner at (5, -9)
// instead of moving it to a respawn point.
TEST_F(LevelFallTest, LastHealthLeavesTheRunnerWhereItFell) {
    startRun();
    character()->currHealth = 1;
    runner()->transform().setPosition({5, -9});
    fall();
    EXPECT_EQ(character()->currHealth, 0);
    EXPECT_EQ(runner()->transform().position(), (Vec2{5, -9}));
    EXPECT_FALSE(gc->isPlaying);
    EXPECT_EQ(gc->runEnd, GameController::RunEnd::Died);
}

TEST_F(LevelFallTest, NoMatchingRespawnPointReturnsToTheLevelStart) {
    startRun();
    // No respawn point in this level has number 7, so the zone warns and uses the level's start at
    // (3, 2). The fall still costs one health.
    gc->currentPointNextStart = 7;
    runner()->transform().setPosition({30, -9});
    fall();
    EXPECT_EQ(runner()->transform().position(), (Vec2{3, 2})) << "the level's PointStart, not the world origin";
    EXPECT_EQ(character()->currHealth, 2);
    EXPECT_TRUE(engine::Log::contains("no respawn point numbered 7", engine::LogLevel::Warning));
}

// Immortality stops only the loss of health. The move must still happen, or the runner would stay
// in the pit.
TEST_F(LevelFallTest, ImmortalRunnerIsMovedWithoutLosingHealth) {
    startRun();
    character()->ImmortalActive(true);
    gc->currentPointNextStart = 1;
    fall();
    EXPECT_EQ(character()->currHealth, 3);
    EXPECT_EQ(runner()->transform().position(), (Vec2{12, 3}));
}

TEST_F(LevelFallTest, ObjectsOtherThanThePlayerAreIgnored) {
    startRun();
    auto& enemy = scene->createObject("Enemy", nullptr, false);
    auto& col = enemy.addComponent<engine::BoxCollider>();
    // Placed before it is activated, so the position compared at the end is the one it started
    // with.
    enemy.transform().setPosition({4, -9});
    enemy.setActive(true);
    zone().onTriggerBegin(col);
    EXPECT_EQ(enemy.transform().position(), (Vec2{4, -9}));
    EXPECT_FALSE(engine::Log::contains("Va Cham voi Player"));
}

TEST_F(LevelFallTest, RealFallIntoTheZoneRespawns) {
    startRun();
    runner()->getComponent<engine::Body>()->setGravityScale(1.0f);
    runner()->transform().setPosition({6, -8});
    frames(45);  // about 0.3 s to the zone, then not yet far below the respawn point
    EXPECT_EQ(character()->currHealth, 2);
    // Only x is compared, because gravity goes on pulling the runner down after the respawn and y
    // depends on how many frames are left.
    EXPECT_NEAR(runner()->transform().position().x, 1.0f, 1e-4f) << "back at Respawn0";
}

// Without a start point the zone falls back to the last place it found, or the origin.
TEST_F(LevelFallTest, WithoutAStartPointTheZoneUsesWhatItFoundBefore) {
    // A level with one respawn point, numbered 0 at (4, 6), a fall zone and no PointStart, so a
    // failed search has no start point to fall back on.
    write("levels/bare.json", R"({
      "name": "Bare", "components": [{"type": "MapDetail"}],
      "children": [
        {"name": "Respawn0", "tag": "PointStartNext", "position": [4, 6],
         "components": [{"type": "PointStartNext", "numberPoint": 0}]},
        {"name": "FallZone", "position": [0, -10],
         "components": [{"type": "TrapDieAll"}, {"type": "BoxCollider", "isTrigger": true, "size": [100, 2]}]}]})");
    // Appended to the catalogue as stage index 1 of world 1, which startRun(1, 1) then loads. This
    // must happen before the run starts.
    catalogue->worldsInfo[1].listStage.push_back(stage("levels/bare.json"));
    startRun(1, 1);
    ASSERT_NE(runner(), nullptr);

    // The order of the three falls matters: 5 matches nothing and gives the origin, 0 finds (4,
    // 6), and 9 again matches nothing but now gets the remembered (4, 6).
    gc->currentPointNextStart = 5;
    fall();
    EXPECT_EQ(runner()->transform().position(), (Vec2{0, 0})) << "nothing found yet: the origin";
    gc->currentPointNextStart = 0;
    fall();
    EXPECT_EQ(runner()->transform().position(), (Vec2{4, 6}));
    gc->currentPointNextStart = 9;
    // Health has gone from 3 to 1 by now. One more loss would end the run, and a runner that has
    // lost its last health is not moved.
    character()->currHealth = 3;  // a third fall must not be the last
    // Moved away from (4, 6), so that the last check cannot pass merely because the runner was
    // left standing there.
    runner()->transform().setPosition({20, -9});
    fall();
    EXPECT_EQ(runner()->transform().position(), (Vec2{4, 6})) << "the place it found last";
}

}  // namespace
}  // namespace leveltest
