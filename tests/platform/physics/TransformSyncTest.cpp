// The world follows every way a transform can change: the step looks only
// at what the scene's moved list names, so a change that missed the list
// would leave a collider or body behind.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "PhysicsTestSupport.h"

using namespace engine;
using physicstest::ContactProbe;
using physicstest::PhysicsTest;

namespace {

// A static post on a child of a two-level rig, a kinematic cart beside it.
struct Rig {
    GameObject* top;
    GameObject* arm;
    GameObject* post;
};

// The change runs on a settled rig and one step follows. For postAt, x picks the column to probe
// and y is the expected top: an unscaled, upright post at height h has its top at h + 0.5.
struct SyncCase {
    const char* name;
    std::function<void(Rig&)> change;
    Vec2 postAt;  // where a downward ray finds the post's top after the change
};
void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class TransformSyncTest : public PhysicsTest, public ::testing::WithParamInterface<SyncCase> {
protected:
    // All three objects start at the origin, so the post's local and world positions agree and a
    // case's numbers can be read straight off its change.
    Rig rig() {
        GameObject& top = go(make("Top", {0, 0}));
        GameObject& arm = go(makeChild("Arm", {0, 0}, top));
        GameObject& post = makeChild("Post", {0, 0}, arm);
        box(post, {1, 1});
        go(post);
        steps(2);  // settled, nothing left in the moved list
        return {&top, &arm, &post};
    }
    // The top of whatever stands under x, or nothing.
    std::optional<float> topAt(float x) {
        // The ray runs downward, so the first hit is the top surface. It spans y from 50 to -50,
        // and a case has to keep the post inside that range.
        auto hit = physics->lineCast({x, 50}, {x, -50});
        return hit ? std::optional<float>(hit->point.y) : std::nullopt;
    }
};

// Settles the rig, applies one change and allows a single step for the collider to catch up, then
// looks for it with a ray instead of asking the transform, which would be right even if the
// physics side had not followed.
TEST_P(TransformSyncTest, TheColliderIsFoundWhereItsTransformNowIs) {
    Rig r = rig();
    GetParam().change(r);
    steps(1);
    Vec2 at = GetParam().postAt;
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(topAt(at.x)) << "no collider under x " << at.x;
    EXPECT_NEAR(*topAt(at.x), at.y, 1e-3f);
    // A case that ends in column 0 has its old and new places under the same ray, so the old place
    // can be probed only when x changed.
    if (at.x != 0.0f) {
        EXPECT_FALSE(topAt(0.0f)) << "still at the old place too";
    }
}

// The cases cover the post's own transform, its ancestors' and its place in the hierarchy. For the
// rotation, a unit square turned by 45 degrees stands on a corner, and its top is half the
// diagonal above the centre: 0.7071.
INSTANTIATE_TEST_SUITE_P(
    EachWayToMove, TransformSyncTest,
    ::testing::Values(SyncCase{"ItsOwnWorldPosition",
                               [](Rig& r) {
                                   r.post->transform().setPosition({5, 0});
                               },
                               {5, 0.5f}},
                      SyncCase{"ItsOwnLocalPosition",
                               [](Rig& r) {
                                   r.post->transform().setLocalPosition({0, 3});
                               },
                               {0, 3.5f}},
                      SyncCase{"ATranslate",
                               [](Rig& r) {
                                   r.post->transform().translate({-4, 0});
                               },
                               {-4, 0.5f}},
                      SyncCase{"ItsScale",
                               [](Rig& r) {
                                   // The box is 1 high and centred on the post, so a scale of 4
                                   // reaches from -2 to 2.
                                   r.post->transform().setLocalScale({1, 4});
                               },
                               {0, 2.0f}},
                      SyncCase{"ItsRotation", [](Rig& r) { r.post->transform().setRotation(45); }, {0, 0.7071f}},
                      SyncCase{"ItsParent",
                               [](Rig& r) {
                                   // Only the arm is touched; the post's local position stays (0,
                                   // 0), so the change has to reach the collider through the
                                   // hierarchy.
                                   r.arm->transform().setLocalPosition({7, 0});
                               },
                               {7, 0.5f}},
                      SyncCase{"ItsGrandparent",
                               [](Rig& r) {
                                   r.top->transform().setPosition({-6, 2});
                               },
                               {-6, 2.5f}},
                      SyncCase{"AGrandparentsScale",
                               [](Rig& r) {
                                   // Scale passes down two levels: the box becomes 2 high and its
                                   // top rises from 0.5 to 1.
                                   r.top->transform().setLocalScale({1, 2});
                               },
                               {0, 1.0f}},
                      SyncCase{"ANewParentElsewhere",
                               [](Rig& r) {
                                   Scene& scene = r.post->scene();
                                   GameObject& other = scene.createObject("Other");
                                   other.transform().setPosition({9, 1});
                                   // With false the post keeps its local (0, 0) and so lands on
                                   // Other at (9, 1), top at 1.5. Had it kept its world place it
                                   // would still be at the origin.
                                   r.post->transform().setParent(&other.transform(), false);
                               },
                               {9, 1.5f}},
                      SyncCase{"ANewParentMovedAStepLater",
                               [](Rig& r) {
                                   // Moved out from under Top, the arm's post follows its new parent only.
                                   Scene& scene = r.post->scene();
                                   GameObject& other = scene.createObject("Other");
                                   r.arm->transform().setParent(&other.transform(), false);
                                   // This step deals with the change of parent by itself, so the
                                   // test's own step afterwards has only the two moves below to go
                                   // on.
                                   scene.step(1.0f / 60.0f);
                                   other.transform().setPosition({3, 0});
                                   // A post still tied to Top would be carried away with it and be
                                   // missing from column 3.
                                   r.top->transform().setPosition({-8, 0});
                               },
                               {3, 0.5f}},
                      SyncCase{"AMoveUndoneAndDoneAgain",
                               [](Rig& r) {
                                   // Several changes fall within one step and only the final state
                                   // counts. The post's own offset is back to 0 when the arm
                                   // moves, so it ends at 2; a leftover offset would put it at 4.
                                   r.post->transform().setPosition({2, 0});
                                   r.post->transform().setPosition({0, 0});
                                   r.arm->transform().setPosition({2, 0});
                               },
                               {2, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// These cases take no parameter, so they have a suite of their own beside the parameterised one.
class TransformSyncBodyTest : public PhysicsTest {};

TEST_F(TransformSyncBodyTest, ASleepingBodyTeleportedToACheckpointWakesThere) {
    // The floor is 1 high and centred at -0.5, so its surface is y = 0 and the runner's unit box
    // rests at 0.5. It reaches from -50 to 50, which leaves ground under the teleport target at x
    // = 30.
    GameObject& floor = go(make("Floor", {0, -0.5f}));
    box(floor, {100, 1});
    GameObject& g = make("Runner", {0, 0.5f});
    Body& b = body(g, BodyType::Dynamic);
    b.setFreezeRotation(true);
    box(g, {1, 1});
    go(g);
    steps(240);  // at rest long enough for Box2D to put it to sleep
    ASSERT_NEAR(g.transform().position().y, 0.5f, 0.05f);
    // The point of the test depends on this: a body still awake would fall after the move without
    // having to be woken.
    ASSERT_FALSE(b.isAwake());
    g.transform().setPosition({30, 4});  // a respawn point above the floor
    steps(1);
    EXPECT_NEAR(b.position().x, 30.0f, 1e-4f);
    // Being even slightly below 4 after one step shows that the body is awake and gravity acts on
    // it.
    EXPECT_LT(b.position().y, 4.0f) << "it fell from there";
    steps(120);
    // The 30 units covered by the teleport must not turn into sideways speed, so x holds through
    // the whole fall.
    EXPECT_NEAR(g.transform().position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(g.transform().position().y, 0.5f, 0.05f);
}

TEST_F(TransformSyncBodyTest, ABodyMovedWhileDisabledComesBackAtItsNewPlace) {
    GameObject& g = make("Crate", {0, 0});
    Body& b = body(g, BodyType::Kinematic);
    box(g, {1, 1});
    go(g);
    steps(1);
    b.setEnabled(false);
    g.transform().setPosition({12, 0});
    steps(1);
    // The position is already the new one, but a disabled body leaves nothing there for the ray to
    // hit.
    EXPECT_FALSE(physics->lineCast({12, 5}, {12, -5}));
    b.setEnabled(true);
    steps(1);
    auto hit = physics->lineCast({12, 5}, {12, -5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &g);
    EXPECT_EQ(b.position(), (Vec2{12, 0}));
}

TEST_F(TransformSyncBodyTest, ABodyUnderAMovedParentIsTeleportedWithIt) {
    GameObject& holder = go(make("Holder", {0, 0}));
    GameObject& g = makeChild("Lift", {1, 0}, holder);
    Body& b = body(g, BodyType::Kinematic);
    box(g, {1, 1});
    go(g);
    steps(1);
    // Only the parent moves. Lift keeps its local (1, 0), so its body belongs at (1, 20).
    holder.transform().setPosition({0, 20});
    steps(1);
    EXPECT_EQ(b.position(), (Vec2{1, 20}));
}

TEST_F(TransformSyncBodyTest, ALayerChangeIsSeenByTheFilterAndByLineCasts) {
    GameObject& g = go(make("Post", {0, 0}));
    box(g, {1, 1});
    steps(1);
    const std::uint32_t layer5 = 1u << 5;
    // Run before the change to show that the mask really leaves the post out; otherwise the hit
    // further down would prove nothing.
    EXPECT_FALSE(physics->lineCast({0, 5}, {0, -5}, layer5));
    g.setLayer(5);
    steps(1);
    EXPECT_TRUE(physics->lineCast({0, 5}, {0, -5}, layer5));
}

TEST_F(TransformSyncBodyTest, ATriggerMovedOntoABodyBeginsAndOneMovedAwayEnds) {
    ball("Ball", {0, 0}, {0, 0});
    // The local variable hides the fixture's method of the same name from here on, its own
    // initialiser included, hence the qualified call.
    ContactProbe& zone = PhysicsTest::zone("Zone", {10, 0}, {1, 1});
    steps(60);  // the ball falls asleep
    EXPECT_EQ(zone.count("trigger-begin:Ball"), 0);
    // The ball is asleep and does not move, so the contact has to come from the zone's change of
    // place.
    zone.transform().setPosition({0, 0});
    steps(3);
    EXPECT_EQ(zone.count("trigger-begin:Ball"), 1);
    EXPECT_GE(zone.count("trigger-continue:Ball"), 1);
    zone.transform().setPosition({-10, 0});
    steps(2);
    EXPECT_EQ(zone.count("trigger-end:Ball"), 1);
}

TEST_F(TransformSyncBodyTest, AnObjectDestroyedAfterItMovedLeavesNothingBehind) {
    GameObject& g = go(make("Post", {0, 0}));
    box(g, {1, 1});
    GameObject& other = go(make("Other", {3, 0}));
    box(other, {1, 1});
    steps(1);
    // Both objects have a move waiting for the next step when one of them is destroyed. The step
    // must pass over the dead one and still carry out the other's move.
    g.transform().setPosition({5, 0});
    other.transform().setPosition({-5, 0});
    scene.destroyImmediate(g);
    steps(1);
    EXPECT_FALSE(physics->lineCast({5, 5}, {5, -5}));
    EXPECT_TRUE(physics->lineCast({-5, 5}, {-5, -5}));
    EXPECT_EQ(physics->colliderCount(), 1u);
}

}  // namespace
