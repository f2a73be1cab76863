// Solid contacts: what a collision hook carries, seams of merged ground,
// one-sided edges, concave outlines and the layer matrix.
#include <algorithm>
#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/core/Layers.h"

using namespace engine;
using physicstest::ContactProbe;
using physicstest::PhysicsTest;

namespace {

class CollisionTest : public PhysicsTest {
protected:
    // Has no Body, so the collider is static. The box is added before go(), so the object enters
    // the world complete.
    GameObject& ground(const std::string& name, Vec2 at, Vec2 size) {
        GameObject& g = make(name, at);
        box(g, size);
        return go(g);
    }
    // A dynamic ball under gravity.
    GameObject& dropBall(const std::string& name, Vec2 at, float radius = 0.25f) {
        GameObject& g = make(name, at);
        body(g, BodyType::Dynamic);
        circle(g, radius);
        // Returned without go(), so a test can first add a probe or set the layer.
        return g;
    }
};

TEST_F(CollisionTest, ALandingCarriesTheOtherSideNormalPointsAndImpactVelocity) {
    GameObject& floor = ground("Floor", {0, -0.5f}, {10, 1});  // top at y = 0
    ContactProbe& fp = probe(floor);
    GameObject& b = dropBall("Ball", {0, 2});
    ContactProbe& bp = probe(b);
    go(b);
    // The fall of 1.75 takes about 0.6 s, or 36 steps, which leaves time for the ball to settle
    // before its height is checked.
    steps(60);

    ASSERT_EQ(bp.count("collision-begin:Floor"), 1);
    ASSERT_EQ(fp.count("collision-begin:Ball"), 1);
    EXPECT_EQ(bp.count("collision-end:Floor"), 0);
    const Collision& onBall = bp.collisions.front();
    EXPECT_EQ(onBall.gameObject, &floor);
    EXPECT_EQ(onBall.body, nullptr);  // a static collider
    EXPECT_EQ(onBall.ownCollider, b.getComponent<Collider>());
    EXPECT_NEAR(onBall.normal.x, 0.0f, 1e-4f);
    // The normal points towards the object that receives the hook: up for the ball, and down for
    // the floor further on.
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-4f);
    ASSERT_EQ(onBall.pointCount, 1);
    EXPECT_NEAR(onBall.points[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(onBall.points[0].y, 0.0f, 0.05f);
    // Falling 1.75 units from rest gives about sqrt(2 g h) of impact speed.
    EXPECT_NEAR(onBall.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.75f), 0.4f);
    // Both sides hear of the same contact from their own point of view. Relative velocity is the
    // other object's minus one's own, so the ball sees about +5.86 and the floor the same with a
    // minus sign.
    const Collision& onFloor = fp.collisions.front();
    EXPECT_EQ(onFloor.body, b.getComponent<Body>());
    EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(onFloor.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);
    // It rests on the floor.
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);

    b.getComponent<Body>()->addForce({0, 5}, ForceMode::Impulse);
    steps(10);
    EXPECT_EQ(bp.count("collision-end:Floor"), 1);
    EXPECT_EQ(fp.count("collision-end:Ball"), 1);
    // When the contact ends there is nothing touching to describe, so the end event carries no
    // points and a zero normal.
    EXPECT_EQ(bp.collisions.back().pointCount, 0);
    EXPECT_EQ(bp.collisions.back().normal, (Vec2{0, 0}));
}

TEST_F(CollisionTest, AMergedGroundChainHasNoSeamsAndOneContact) {
    // Three runs of ground in one chain, authored left to right: solid from above.
    GameObject& g = make("Ground", {0, 0});
    g.addComponent<EdgeCollider>().setPoints({{-5, 0}, {0, 0}, {3, 0}, {12, 0}});
    ContactProbe& gp = probe(go(g));
    GameObject& b = make("Crate", {-4, 0.25f});
    auto& crate = body(b, BodyType::Dynamic);
    crate.setFreezeRotation(true);
    // Without friction the crate keeps its speed, so a lost step in the loop below points to a
    // seam.
    box(b, {0.5f, 0.5f}).setFriction(0.0f);
    go(b);
    steps(5);
    crate.setVelocity({6, 0});
    float lastX = b.transform().position().x;
    for (int i = 0; i < 80; ++i) {
        steps(1);
        float x = b.transform().position().x;
        // At 6 units per second the crate should gain 0.1 per step. Catching on the joint at x = 0
        // or x = 3 would hold it still or throw it back.
        EXPECT_GT(x, lastX) << "snagged at " << x;
        lastX = x;
    }
    EXPECT_GT(lastX, 3.5f);  // past both seams
    // The three segments belong to one collider, so passing from one to the next must not end a
    // contact or begin another.
    EXPECT_EQ(gp.count("collision-begin:Crate"), 1);
    EXPECT_EQ(gp.count("collision-end:Crate"), 0);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
}

TEST_F(CollisionTest, AnOpenEdgeCanBeJumpedThroughFromBelowAndStoodOn) {
    GameObject& ledge = make("Ledge", {0, 2});
    ledge.addComponent<EdgeCollider>().setPoints({{-3, 0}, {3, 0}});
    ContactProbe& lp = probe(go(ledge));
    GameObject& b = dropBall("Ball", {0, 0});
    go(b);
    // 9 * 9 / (2 * 9.81) is about 4.1. Reaching 3.5 is possible only if the ledge at y = 2 hardly
    // slows the ball.
    b.getComponent<Body>()->setVelocity({0, 9});  // rises to about 4.1 without the ledge
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        top = std::max(top, b.transform().position().y);
    }
    EXPECT_GT(top, 3.5f);  // went through nearly unslowed
    steps(60);
    // The ledge is at y = 2 and the ball's radius is 0.25.
    EXPECT_NEAR(b.transform().position().y, 2.25f, 0.05f);  // and landed on top
    // Passing up, the ball touches the edge once its middle crosses it; the
    // landing then holds one open contact.
    EXPECT_EQ(lp.count("collision-begin:Ball") - lp.count("collision-end:Ball"), 1);
    EXPECT_EQ(physics->openContactCount(), 1u);
}

TEST_F(CollisionTest, AConcavePolygonIsSolidAlongItsOutline) {
    // A U-shaped cup: the ball falls into the notch and rests on its floor,
    // touching several convex pieces but making one contact.
    GameObject& cup = make("Cup", {0, 0});
    // The notch is 2 wide with its floor at y = 1, so a ball of radius 0.5 fits in and rests at y
    // = 1.5. A collider that filled the notch would hold it up at 2.5.
    cup.addComponent<PolygonCollider>().setPoints({{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}});
    ContactProbe& cp = probe(go(cup));
    GameObject& b = dropBall("Ball", {0, 3}, 0.5f);
    go(b);
    steps(120);
    EXPECT_NEAR(b.transform().position().y, 1.5f, 0.03f);
    EXPECT_NEAR(b.transform().position().x, 0.0f, 0.05f);
    EXPECT_EQ(cp.count("collision-begin:Ball"), 1);
    EXPECT_EQ(cp.count("collision-end:Ball"), 0);
}

struct MatrixCase {
    bool collide;
    bool trigger;
};
// Lets GoogleTest show the case in words when it fails.
void PrintTo(const MatrixCase& m, std::ostream* os) {
    *os << (m.collide ? "layers collide" : "layers do not collide")
        << (m.trigger ? ", trigger floor" : ", solid floor");
}

class LayerMatrixTest : public CollisionTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrixTest, OnlyLayersThatCollideMakeContacts) {
    const MatrixCase& m = GetParam();
    Layers::define(8, "Flatform");
    Layers::define(9, "Enemy");
    physics->setLayersCollide("Flatform", "Enemy", m.collide);
    EXPECT_EQ(physics->layersCollide(8, 9), m.collide);
    // Asked in the reverse order too, because one call must set the pair for both directions.
    EXPECT_EQ(physics->layersCollide(9, 8), m.collide);
    GameObject& floor = make("Floor", {0, -0.5f});
    floor.setLayer(8);
    box(floor, {10, 1}, m.trigger);
    ContactProbe& fp = probe(go(floor));
    GameObject& b = dropBall("Enemy", {0, 1});
    // The layer is set before go(), so the ball is in the right layer from its first step.
    b.setLayer(9);
    go(b);
    steps(40);
    const std::string kind = m.trigger ? "trigger-begin:Enemy" : "collision-begin:Enemy";
    EXPECT_EQ(fp.count(kind), m.collide ? 1 : 0);
    bool fellThrough = b.transform().position().y < -1.0f;
    // A free fall of 40 steps covers about 2.2 and takes the ball from 1 to about -1.2. A trigger
    // reports the ball but doesn't hold it, so it stays up just when the layers collide and the
    // floor is solid.
    EXPECT_EQ(fellThrough, !m.collide || m.trigger);
    physics->setLayersCollide(8, 9, true);  // the matrix is the world's own; leave it as found
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest,
                         ::testing::Values(MatrixCase{true, false}, MatrixCase{false, false}, MatrixCase{true, true},
                                           MatrixCase{false, true}),
                         [](const auto& info) {
                             // The two flags give four different names, one for each case.
                             return std::string(info.param.collide ? "Collide" : "Apart") +
                                    (info.param.trigger ? "_Trigger" : "_Solid");
                         });

TEST_F(CollisionTest, ChangingAnObjectsLayerAtRunTimeAppliesAtTheNextStep) {
    Layers::define(10, "Ghost");
    // Switched off before the ball ever has layer 10, so the pair has no effect while it rests on
    // the floor in the default layer.
    physics->setLayersCollide(0, 10, false);
    ground("Floor", {0, -0.5f}, {10, 1});
    GameObject& b = dropBall("Ball", {0, 0.25f});
    go(b);
    steps(30);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
    b.setLayer(10);
    steps(30);
    // Half a second of falling covers about 1.27, from 0.25 to roughly -1.
    EXPECT_LT(b.transform().position().y, -0.5f);
}

TEST_F(CollisionTest, BadLayersAreRefused) {
    Log::setPrinting(false);
    physics->setLayersCollide(0, 32, false);
    // The call with layer numbers is checked through the log, the one with names through its false
    // result as well.
    EXPECT_TRUE(Log::contains("no layer pair 0 and 32"));
    EXPECT_FALSE(physics->setLayersCollide("Default", "NoSuchLayer", false));
    EXPECT_TRUE(Log::contains("unknown layer 'NoSuchLayer'"));
    // A refused call must leave the existing pairs as they were.
    EXPECT_TRUE(physics->layersCollide(0, 0));
    Log::setPrinting(true);
}

TEST_F(CollisionTest, KinematicBodiesPushDynamicOnesAndAreNotPushed) {
    GameObject& wall = make("Wall", {0, 0});
    auto& w = body(wall, BodyType::Kinematic);
    box(wall, {1, 4});
    ContactProbe& wp = probe(go(wall));
    w.setVelocity({3, 0});
    GameObject& b = make("Crate", {1.5f, 0});
    body(b, BodyType::Dynamic, 0.0f);
    box(b, {1, 1});
    go(b);
    steps(60);
    // The wall covers 3 / 60 = 0.05 per step and ends at exactly its planned place, so pushing the
    // crate costs it no speed.
    EXPECT_NEAR(wall.transform().position().x, 3.0f, 1e-3f);
    // The gap is 0.5 at first, so the wall reaches the crate after about ten steps. With the wall
    // at 3, the crate's centre has to be near 4 or beyond.
    EXPECT_GT(b.transform().position().x, 3.4f);
    EXPECT_EQ(wp.count("collision-begin:Crate"), 1);
}

}  // namespace
