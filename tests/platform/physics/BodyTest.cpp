// Bodies: constraints, forces, gravity scale, and staying in step with transforms.
#include <cmath>

#include "PhysicsTestSupport.h"
#include "support/ParamText.h"

using namespace engine;
using physicstest::ContactProbe;
using physicstest::PhysicsTest;

namespace {

// Moves its object right by a fixed amount in every physics step, as the runner does.
class Runner : public Component {
    ENGINE_COMPONENT(Runner)
public:
    float stepX = 0.1f;
    // Writes the transform and not a velocity, so the body has to take its new x from the
    // transform in each step.
    void onPhysicsStep() override { transform().translate({stepX, 0}); }
};
ENGINE_REGISTER_COMPONENT(Runner, Component);

// Adds one force or impulse in its first physics step.
class Pusher : public Component {
    ENGINE_COMPONENT(Pusher)
public:
    Vec2 force;
    ForceMode mode = ForceMode::Force;
    // Latch that limits the push to one step, so that later steps show whether the body keeps the
    // speed it gained.
    bool done = false;
    void onPhysicsStep() override {
        if (done) return;
        done = true;
        // Needs a Body on the same object, as the result is used directly.
        gameObject().getComponent<Body>()->addForce(force, mode);
    }
};
ENGINE_REGISTER_COMPONENT(Pusher, Component);

// Gives these tests their own suite name and serves as the base of the parameterised ForceTest.
class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, AFrozenXBodyFallsStraightWhileItsTransformIsMovedAlongX) {
    GameObject& g = make("Runner", {0, 10});
    Body& b = body(g, BodyType::Dynamic);
    b.setFreezePositionX(true);
    b.setFreezeRotation(true);
    box(g, {0.5f, 1.0f});
    g.addComponent<Runner>();
    go(g);
    float x = 0.0f, vy = 0.0f, y = 10.0f;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        x += 0.1f;            // the same float sum the runner made
        vy -= 9.81f * kStep;  // Box2D integrates velocity first, then position
        y += vy * kStep;
        // Exact comparison on purpose: x must be the very float the runner summed up, so a round
        // trip through Box2D that changed its last bits would fail. The y check allows a small
        // error, because Box2D works that value out.
        ASSERT_EQ(g.transform().position().x, x) << "step " << i;
        EXPECT_NEAR(g.transform().position().y, y, 1e-3f);
        EXPECT_EQ(b.velocity().x, 0.0f);
        EXPECT_EQ(b.position().x, x);
    }
    // Sixty steps make one second, so the speed has reached one times gravity.
    EXPECT_NEAR(b.velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(g.transform().rotation(), 0.0f);
}

TEST_F(BodyTest, FrozenXHoldsAgainstASlopeThatWouldPushItSideways) {
    GameObject& slope = make("Slope", {0, 0});
    slope.transform().setRotation(30);
    box(slope, {20, 1});
    go(slope);
    GameObject& g = make("Runner", {0, 3});
    Body& b = body(g, BodyType::Dynamic);
    b.setFreezePositionX(true);
    b.setFreezeRotation(true);
    box(g, {0.5f, 0.5f}).setFriction(0.0f);  // would slide down the slope if x were free
    go(g);
    steps(120);
    // Two seconds of contact with a tilted surface must not shift x by even a rounding error.
    EXPECT_EQ(g.transform().position().x, 0.0f);
    // At x = 0 the surface is at 0.5 / cos 30 = 0.58. The crate stays upright and rests on one
    // lower corner, where the slope is 0.25 * tan 30 = 0.14 higher, so its centre settles near
    // 0.72 + 0.25 = 0.97.
    EXPECT_GT(g.transform().position().y, 0.5f);  // rests on the slope's surface
    EXPECT_LT(g.transform().position().y, 1.2f);
}

struct ForceCase {
    float mass;
    Vec2 force;
    ForceMode mode;
};
// GoogleTest finds PrintTo through the parameter's namespace and uses it in failure messages, so
// it has to stay in the same namespace as ForceCase.
void PrintTo(const ForceCase& f, std::ostream* os) {
    *os << (f.mode == ForceMode::Force ? "force " : "impulse ") << testsupport::pointText(f.force) << " on " << f.mass
        << " kg";
}

class ForceTest : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, AddForceChangesSpeedByForceTimesStepOverMassOrImpulseOverMass) {
    const ForceCase& f = GetParam();
    GameObject& g = make("Box", {0, 0});
    // Gravity scale 0 leaves the push as the sole source of speed.
    Body& b = body(g, BodyType::Dynamic, 0.0f);
    b.setMass(f.mass);
    box(g, {1, 2});  // Box2D would make this 2 kg; the authored mass wins
    auto& p = g.addComponent<Pusher>();
    p.force = f.force;
    p.mode = f.mode;
    go(g);
    steps(1);
    // A force acts for one step of 1/60 s: (120, 600) on 2.5 kg gives (2, 10) / 2.5 = (0.8, 4). An
    // impulse is divided by the mass alone: (-8, 10) on 4 kg gives (-2, 2.5).
    Vec2 expected = f.mode == ForceMode::Force ? f.force * (kStep / f.mass) : f.force * (1.0f / f.mass);
    EXPECT_NEAR(b.velocity().x, expected.x, 1e-5f);
    EXPECT_NEAR(b.velocity().y, expected.y, 1e-5f);
    steps(5);  // once only
    EXPECT_NEAR(b.velocity().y, expected.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{1.0f, {0, 600}, ForceMode::Force},
                                           ForceCase{2.5f, {120, 600}, ForceMode::Force},
                                           ForceCase{1.0f, {0, 10}, ForceMode::Impulse},
                                           ForceCase{4.0f, {-8, 10}, ForceMode::Impulse}),
                         [](const auto& info) {
                             // Names within a suite must be unique. Mode plus mass keeps these
                             // four apart, but a new case that repeats both would clash.
                             return testsupport::nameOf((info.param.mode == ForceMode::Force ? "Force_" : "Impulse_") +
                                                        testsupport::numberText(info.param.mass) + "kg");
                         });

TEST_F(BodyTest, AForceGivenBeforeTheBodyIsInTheWorldActsInItsFirstStepOnly) {
    GameObject& g = make("Box", {0, 0});
    Body& b = body(g, BodyType::Dynamic, 0.0f);
    box(g, {1, 1});
    b.addForce({0, 600});  // no Box2D body yet: held until it is shown
    go(g);
    steps(1);
    // With the default mass of 1, 600 / 60 gives a speed of 10. The same value after three more
    // steps shows that the held force was used up and not applied again.
    EXPECT_NEAR(b.velocity().y, 600 * kStep, 1e-4f);
    steps(3);
    EXPECT_NEAR(b.velocity().y, 600 * kStep, 1e-4f);
}

TEST_F(BodyTest, AJumpForceOnAFrozenXRunnerKeepsXAndGainsTheStatedSpeed) {
    GameObject& g = make("Runner", {0, 0});
    Body& b = body(g, BodyType::Dynamic, 0.0f);
    b.setFreezePositionX(true);
    b.setMass(1.5f);
    box(g, {0.5f, 1});
    auto& p = g.addComponent<Pusher>();
    p.force = {300, 900};  // the x part has nowhere to go
    go(g);
    steps(1);
    // 900 / 60 / 1.5 = 10. With x free, the 300 would have added a sideways speed of 3.3.
    EXPECT_NEAR(b.velocity().y, 900 * kStep / 1.5f, 1e-4f);
    EXPECT_EQ(b.velocity().x, 0.0f);
    EXPECT_EQ(g.transform().position().x, 0.0f);
}

TEST_F(BodyTest, GravityScaleZeroHoldsHeightAndTwoFallsTwiceAsFast) {
    GameObject& still = make("Still", {0, 5});
    body(still, BodyType::Dynamic, 0.0f);
    circle(still, 0.5f);
    GameObject& one = make("One", {3, 5});
    Body& b1 = body(one, BodyType::Dynamic, 1.0f);
    circle(one, 0.5f);
    GameObject& two = make("Two", {6, 5});
    Body& b2 = body(two, BodyType::Dynamic, 2.0f);
    circle(two, 0.5f);
    go(still);
    go(one);
    go(two);
    steps(120);
    // Exact, since a body without gravity has no reason to drift at all. The three balls stand 3
    // apart with a radius of 0.5, so they don't disturb one another.
    EXPECT_EQ(still.transform().position().y, 5.0f);
    EXPECT_NEAR(b2.velocity().y, 2.0f * b1.velocity().y, 1e-3f);
    // 120 steps are two seconds, which gives -19.62 at scale 1 and twice that at scale 2.
    EXPECT_NEAR(b1.velocity().y, -9.81f * 2.0f, 1e-3f);
}

TEST_F(BodyTest, SettingGravityScaleBackMakesAFlyingBodyFallFromRest) {
    GameObject& g = make("Runner", {0, 5});
    Body& b = body(g, BodyType::Dynamic, 0.0f);
    box(g, {1, 1});
    go(g);
    steps(60);  // asleep by now
    EXPECT_EQ(g.transform().position().y, 5.0f);
    b.setVelocity({0, 0});
    b.setGravityScale(1.0f);
    // Box2D doesn't move a sleeping body, so the calls above must have woken it for a single step
    // to show a fall.
    steps(1);
    EXPECT_LT(g.transform().position().y, 5.0f);
}

TEST_F(BodyTest, MovingAParentMovesTheBodiesAndStaticCollidersBelowIt) {
    GameObject& rig = go(make("Rig", {0, 0}));
    GameObject& post = makeChild("Post", {2, 0}, rig);  // static collider
    box(post, {1, 1});
    go(post);
    GameObject& cart = makeChild("Cart", {-2, 0}, rig);
    body(cart, BodyType::Kinematic);
    box(cart, {1, 1});
    go(cart);
    steps(1);
    rig.transform().setPosition({0, 10});
    // The post now belongs at y = 10, inside this line's span from 12 down to 5. The query still
    // misses because a changed transform reaches the world at a step or at syncTransforms().
    EXPECT_FALSE(physics->lineCast({2, 12}, {2, 5}));  // the world has not seen it yet
    physics->syncTransforms();
    auto hit = physics->lineCast({2, 12}, {2, 5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &post);
    // The post is 1 high and centred on y = 10, so its top is at 10.5.
    EXPECT_NEAR(hit->point.y, 10.5f, 1e-4f);
    steps(1);
    EXPECT_EQ(cart.getComponent<Body>()->position(), (Vec2{-2, 10}));
    EXPECT_EQ(cart.transform().position(), (Vec2{-2, 10}));
}

TEST_F(BodyTest, BodiesWriteTheirWorldPoseBackUnderAMovedParent) {
    GameObject& rig = go(make("Rig", {100, 0}));
    rig.transform().setRotation(90);
    GameObject& g = makeChild("Wheel", {0, 0}, rig);
    Body& b = body(g, BodyType::Kinematic);
    circle(g, 0.5f);
    go(g);
    b.setVelocity({0, -6});    // world units: 0.1 down per step
    b.setAngularVelocity(60);  // 1 degree per step
    steps(10);
    EXPECT_NEAR(g.transform().position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(g.transform().position().y, -1.0f, 1e-4f);
    // The wheel starts with its parent's 90 degrees and turns 1 degree in each of ten steps.
    EXPECT_NEAR(g.transform().rotation(), 100.0f, 1e-3f);
    // The wheel went 1 down in the world. Seen from a parent turned by 90 degrees, that is 1 along
    // its negative x axis, so the write-back has to convert the world pose to a local one.
    EXPECT_NEAR(g.transform().localPosition().x, -1.0f, 1e-4f);  // in the rotated parent's axes
}

TEST_F(BodyTest, DeactivatedBodiesStopAndComeBackWhereTheTransformIs) {
    GameObject& g = make("Crate", {0, 0});
    Body& b = body(g, BodyType::Dynamic, 0.0f);
    box(g, {1, 1});
    go(g);
    b.setVelocity({6, 0});
    steps(10);
    EXPECT_NEAR(g.transform().position().x, 1.0f, 1e-4f);
    // Deactivating takes both body and collider out of the world at once, without waiting for a
    // step.
    g.setActive(false);
    EXPECT_EQ(physics->bodyCount(), 0u);
    EXPECT_FALSE(physics->lineCast({1, 5}, {1, -5}));
    steps(10);
    // Moved while inactive, so on reactivation the body must start from the transform and not from
    // the place where it stopped.
    g.transform().setPosition({20, 0});
    g.setActive(true);
    EXPECT_EQ(physics->bodyCount(), 1u);
    auto hit = physics->lineCast({20, 5}, {20, -5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &g);
    steps(10);
    // Ten steps at 6 units per second add 1 to the new start of 20. The ten steps spent inactive
    // add nothing.
    EXPECT_NEAR(g.transform().position().x, 21.0f, 1e-3f);  // kept its velocity
}

TEST_F(BodyTest, DestroyedObjectsLeaveTheWorld) {
    GameObject& g = ball("Ball", {0, 0}, {1, 0});
    GameObject& s = go(make("Post", {5, 0}));
    box(s, {1, 1});
    // The post has a collider but no Body, so it counts as a collider and not as a body.
    EXPECT_EQ(physics->bodyCount(), 1u);
    EXPECT_EQ(physics->colliderCount(), 2u);
    scene.destroy(g);
    scene.destroyImmediate(s);
    // destroyImmediate() has already removed the post, while destroy() leaves the ball in the
    // world until the next step.
    EXPECT_EQ(physics->colliderCount(), 1u);
    steps(1);
    EXPECT_EQ(physics->bodyCount(), 0u);
    EXPECT_EQ(physics->colliderCount(), 0u);
    EXPECT_TRUE(physics->colliderOutlines().empty());
}

TEST_F(BodyTest, ChildCollidersRideOnTheirParentsBody) {
    GameObject& parent = make("Enemy", {0, 10});
    Body& b = body(parent, BodyType::Dynamic);
    GameObject& child = makeChild("Sensor", {1, 0}, parent);
    BoxCollider& c = box(child, {1, 1});
    // The child is passed to go() before the parent that holds the body, and its collider must
    // still end up on that body.
    go(child);
    go(parent);
    EXPECT_EQ(c.attachedBody(), &b);
    steps(30);
    // Half a second of falling covers about 1.27, which brings the parent to roughly 8.73.
    EXPECT_LT(parent.transform().position().y, 9.0f);
    EXPECT_EQ(child.transform().localPosition(), (Vec2{1, 0}));  // moves as part of the parent
    auto hit = physics->lineCast({1, 20}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &child);
    // The child's height follows the body, so the line meets its top half a unit above the
    // parent's current y.
    EXPECT_NEAR(hit->point.y, parent.transform().position().y + 0.5f, 1e-3f);
    // Moving the child relative to its body rebuilds it in the new place.
    child.transform().setLocalPosition({-3, 0});
    physics->syncTransforms();
    EXPECT_FALSE(physics->lineCast({1, 20}, {1, 0}));
    EXPECT_TRUE(physics->lineCast({-3, 20}, {-3, 0}));
}

TEST_F(BodyTest, ABodyAddedLaterTakesOverTheCollidersBelowIt) {
    GameObject& g = go(make("Crate", {0, 5}));
    BoxCollider& c = box(g, {1, 1});
    GameObject& child = makeChild("Lid", {0, 1}, g);
    BoxCollider& lid = box(child, {1, 0.2f});
    go(child);
    // A collider with no body on its object or above it is static, which is why the crate hangs in
    // the air for the next ten steps.
    EXPECT_EQ(c.attachedBody(), nullptr);
    steps(10);
    EXPECT_EQ(g.transform().position().y, 5.0f);
    Body& b = g.addComponent<Body>();
    // Adding the Body attaches the object's own collider and the one on its child right away, with
    // no step or sync in between.
    EXPECT_EQ(c.attachedBody(), &b);
    EXPECT_EQ(lid.attachedBody(), &b);
    steps(10);
    EXPECT_LT(g.transform().position().y, 5.0f);
    // And removing it makes them static again where they are.
    scene.destroyImmediate(b);
    EXPECT_EQ(c.attachedBody(), nullptr);
    float y = g.transform().position().y;
    steps(10);
    // Exact, because a static collider must stay where the removed body left it.
    EXPECT_EQ(g.transform().position().y, y);
    EXPECT_TRUE(physics->lineCast({0, y + 3}, {0, y}));
}

TEST_F(BodyTest, ReparentingACollidersObjectMovesItOntoTheNewBody) {
    GameObject& carrier = make("Carrier", {0, 10});
    Body& b = body(carrier, BodyType::Dynamic, 0.0f);
    box(carrier, {1, 1});
    go(carrier);
    GameObject& crate = make("Crate", {5, 10});
    BoxCollider& c = box(crate, {1, 1});
    go(crate);
    EXPECT_EQ(c.attachedBody(), nullptr);
    crate.transform().setParent(&carrier.transform());
    physics->syncTransforms();
    // The crate's collider has left the static world and joined the carrier's body, so it now
    // moves with the carrier's velocity.
    EXPECT_EQ(c.attachedBody(), &b);
    b.setVelocity({0, -6});
    steps(10);
    // Reparenting kept the crate's world position. Ten steps at -6 then take it from 10 to 9, and
    // its top to 9.5.
    EXPECT_NEAR(crate.transform().position().y, 9.0f, 1e-4f);
    auto hit = physics->lineCast({5, 20}, {5, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 9.5f, 1e-3f);
    crate.transform().setParent(nullptr);
    physics->syncTransforms();
    EXPECT_EQ(c.attachedBody(), nullptr);
    steps(10);
    EXPECT_NEAR(crate.transform().position().y, 9.0f, 1e-4f);  // static again, where it was left
}

TEST_F(BodyTest, AKinematicTriggerKeepsWorkingWhenItsBodyTurnsDynamic) {
    ContactProbe& z = zone("Zone", {0, 0}, {1, 1});
    GameObject& g = make("Bullet", {-3, 0});
    Body& b = body(g, BodyType::Kinematic, 0.0f);
    circle(g, 0.2f, true);
    ContactProbe& bp = probe(go(g));
    b.setVelocity({6, 0});
    // Forty steps of 0.1 carry the bullet from -3 to 1. It is clear of the zone at 0.5 + 0.2 =
    // 0.7, so both begin and end have been reported by then.
    steps(40);  // through the zone once
    EXPECT_EQ(bp.count("trigger-begin:Zone"), 1);
    EXPECT_EQ(bp.count("trigger-end:Zone"), 1);
    // Gravity scale 0 keeps the now dynamic bullet at the zone's height on its way back. Its
    // collider must still be a trigger and report a second pass.
    b.setType(BodyType::Dynamic);
    b.setVelocity({-6, 0});
    steps(40);  // and back
    EXPECT_EQ(bp.count("trigger-begin:Zone"), 2);
    EXPECT_EQ(z.count("trigger-end:Bullet"), 2);
}

TEST_F(BodyTest, ChangingTheBodyTypeAtRunTime) {
    GameObject& g = make("Platform", {0, 5});
    Body& b = body(g, BodyType::Kinematic);
    box(g, {2, 0.5f});
    go(g);
    steps(10);
    EXPECT_EQ(g.transform().position().y, 5.0f);
    b.setType(BodyType::Dynamic);
    steps(10);
    float y = g.transform().position().y;
    EXPECT_LT(y, 5.0f);
    // Turned static in mid-fall, the platform must stop at once and drop the speed it had gained,
    // hence the exact comparison below.
    b.setType(BodyType::Static);
    steps(10);
    EXPECT_EQ(g.transform().position().y, y);
}

TEST_F(BodyTest, CollidersScaleWithTheirObject) {
    GameObject& g = make("Block", {0, 0});
    g.transform().setLocalScale({2, 3});
    box(g, {1, 1});
    go(g);
    auto hit = physics->lineCast({5, 0}, {0, 0});
    ASSERT_TRUE(hit);
    // The 1 by 1 box scaled by (2, 3) reaches 1 along x and 1.5 along y from its centre.
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-4f);
    hit = physics->lineCast({0, 5}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-4f);
    // The size of the scale counts and not its sign: -4 gives a half width of 2, and the mirrored
    // box must stay solid.
    g.transform().setLocalScale({-4, 3});  // mirrored, as the enemies flip their art
    physics->syncTransforms();
    hit = physics->lineCast({5, 0}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 2.0f, 1e-4f);
}

TEST_F(BodyTest, BadValuesAreRefusedWithALogLine) {
    // Keeps the expected messages out of the test output, while Log::contains() still finds them.
    // The setting outlives the test, so it is switched back on at the end.
    Log::setPrinting(false);
    GameObject& g = go(make("Crate", {0, 0}));
    Body& b = g.addComponent<Body>();
    EXPECT_FALSE(b.setMass(0.0f));
    EXPECT_TRUE(Log::contains("Body on 'Crate': mass must be positive"));
    // A refused value leaves the old one in place, here the default mass of 1.
    EXPECT_EQ(b.mass(), 1.0f);
    b.setVelocity({NAN, 0});
    EXPECT_TRUE(Log::contains("velocity must be finite"));
    BoxCollider& c = box(g, {1, 1});
    EXPECT_FALSE(c.setSize({0, 1}));
    EXPECT_TRUE(Log::contains("BoxCollider on 'Crate': size: both sides must be positive"));
    EXPECT_EQ(c.size(), (Vec2{1, 1}));
    auto& e = g.addComponent<EdgeCollider>();
    // Two points are enough for an open edge, but the true asks for a closed loop, which needs
    // three.
    EXPECT_FALSE(e.setPoints({{0, 0}, {1, 0}}, true));
    EXPECT_TRUE(Log::contains("an edge loop needs at least 3 points"));
    Log::setPrinting(true);
}

TEST_F(BodyTest, WithoutAPhysicsWorldBodiesAndCollidersAreInertData) {
    Log::setPrinting(false);
    Scene bare;
    GameObject& g = bare.createObject("Lonely");
    Body& b = g.addComponent<Body>();
    g.addComponent<BoxCollider>();
    b.setVelocity({1, 2});
    b.addForce({1, 1});
    bare.step(kStep);
    // The velocity is stored but nothing acts on it: the object stays at the origin, and the added
    // force doesn't change the stored value.
    EXPECT_EQ(b.velocity(), (Vec2{1, 2}));
    EXPECT_EQ(g.transform().position(), (Vec2{0, 0}));
    EXPECT_TRUE(Log::contains("Body on 'Lonely': the scene has no PhysicsWorld"));
    EXPECT_TRUE(Log::contains("BoxCollider on 'Lonely': the scene has no PhysicsWorld"));
    Log::setPrinting(true);
}

}  // namespace
