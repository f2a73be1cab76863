// Free triggers (no Body) ride on static hosts shared per stretch of x, their
// shapes placed in world space: they must overlap exactly where a static body
// of their own would have put them, and keep doing so when moved, removed or
// made solid.
#include <box2d/box2d.h>

#include <tuple>

#include "PhysicsTestSupport.h"

using namespace engine;
using physicstest::ContactProbe;
using physicstest::PhysicsTest;

namespace {

// Steps the physics world directly, without scene.step, so that one call pairs with one step of a
// plain Box2D world run beside it.
class SharedTriggerHostTest : public PhysicsTest {
protected:
    void step() { physics->onPhysicsStep(scene, kStep); }
};

// Deterministic scatter: fractions that land off any tidy grid.
float scatter(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so a given i and salt give the same value on each
    // run. The salt gives one piece unrelated values for its x, y, size and so on. The remainder
    // is at most 10006, which keeps the result in [0, 1).
    unsigned v = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return static_cast<float>(v % 10007u) / 10007.0f;
}

// One trigger, described once and built twice: on a raw Box2D body and as a game object.
struct Piece {
    Vec2 at, offset;
    bool round;
    float size;  // radius, or the side of a square
    float turn;  // degrees; turned ones keep a body of their own
};

// Scatters 240 pieces over x from -2 to 38 and y from -1 to 5. The moduli mix the variants: every
// third is a circle, every fifth has an offset and every 17th is turned, so some, such as piece 0,
// combine all three.
std::vector<Piece> layout() {
    std::vector<Piece> out;
    for (int i = 0; i < 240; ++i) {
        Piece p;
        p.at = {40.0f * scatter(i, 1) - 2.0f, 6.0f * scatter(i, 2) - 1.0f};
        p.offset = i % 5 == 0 ? Vec2{0.3f * scatter(i, 3), -0.2f * scatter(i, 4)} : Vec2{};
        p.round = i % 3 == 0;
        p.size = 0.2f + 0.7f * scatter(i, 5);
        p.turn = i % 17 == 0 ? 30.0f * scatter(i, 6) : 0.0f;
        out.push_back(p);
    }
    return out;
}

// What Box2D reports for the same pieces, each on a static body of its own.
class RawTriggers : public b2ContactListener {
public:
    std::vector<std::tuple<int, int, bool>> events;  // step, piece, began
    // Set by the test before each raw step, since the callbacks carry no step number.
    int step = 0;
    void BeginContact(b2Contact* c) override { note(c, true); }
    void EndContact(b2Contact* c) override { note(c, false); }

private:
    void note(b2Contact* c, bool began) {
        // Fixtures store their index plus one, because an unset pointer is 0. Piece 7 stores 8 and
        // reads back as 7, while the ball reads as -1, so the larger of the two is the piece
        // whichever side it is on.
        auto piece = [](b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer) - 1; };
        int i = std::max(piece(c->GetFixtureA()), piece(c->GetFixtureB()));
        events.emplace_back(step, i, began);
    }
};

TEST_F(SharedTriggerHostTest, FreeTriggersOverlapOnTheSameStepsAsOnStaticBodiesOfTheirOwn) {
    const std::vector<Piece> pieces = layout();
    // In 900 steps (15 seconds) the ball goes from (-3, -0.6) to about (43.5, 6.45), so it starts
    // left of the scattered pieces and ends beyond them.
    const Vec2 start{-3.0f, -0.6f}, velocity{3.1f, 0.47f};
    const float radius = 0.25f;

    b2World raw({0.0f, -9.81f});
    RawTriggers rawEvents;
    raw.SetContactListener(&rawEvents);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        b2BodyDef d;
        d.position = {p.at.x, p.at.y};
        d.angle = p.turn * kDegToRad;
        b2Body* host = raw.CreateBody(&d);
        // Both shapes can live on the stack for one pass of the loop, as CreateFixture clones the
        // shape it is given.
        b2CircleShape circleShape;
        b2PolygonShape square;
        b2FixtureDef f;
        f.isSensor = true;
        f.density = 0.0f;
        f.userData.pointer = i + 1;
        if (p.round) {
            circleShape.m_p = {p.offset.x, p.offset.y};
            circleShape.m_radius = p.size;
            f.shape = &circleShape;
        } else {
            const float h = p.size * 0.5f;
            const Vec2 o = p.offset;
            // The offset goes into the corners, in the body's own frame, so a turned body swings
            // it around with the square.
            b2Vec2 v[4] = {{o.x - h, o.y - h}, {o.x + h, o.y - h}, {o.x + h, o.y + h}, {o.x - h, o.y + h}};
            square.Set(v, 4);
            f.shape = &square;
        }
        host->CreateFixture(&f);
    }
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = {start.x, start.y};
    bd.gravityScale = 0.0f;
    bd.linearVelocity = {velocity.x, velocity.y};
    b2CircleShape ballShape;
    ballShape.m_radius = radius;
    raw.CreateBody(&bd)->CreateFixture(&ballShape, 1.0f);

    std::vector<ContactProbe*> probes;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        GameObject& g = make("Piece" + std::to_string(i), p.at);
        g.transform().setRotation(p.turn);
        // The two branches return different collider types, so each is cast to the common base.
        Collider& c = p.round ? static_cast<Collider&>(circle(g, p.size, true))
                              : static_cast<Collider&>(box(g, {p.size, p.size}, true));
        c.setOffset(p.offset);
        probes.push_back(&probe(g));
        go(g);
    }
    ball("Ball", start, velocity, radius);

    std::vector<std::tuple<int, int, bool>> layerEvents;
    // How many of each probe's events have been read, so that only new ones are credited to the
    // current step.
    std::vector<std::size_t> seen(pieces.size(), 0);
    for (int s = 0; s < 900; ++s) {
        rawEvents.step = s;
        // Uses the layer's own iteration counts, so both worlds solve a step alike.
        raw.Step(kStep, physics->velocityIterations(), physics->positionIterations());
        step();
        for (std::size_t i = 0; i < probes.size(); ++i)
            for (; seen[i] < probes[i]->events.size(); ++seen[i]) {
                const std::string& e = probes[i]->events[seen[i]];
                // The raw listener records only begin and end, so continues have no partner to
                // compare with.
                if (e.rfind("trigger-continue", 0) == 0) continue;
                layerEvents.emplace_back(s, static_cast<int>(i), e.rfind("trigger-begin", 0) == 0);
            }
    }
    // Within a step the raw events come in callback order and the others in piece order; sorting
    // both makes the lists comparable.
    std::sort(rawEvents.events.begin(), rawEvents.events.end());
    std::sort(layerEvents.begin(), layerEvents.end());
    // Keeps the comparison below from passing on two empty or nearly empty lists.
    EXPECT_GT(rawEvents.events.size(), 40u) << "the ball crosses many pieces";
    EXPECT_EQ(layerEvents, rawEvents.events);
}

TEST_F(SharedTriggerHostTest, AMovedOrRemovedTriggerReportsWhereItIsAndLeavesItsNeighboursAlone) {
    GameObject& b = make("Ball", {0, 0});
    body(b, BodyType::Dynamic, 0.0f);
    circle(b, 0.25f);
    ContactProbe& ballProbe = probe(b);
    go(b);
    ContactProbe& stay = zone("Stay", {0.5f, 0}, {1, 1});  // same stretch of x as the others
    ContactProbe& mover = zone("Mover", {3, 0}, {1, 1});
    ContactProbe& leaver = zone("Leaver", {-0.5f, 0}, {1, 1});
    // The ball's edge is at 0.25. Stay covers x from 0 to 1 and Leaver from -1 to 0, so both
    // overlap it; Mover begins at 2.5 and does not.
    steps(2);
    EXPECT_EQ(stay.count("trigger-begin:Ball"), 1);
    EXPECT_EQ(leaver.count("trigger-begin:Ball"), 1);
    EXPECT_EQ(mover.events.size(), 0u);

    mover.transform().setPosition({0.2f, 0.1f});  // onto the ball
    leaver.gameObject().setActive(false);
    // Checked before the next step: deactivating the object must itself deliver the end to the
    // ball.
    EXPECT_EQ(ballProbe.count("trigger-end:Leaver"), 1) << "ends at once";
    steps(1);
    EXPECT_EQ(mover.count("trigger-begin:Ball"), 1);
    mover.transform().setPosition({3, 0});  // and off again
    steps(1);
    EXPECT_EQ(mover.count("trigger-end:Ball"), 1);
    EXPECT_EQ(stay.count("trigger-end:Ball"), 0);
    // Stay began on the first of four steps, so it hears a continue on the other three,
    // undisturbed by its neighbours' changes.
    EXPECT_EQ(stay.count("trigger-continue:Ball"), 3);
    EXPECT_EQ(physics->openContactCount(), 1u);

    // The last users of a host gone and back: a new host, the same overlap.
    stay.gameObject().setActive(false);
    // Leaver is already inactive, so at this point none of the three zones is active.
    mover.gameObject().setActive(false);
    stay.gameObject().setActive(true);
    steps(1);
    EXPECT_EQ(stay.count("trigger-begin:Ball"), 2);
}

TEST_F(SharedTriggerHostTest, AFreeTriggerMadeSolidHoldsWhatFallsOnIt) {
    GameObject& floor = make("Floor", {4, 0});
    BoxCollider& floorBox = box(floor, {2, 0.5f}, true);
    go(floor);
    // One step as a trigger first, so that the switch to solid happens on a collider already in
    // the world.
    steps(1);
    floorBox.setTrigger(false);
    GameObject& b = make("Ball", {4, 2});
    body(b, BodyType::Dynamic);
    circle(b, 0.25f);
    ContactProbe& p = probe(b);
    go(b);
    steps(120);
    EXPECT_EQ(p.count("collision-begin:Floor"), 1);
    // The floor's top is at 0.25 and the ball's radius is 0.25, so its centre rests at 0.5.
    EXPECT_NEAR(b.transform().position().y, 0.25f + 0.25f, 0.05f);
}

TEST_F(SharedTriggerHostTest, OutlinesAndLineCastsSeeASharedTriggerInTheWorld) {
    GameObject& g = make("Zone", {10, 2});
    box(g, {2, 1}, true).setOffset({0.5f, 0});
    go(g);
    // No step has run: the trigger must be in place as soon as it is activated. Its centre is at
    // 10 + 0.5 and it is 2 wide, so it spans 9.5 to 11.5 and the cast enters at 9.5.
    auto hit = physics->lineCast({0, 2}, {20, 2}, PhysicsWorld::kAllLayers, true);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 9.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(physics->lineCast({0, 2}, {20, 2})) << "triggers only on request";

    auto outlines = physics->colliderOutlines();
    ASSERT_EQ(outlines.size(), 1u);
    // Start beyond any expected corner so the first point replaces them. Taking the extremes makes
    // the check independent of the order and number of outline points.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 q : outlines[0].points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    EXPECT_NEAR(minX, 9.5f, 1e-4f);
    EXPECT_NEAR(maxX, 11.5f, 1e-4f);
    EXPECT_NEAR(minY, 1.5f, 1e-4f);
    EXPECT_NEAR(maxY, 2.5f, 1e-4f);
}

}  // namespace
