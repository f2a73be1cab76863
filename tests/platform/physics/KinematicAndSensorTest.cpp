// The pairs Box2D alone would never report (kinematic and static sides), and
// sensors resized at run time.
#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"

using namespace engine;
using physicstest::ContactProbe;
using physicstest::PhysicsTest;

namespace {

// Keeps its object moving right with the camera, by its transform, each physics step.
class CameraMover : public Component {
    ENGINE_COMPONENT(CameraMover)
public:
    void onPhysicsStep() override { transform().translate({0.2f, 0}); }
};
ENGINE_REGISTER_COMPONENT(CameraMover, Component);

enum class EnemyKind { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, SleepingDynamic, DynamicTrigger };

struct EdgeCase {
    const char* name;
    EnemyKind enemy;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class CameraEdgeTest : public PhysicsTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CameraEdgeTest, AKinematicEdgeWithATriggerSeesEveryKindOfEnemy) {
    const EdgeCase& c = GetParam();
    GameObject& enemy = make("Enemy", {0, 0});
    enemy.setTag("Monster");
    switch (c.enemy) {
        case EnemyKind::StaticSolid:
            box(enemy, {1, 1});
            break;
        case EnemyKind::StaticTrigger:
            box(enemy, {1, 1}, true);
            break;
        case EnemyKind::KinematicSolid:
            body(enemy, BodyType::Kinematic);
            box(enemy, {1, 1});
            break;
        case EnemyKind::KinematicTrigger:
            body(enemy, BodyType::Kinematic);
            box(enemy, {1, 1}, true);
            break;
        case EnemyKind::SleepingDynamic:
            body(enemy, BodyType::Dynamic, 0.0f);
            box(enemy, {1, 1});
            break;
        case EnemyKind::DynamicTrigger:
            body(enemy, BodyType::Dynamic, 0.0f);
            box(enemy, {1, 1}, true);
            break;
    }
    ContactProbe& ep = probe(enemy);
    go(enemy);
    steps(60);  // a resting dynamic body falls asleep meanwhile
    if (c.enemy == EnemyKind::SleepingDynamic) {
        EXPECT_FALSE(enemy.getComponent<Body>()->isAwake());
    }

    GameObject& edge = make("CameraEdge", {-6, 0});
    edge.setTag("MainCamera");
    body(edge, BodyType::Kinematic);
    box(edge, {0.5f, 10}, true);
    edge.addComponent<CameraMover>();
    ContactProbe& cp = probe(edge);
    go(edge);
    steps(60);  // sweeps from x = -6 to 6 across the enemy

    EXPECT_EQ(ep.count("trigger-begin:CameraEdge"), 1);
    EXPECT_EQ(ep.count("trigger-end:CameraEdge"), 1);
    EXPECT_EQ(cp.count("trigger-begin:Enemy"), 1);
    EXPECT_EQ(cp.count("trigger-end:Enemy"), 1);
    EXPECT_EQ(ep.collisions.size(), 0u);
    EXPECT_NEAR(edge.transform().position().x, 6.0f, 1e-3f);
    EXPECT_EQ(enemy.transform().position(), (Vec2{0, 0}));  // triggers never push
}

INSTANTIATE_TEST_SUITE_P(Enemies, CameraEdgeTest,
                         ::testing::Values(EdgeCase{"staticSolid", EnemyKind::StaticSolid},
                                           EdgeCase{"staticTrigger", EnemyKind::StaticTrigger},
                                           EdgeCase{"kinematicSolid", EnemyKind::KinematicSolid},
                                           EdgeCase{"kinematicTrigger", EnemyKind::KinematicTrigger},
                                           EdgeCase{"sleepingDynamic", EnemyKind::SleepingDynamic},
                                           EdgeCase{"dynamicTrigger", EnemyKind::DynamicTrigger}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves its object by a repeating list of steps, as a camera easing after
// a runner does: forward at changing speeds, still, back, and one long jump.
class PatternMover : public Component {
    ENGINE_COMPONENT(PatternMover)
public:
    int step = 0;
    void onPhysicsStep() override {
        static constexpr Vec2 kMoves[] = {{0.1f, 0},  {0.1f, 0.05f}, {0.35f, 0}, {0.0f, 0},     {-0.2f, -0.05f},
                                          {0.12f, 0}, {0.6f, 0.1f},  {0.1f, 0},  {0.02f, -0.1f}};
        const Vec2 move = step == 37 ? Vec2{6.0f, 0} : kMoves[step % 9];
        transform().translate(move);
        ++step;
    }
};
ENGINE_REGISTER_COMPONENT(PatternMover, Component);

// Kinematic bodies moved by their transform are filed in the broad phase
// ahead of their motion: their triggers must still begin and end exactly at
// the steps their shapes start and stop overlapping.
TEST_F(PhysicsTest, AKinematicTriggerMovedStepByStepBeginsAndEndsWhereItsShapeOverlaps) {
    constexpr int kEnemies = 12;
    constexpr Vec2 kEdgeHalf{0.25f, 2.0f}, kEnemyHalf{0.5f, 0.5f};
    std::vector<GameObject*> enemies;
    std::vector<ContactProbe*> heard;
    for (int i = 0; i < kEnemies; ++i) {
        GameObject& e = make("Enemy" + std::to_string(i), {2.37f + 3.0f * static_cast<float>(i), 0.3f * (i % 3)});
        box(e, kEnemyHalf * 2.0f);
        heard.push_back(&probe(e));
        enemies.push_back(&go(e));
    }
    GameObject& edge = make("Edge", {0, 0});
    body(edge, BodyType::Kinematic);
    box(edge, kEdgeHalf * 2.0f, true);
    edge.addComponent<PatternMover>();
    go(edge);

    std::vector<bool> inside(kEnemies, false);
    int checked = 0;
    for (int s = 0; s < 200; ++s) {
        steps(1);
        const Vec2 at = edge.transform().position();
        for (int i = 0; i < kEnemies; ++i) {
            inside[i] = inside[i] ? heard[i]->count("trigger-end:Edge") < heard[i]->count("trigger-begin:Edge")
                                  : heard[i]->count("trigger-begin:Edge") > heard[i]->count("trigger-end:Edge");
            const Vec2 e = enemies[i]->transform().position();
            // Distance between the boxes; Box2D's polygons carry a skin of a
            // few hundredths, so a near touch may go either way.
            const float gap = std::max(std::fabs(e.x - at.x) - kEdgeHalf.x - kEnemyHalf.x,
                                       std::fabs(e.y - at.y) - kEdgeHalf.y - kEnemyHalf.y);
            if (std::fabs(gap) < 0.05f) continue;
            EXPECT_EQ(inside[i], gap < 0.0f) << "enemy " << i << " after step " << s << ", edge at x " << at.x;
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000);
    // It swept across all of them but the two its long jump leaps over.
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](auto* p) { return p->count("trigger-begin:Edge") > 0; }),
              kEnemies - 2);
}

TEST_F(PhysicsTest, AStaticTriggerSeesAKinematicBodysSolidCollider) {
    // A projectile moved by a tween (kinematic, solid) through a slowing zone.
    ContactProbe& z = zone("TrapSlow", {3, 0}, {1, 1});
    GameObject& bullet = make("Bullet", {0, 0});
    body(bullet, BodyType::Kinematic).setVelocity({12, 0});
    circle(bullet, 0.1f);
    ContactProbe& bp = probe(bullet);
    go(bullet);
    steps(40);
    EXPECT_EQ(z.count("trigger-begin:Bullet"), 1);
    EXPECT_EQ(z.count("trigger-end:Bullet"), 1);
    EXPECT_EQ(bp.count("trigger-begin:TrapSlow"), 1);
}

TEST_F(PhysicsTest, SolidKinematicAndStaticCollidersNeverTouchNorDoTwoStatics) {
    GameObject& floor = go(make("Floor", {0, 0}));
    box(floor, {10, 1});
    ContactProbe& fp = probe(floor);
    GameObject& lift = make("Lift", {-3, 0});
    body(lift, BodyType::Kinematic).setVelocity({3, 0});
    box(lift, {1, 1});
    ContactProbe& lp = probe(go(lift));
    GameObject& coin = make("Coin", {8, 3});  // static trigger moved into the floor by the game
    box(coin, {0.5f, 0.5f}, true);
    ContactProbe& cp = probe(go(coin));
    steps(60);
    coin.transform().setPosition({4, 0});
    steps(5);
    EXPECT_NEAR(lift.transform().position().x, 0.25f, 1e-3f);  // through the floor, unhindered
    EXPECT_TRUE(fp.events.empty());
    EXPECT_TRUE(lp.events.empty());
    EXPECT_TRUE(cp.events.empty());
}

TEST_F(PhysicsTest, ASensorResizedAtRunTimeReportsAtItsNewSize) {
    // A jumper's catch sensor: a circle set to its range when the enemy starts.
    GameObject& sensorObj = make("Wifi", {0, 0});
    body(sensorObj, BodyType::Kinematic);
    CircleCollider& range = circle(sensorObj, 0.5f, true);
    ContactProbe& sp = probe(go(sensorObj));
    GameObject& player = ball("Player", {3, 0}, {0, 0});
    steps(60);  // the player's body is asleep by now
    EXPECT_TRUE(sp.events.empty());

    range.setRadius(4.0f);
    steps(1);
    EXPECT_EQ(sp.events, std::vector<std::string>{"trigger-begin:Player"});
    // Growing again while it overlaps keeps the same contact going.
    range.setRadius(5.0f);
    steps(1);
    EXPECT_EQ(sp.events.back(), "trigger-continue:Player");
    EXPECT_EQ(sp.count("trigger-begin:Player"), 1);
    // Shrinking past the player ends it at the next step.
    range.setRadius(1.0f);
    steps(1);
    EXPECT_EQ(sp.events.back(), "trigger-end:Player");
    EXPECT_EQ(physics->openContactCount(), 0u);
    (void)player;
}

TEST_F(PhysicsTest, AStaticBoxSensorResizedAroundASleepingBody) {
    GameObject& z = make("Chaser", {0, 0});
    BoxCollider& zoneBox = box(z, {1, 1}, true);
    ContactProbe& zp = probe(go(z));
    ball("Player", {6, 0}, {0, 0});
    steps(60);
    zoneBox.setSize({20, 1});
    steps(2);
    EXPECT_EQ(zp.events, (std::vector<std::string>{"trigger-begin:Player", "trigger-continue:Player"}));
}

TEST_F(PhysicsTest, ATriggerMovedIntoASleepersBroadPhaseMarginWakesItAsBox2DWould) {
    // Box2D wakes what its tree reports, and the tree holds boxes grown by a
    // margin: a trigger moved within that margin of a sleeping ball wakes it
    // without touching it.
    GameObject& b = ball("Ball", {6, 0}, {0, 0});
    ContactProbe& z = zone("Zone", {0, 0}, {1, 1});
    steps(60);
    ASSERT_FALSE(b.getComponent<Body>()->isAwake());
    const float margin = b2_aabbExtension;
    z.transform().setPosition({6.0f - 0.25f - 0.5f - margin / 2, 0});  // its right edge inside the margin
    steps(1);
    EXPECT_TRUE(b.getComponent<Body>()->isAwake());
    EXPECT_EQ(z.count("trigger-begin:Ball"), 0);
    z.transform().setPosition({-20, 0});  // far from it, nothing more to wake
    steps(60);
    EXPECT_FALSE(b.getComponent<Body>()->isAwake());
}

TEST_F(PhysicsTest, TurningATriggerSolidRestartsItsContacts) {
    ContactProbe& z = zone("Block", {0, 0}, {2, 2});
    GameObject& b = ball("Ball", {0, 3}, {0, 0});
    steps(2);
    b.transform().setPosition({0, 1.2f});  // resting on the top if the block were solid
    steps(2);
    EXPECT_EQ(z.count("trigger-begin:Ball"), 1);
    z.gameObject().getComponent<Collider>()->setTrigger(false);
    EXPECT_EQ(z.events.back(), "trigger-end:Ball");
    steps(1);
    EXPECT_EQ(z.events.back(), "collision-begin:Ball");
}

}  // namespace
