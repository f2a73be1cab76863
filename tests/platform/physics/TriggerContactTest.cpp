// Trigger begin / continue / end, and what happens when one side goes away.
#include "PhysicsTestSupport.h"

using namespace engine;
using physicstest::ContactProbe;
using physicstest::PhysicsTest;

namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A ball resting inside a zone, both probed, contact begun.
    struct Overlap {
        ContactProbe* zone;
        GameObject* ball;
        ContactProbe* ballProbe;
    };
    // Gives a test an open contact with empty records, so that whatever the probes hold afterwards
    // was caused by the test itself.
    Overlap overlap() {
        Overlap o;
        o.zone = &zone("Zone", {0, 0}, {2, 2});
        o.ball = &make("Ball", {0, 0});
        body(*o.ball, BodyType::Dynamic, 0.0f);
        circle(*o.ball, 0.25f);
        o.ballProbe = &probe(*o.ball);
        go(*o.ball);
        steps(3);
        // An ASSERT would not compile here, as it needs a function returning void.
        EXPECT_EQ(o.zone->count("trigger-begin:Ball"), 1);
        o.zone->clear();
        o.ballProbe->clear();
        return o;
    }
};

// Sends a ball right through a zone and checks that both sides get the same story: one begin, an
// unbroken run of continues, one end.
TEST_F(TriggerTest, EnterStayLeaveGivesBeginThenAContinueEachStepThenEnd) {
    // Centred at 5 and 2 wide, so it spans x from 4 to 6.
    ContactProbe& z = zone("Zone", {5, 0}, {2, 2});
    GameObject& b = ball("Ball", {0, 0}, {6, 0});  // 0.1 per step
    ContactProbe& bp = probe(b);
    // Takes the ball to about x = 10, well clear of the zone, so the end has come by then.
    steps(100);

    for (ContactProbe* p : {&z, &bp}) {
        const std::string other = p == &z ? "Ball" : "Zone";
        // The least a crossing can give is begin, continue, end. It is an ASSERT because front()
        // and back() need a list that is not empty.
        ASSERT_GE(p->events.size(), 3u);
        EXPECT_EQ(p->events.front(), "trigger-begin:" + other);
        EXPECT_EQ(p->events.back(), "trigger-end:" + other);
        EXPECT_EQ(p->count("trigger-begin:" + other), 1);
        EXPECT_EQ(p->count("trigger-end:" + other), 1);
        // One continue in every step strictly between the begin and the end.
        std::size_t n = p->events.size();
        EXPECT_EQ(p->count("trigger-continue:" + other), static_cast<int>(n - 2));
        // With one event per step, n events span n - 1 frames: a begin in frame 38 and an end in
        // frame 63 would make 26 events, 24 of them continues.
        EXPECT_EQ(p->frames.back() - p->frames.front(), n - 1);
        // Compares neighbours too, since the right total span could still hide a gap made up for
        // by two events in one frame.
        for (std::size_t i = 1; i < n; ++i) EXPECT_EQ(p->frames[i], p->frames[i - 1] + 1);
    }
    // It enters as its right edge passes x = 4 and leaves once its left edge
    // passes 6 (Box2D sees a step's contacts at its start, hence the slack).
    EXPECT_NEAR(0.1f * static_cast<float>(z.frames.front()), 4.0f - 0.25f, 0.25f);
    // At 0.1 per step, the slack of 0.25 is two and a half steps either way.
    EXPECT_NEAR(0.1f * static_cast<float>(z.frames.back()), 6.0f + 0.25f, 0.25f);
    EXPECT_EQ(z.collisions.size(), 0u);
    EXPECT_EQ(physics->openContactCount(), 0u);
}

TEST_F(TriggerTest, ContinueReportsEveryStepOfALongStay) {
    auto o = overlap();
    steps(10);
    EXPECT_EQ(o.zone->count("trigger-continue:Ball"), 10);
    EXPECT_EQ(o.ballProbe->count("trigger-continue:Zone"), 10);
    // Ten steps and ten events in total, so no second begin or early end slipped in between the
    // continues.
    EXPECT_EQ(o.zone->events.size(), 10u);
}

struct Departure {
    // More than a label: the test compares it with "destroy" to single out the delayed case.
    const char* name;
    std::function<void(Scene&, GameObject& ball)> leave;
    std::function<void(GameObject& ball)> comeBack;  // empty: gone for good
    bool ballStillHearsEnd;                          // its object stays active
};

void PrintTo(const Departure& d, std::ostream* os) { *os << d.name; }

class DepartureTest : public TriggerTest, public ::testing::WithParamInterface<Departure> {};

// Starts from an open contact and takes the ball away in one of several ways. The zone must hear
// the end inside that call, before any further step, except for the delayed destroy. Ways that can
// be undone are then undone, and the contact must begin again.
TEST_P(DepartureTest, TheOtherSideGetsOneEndAtOnceAndABeginOnReturn) {
    const Departure& d = GetParam();
    auto o = overlap();
    // Taken before the ball leaves, because some ways destroy the probe. The handle then tests
    // false, where the raw pointer would dangle.
    Handle<ContactProbe> ballProbe(o.ballProbe);
    d.leave(scene, *o.ball);
    if (std::string(d.name) == "destroy") {
        EXPECT_EQ(o.zone->events.size(), 0u);
        steps(1);  // marked only: it keeps running until the end of this frame
        ASSERT_EQ(o.zone->events, (std::vector<std::string>{"trigger-continue:Ball", "trigger-end:Ball"}));
        // Drops the last continue, so the check below is the same for every way of leaving.
        o.zone->events.erase(o.zone->events.begin());
    }
    EXPECT_EQ(o.zone->events, std::vector<std::string>{"trigger-end:Ball"});
    if (ballProbe) {
        // A ball that is merely deactivated still has its probe but hears nothing; one that lost
        // only its collider or body hears the end as the zone does.
        EXPECT_EQ(ballProbe->count("trigger-end:Zone"), d.ballStillHearsEnd ? 1 : 0);
    }
    steps(3);
    EXPECT_EQ(o.zone->events.size(), 1u);  // nothing more while it is away
    EXPECT_EQ(physics->openContactCount(), 0u);
    // A std::function made from nullptr is empty and tests false, which ends the case for ways
    // that cannot be undone.
    if (!d.comeBack) return;
    d.comeBack(*o.ball);
    // Coming back needs a step to be noticed, unlike leaving, which was reported at once.
    steps(1);
    EXPECT_EQ(o.zone->events.back(), "trigger-begin:Ball");
    EXPECT_EQ(physics->openContactCount(), 1u);
}

// Three of the seven ways can be undone. After removeBody the collider is still inside the zone,
// yet the checks allow no new begin, as the next test explains.
INSTANTIATE_TEST_SUITE_P(
    Ways, DepartureTest,
    ::testing::Values(
        Departure{"destroy", [](Scene& s, GameObject& b) { s.destroy(b); }, nullptr, false},
        Departure{"destroyImmediate", [](Scene& s, GameObject& b) { s.destroyImmediate(b); }, nullptr, false},
        Departure{"deactivate", [](Scene&, GameObject& b) { b.setActive(false); },
                  [](GameObject& b) { b.setActive(true); }, false},
        Departure{"disableCollider", [](Scene&, GameObject& b) { b.getComponent<Collider>()->setEnabled(false); },
                  [](GameObject& b) { b.getComponent<Collider>()->setEnabled(true); }, true},
        Departure{"disableBody", [](Scene&, GameObject& b) { b.getComponent<Body>()->setEnabled(false); },
                  [](GameObject& b) { b.getComponent<Body>()->setEnabled(true); }, true},
        Departure{"removeCollider", [](Scene& s, GameObject& b) { s.destroyImmediate(*b.getComponent<Collider>()); },
                  nullptr, true},
        Departure{"removeBody", [](Scene& s, GameObject& b) { s.destroyImmediate(*b.getComponent<Body>()); }, nullptr,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, RemovingTheBodyLeavesItsColliderStaticAndThenStaticMeetsStaticNever) {
    auto o = overlap();
    // Removes just the Body component; the collider stays on the object and remains in the
    // simulation without one.
    scene.destroyImmediate(*o.ball->getComponent<Body>());
    EXPECT_EQ(o.zone->events, std::vector<std::string>{"trigger-end:Ball"});
    Collider* c = o.ball->getComponent<Collider>();
    EXPECT_EQ(c->attachedBody(), nullptr);
    EXPECT_TRUE(c->isSimulated());
    steps(3);
    // The ball still lies inside the zone, but Box2D makes no contacts between two static shapes,
    // so the end is the last event.
    EXPECT_EQ(o.zone->events.size(), 1u);
}

TEST_F(TriggerTest, AHookMayDestroyItsOwnObject) {
    ContactProbe& z = zone("Zone", {0, 0}, {2, 2});
    GameObject& b = make("Coin", {0, 0});
    body(b, BodyType::Dynamic, 0.0f);
    circle(b, 0.25f, true);
    ContactProbe& bp = probe(b);
    bp.react = [](ContactProbe& self, Collider&, const std::string& hook) {
        // destroy only marks the object, so the probe is still alive when this hook returns to its
        // caller.
        if (hook == "trigger-begin") self.scene().destroy(self.gameObject());
    };
    Handle<GameObject> coin(&go(b));
    steps(1);
    EXPECT_FALSE(coin);
    EXPECT_EQ(z.events, (std::vector<std::string>{"trigger-begin:Coin", "trigger-end:Coin"}));
    EXPECT_EQ(z.frames[0], z.frames[1]);  // the end comes as the coin goes, at the end of that frame
    // The zone's collider is the one left.
    EXPECT_EQ(physics->colliderCount(), 1u);
    steps(2);
    EXPECT_EQ(z.events.size(), 2u);
}

TEST_F(TriggerTest, AHookThatDeactivatesItsObjectStopsTheRestOfItsHooksAndEndsTheContact) {
    ContactProbe& z = zone("Zone", {0, 0}, {2, 2});
    GameObject& b = make("Coin", {0, 0});
    circle(b, 0.25f, true);
    body(b, BodyType::Kinematic);
    ContactProbe& first = probe(b);
    ContactProbe& second = probe(b);
    // Reacts to whichever hook comes first. The object is inactive from then on, so the second
    // probe misses the begin and the first never hears the end.
    first.react = [](ContactProbe& self, Collider&, const std::string&) { self.gameObject().setActive(false); };
    go(b);
    steps(1);
    EXPECT_EQ(first.events, std::vector<std::string>{"trigger-begin:Zone"});
    EXPECT_TRUE(second.events.empty());
    // The zone heard the begin first (it is the older collider), then the end at once.
    EXPECT_EQ(z.events, (std::vector<std::string>{"trigger-begin:Coin", "trigger-end:Coin"}));
}

TEST_F(TriggerTest, AHookMayDestroyTheOtherObjectAtOnce) {
    ContactProbe& z = zone("Zone", {0, 0}, {2, 2});
    z.react = [](ContactProbe& self, Collider& other, const std::string& hook) {
        // Limited to the begin because the end arrives nested inside this very call, and reacting
        // to that as well would try to destroy the ball a second time.
        if (hook == "trigger-begin") self.scene().destroyImmediate(other.gameObject());
    };
    GameObject& b = ball("Ball", {0, 0}, {0, 0});
    ContactProbe& bp = probe(b);
    // The reference b dangles once the hook has run; the handle can still be asked.
    Handle<GameObject> ballHandle(&b);
    (void)bp;
    steps(1);
    EXPECT_FALSE(ballHandle);
    // The end arrives at once, inside the zone's own begin hook that removed the ball.
    EXPECT_EQ(z.events, (std::vector<std::string>{"trigger-begin:Ball", "trigger-end:Ball"}));
    // Further steps would bring out a contact that still referred to the destroyed ball.
    steps(2);
    EXPECT_EQ(z.events.size(), 2u);
    EXPECT_EQ(physics->openContactCount(), 0u);
}

TEST_F(TriggerTest, DisabledComponentsStillHearContacts) {
    ContactProbe& z = zone("Zone", {0, 0}, {2, 2});
    // Only the listening component is disabled. The zone's collider stays enabled, so the contact
    // exists and the hooks still reach the probe.
    z.setEnabled(false);
    ball("Ball", {0, 0}, {0, 0});
    steps(2);
    EXPECT_EQ(z.events, (std::vector<std::string>{"trigger-begin:Ball", "trigger-continue:Ball"}));
}

// Zone and Ball hang under one parent and go together, so neither should be told that the other
// has left.
TEST_F(TriggerTest, TearingDownAWholeLevelSendsNoHooks) {
    GameObject& level = go(make("Level", {0, 0}));
    GameObject& zoneObj = makeChild("Zone", {0, 0}, level);
    box(zoneObj, {2, 2}, true);
    ContactProbe& z = probe(zoneObj);
    go(zoneObj);
    GameObject& b = makeChild("Ball", {0, 0}, level);
    body(b, BodyType::Dynamic, 0.0f);
    circle(b, 0.25f);
    ContactProbe& bp = probe(b);
    go(b);
    steps(2);
    z.clear();
    bp.clear();
    std::vector<std::string> heard;
    // One lambda serves both probes and records into a local list by reference; the objects
    // holding it are gone before the list is.
    z.react = bp.react = [&](ContactProbe&, Collider& o, const std::string& h) {
        heard.push_back(h + ":" + o.gameObject().name());
    };
    scene.destroy(level);
    steps(1);
    // Looks for ends alone, not for an empty list, because the level is only marked and may still
    // get a continue during its last step.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "trigger-end:Ball") +
                  std::count(heard.begin(), heard.end(), "trigger-end:Zone"),
              0);
    EXPECT_EQ(physics->colliderCount(), 0u);
    EXPECT_EQ(physics->bodyCount(), 0u);
}

TEST_F(TriggerTest, TriggerAgainstSolidGivesTriggerHooksOnly) {
    ContactProbe& z = zone("Zone", {0, 0}, {2, 2});
    // Spans y from 0.25 to 0.75, wholly inside the zone but off centre, so a zone that pushed
    // would have a direction to push it in.
    GameObject& b = make("Crate", {0, 0.5f});
    body(b, BodyType::Dynamic, 0.0f);
    box(b, {0.5f, 0.5f});
    ContactProbe& bp = probe(b);
    go(b);
    steps(3);
    EXPECT_EQ(z.count("trigger-begin:Crate"), 1);
    EXPECT_EQ(bp.count("trigger-begin:Zone"), 1);
    EXPECT_EQ(z.collisions.size() + bp.collisions.size(), 0u);
    // Triggers never push: the crate has not moved.
    EXPECT_EQ(b.transform().position(), (Vec2{0, 0.5f}));
}

TEST_F(TriggerTest, SceneShutdownWithOpenContactsIsSafe) {
    // A scene of its own, so that it can be torn down in the middle of the test while a contact is
    // open.
    auto scene2 = std::make_unique<Scene>();
    scene2->addSystem(std::make_unique<PhysicsWorld>());
    GameObject& z = scene2->createObject("Zone");
    z.addComponent<BoxCollider>().setTrigger(true);
    GameObject& b = scene2->createObject("Ball");
    b.addComponent<Body>().setGravityScale(0);
    b.addComponent<CircleCollider>();
    scene2->step(kStep);
    // Makes sure there is an open contact; without one the shutdown below would test nothing.
    EXPECT_EQ(PhysicsWorld::of(*scene2)->openContactCount(), 1u);
    scene2.reset();  // objects go before the world
    // Getting here without a crash is the result.
    SUCCEED();
}

}  // namespace
