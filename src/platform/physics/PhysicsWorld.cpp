/*
 * Keeps a Box2D world in step with scene objects. Showing a Body or Collider creates its Box2D
 * side and lists it in a slot array; hiding takes it off the list again. A step first carries
 * changed transforms into Box2D, then runs the solver, writes the resulting poses back to the
 * transforms and only then delivers contact events to components. Contact begins and ends gather
 * in the tracker, which is both listener and filter of the world. Event hooks may hide, destroy or
 * rebuild anything, so the code looks its state up again after running them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/Box2DAccess.h"
#include "platform/physics/BroadPhaseFiling.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/NearestRay.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/SharedStaticHosts.h"

namespace engine {

using detail::BodyState;
using detail::ColliderState;
using detail::kNoSlot;
using detail::WatchKind;
using Event = ContactTracker::Event;
using Phase = ContactTracker::Phase;

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Any value other than Kinematic or Static maps to dynamic.
b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Frames recomputed after a move differ from the stored one by rounding only
// unless the scale or the placement relative to the body really changed.
bool nearlyEqual(const Affine2& x, const Affine2& y) {
    // The tolerance grows with the value: a translation of 100 may differ by about 0.00101, a zero
    // entry by 0.00001. Comparing exactly would rebuild fixtures after plain moves, through
    // rounding alone.
    const float u[6] = {x.a, x.b, x.c, x.d, x.tx, x.ty};
    const float v[6] = {y.a, y.b, y.c, y.d, y.tx, y.ty};
    for (int i = 0; i < 6; ++i)
        if (std::fabs(u[i] - v[i]) > 1e-5f * (1.0f + std::fabs(u[i]))) return false;
    return true;
}

// The nearest Body on the collider's object or an ancestor.
Body* findBodyFor(const Collider& c, const Body* exclude) {
    // The collider's own object is looked at first, then each parent, so the closest Body wins. A
    // disabled Body counts too. The exclude argument lets a Body that is being destroyed be passed
    // over while it is still among its object's components.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* b = dynamic_cast<Body*>(comp.get()); b && b != exclude) return b;
    return nullptr;
}

// Object local space to the space of the Box2D body the collider is on.
Affine2 frameFor(const ColliderState& s) {
    // The pose is built with unit scale because a Box2D body has none, so any scale ends up in the
    // frame and is baked into the shapes. For an unrotated static collider at (5, 2) with scale 2,
    // the local point (1, 0) is (7, 2) in the world and (2, 0) in the frame's target space.
    const Transform& t = s.owner->transform();
    const Transform& poseOf = s.body ? s.body->transform() : t;
    Affine2 pose = Affine2::trs(poseOf.position(), poseOf.rotation(), {1.0f, 1.0f});
    return pose.inverse() * t.localToWorld();
}

Vec2 linearVelocity(const Collider& c) {
    const Body* b = c.attachedBody();
    return b ? b->velocity() : Vec2{};
}

// `validAt`: the tracker's removal count at which every begin and continue
// of the batch was known to be open.
void deliverSide(ContactTracker& tracker, const Event& e, bool selfIsA, std::uint64_t validAt) {
    // One side of a pair is served per call, and deliverEvents calls this twice. Ends are checked
    // through handles, begins and continues through the tracker's record of open pairs.
    const bool ending = e.phase == Phase::End;
    // Ends name colliders that may be on their way out: check them by handle.
    auto alive = [&] { return !ending || (e.aHandle && e.bHandle); };
    if (!alive()) return;
    // While the removal count still equals validAt no pair has gone away, so the lookup in the
    // tracker can be spared.
    if (!ending && tracker.removals() != validAt && !tracker.isOpen(e.key, e.serial)) return;
    Collider* self = selfIsA ? e.a : e.b;
    Collider* other = selfIsA ? e.b : e.a;
    GameObject& obj = self->gameObject();
    if (!obj.activeInHierarchy() || (e.departure && obj.markedForDestroy())) return;
    // Most trigger pairs go on for many steps with nobody listening.
    if (e.phase == Phase::Continue && !obj.hearsTriggerContinue()) return;

    // Filled for solid contacts only; trigger hooks get just the other collider.
    Collision col;
    const bool solid = !e.trigger;
    if (solid) {
        col.collider = other;
        col.gameObject = &other->gameObject();
        col.body = other->attachedBody();
        col.ownCollider = self;
        if (e.phase == Phase::Begin) {
            // Each side gets a normal pointing towards itself. With an event normal of (0, 1) from
            // a to b, a receives (0, -1) and b receives (0, 1). The relative velocity is turned
            // the opposite way: kept for a, negated for b.
            float sign = selfIsA ? -1.0f : 1.0f;  // the event's normal points from a to b
            col.normal = fromB2(e.normal) * sign;
            col.relativeVelocity = fromB2(e.relativeVelocity) * -sign;
            col.pointCount = e.pointCount;
            for (int i = 0; i < e.pointCount; ++i)
                col.points[static_cast<std::size_t>(i)] = fromB2(e.points[static_cast<std::size_t>(i)]);
        } else {
            // Without a begin there are no points or normal to hand on, so these keep their
            // defaults, and the velocity is that of the other body minus our own as they move now.
            col.relativeVelocity = linearVelocity(*other) - linearVelocity(*self);
        }
    }
    // Every call may destroy or deactivate anything: look again before each,
    // cheaply unless a pair went away meanwhile.
    std::uint64_t removals = tracker.removals();
    // Walks by index and fetches the component list anew on each pass, since a hook may add or
    // remove components and leave an iterator or a kept size stale.
    for (std::size_t i = 0;; ++i) {
        if (ending) {
            if (!alive()) return;
        } else if (tracker.removals() != removals) {
            if (!tracker.isOpen(e.key, e.serial)) return;
            // The pair has just been found open, so the new count becomes the mark and the
            // following passes are cheap again.
            removals = tracker.removals();
        }
        if (!obj.activeInHierarchy()) return;
        const auto& comps = obj.components();
        if (i >= comps.size()) return;
        Component* c = comps[i].get();
        // Disabled components hear contacts too; destroyed ones do not.
        if (!c->created() || (c->enabled() && !c->isActiveAndEnabled())) continue;
        switch (e.phase) {
            case Phase::Begin:
                if (solid)
                    c->onCollisionBegin(col);
                else
                    c->onTriggerBegin(*other);
                break;
            case Phase::Continue:
                c->onTriggerContinue(*other);
                break;
            case Phase::End:
                if (solid)
                    c->onCollisionEnd(col);
                else
                    c->onTriggerEnd(*other);
                break;
        }
    }
}

// Side a hears an event before side b, and events keep the order of the list. The removal count is
// taken once, before the first hook runs, so a later difference means that some hook closed a
// pair.
void deliverEvents(ContactTracker& tracker, const std::vector<Event>& events) {
    const std::uint64_t validAt = tracker.removals();
    for (const Event& e : events) {
        if (e.phase == Phase::Begin) {
            // A begin whose pair was closed by an earlier hook of this batch is dropped for both
            // sides and is never marked as delivered.
            if (tracker.removals() != validAt && !tracker.isOpen(e.key, e.serial)) continue;
            // Marked before the hooks run, so a pair that is ended from inside its own begin hook
            // already counts as begun.
            tracker.markBeginDelivered(e.key);
        }
        deliverSide(tracker, e, true, validAt);
        deliverSide(tracker, e, false, validAt);
    }
}

// Keeps rebuild ends waiting for the next step, nesting properly.
class HoldEnds {
public:
    // An inner guard can add a hold but not lift one: given false inside an outer true, it keeps
    // holding, and its destructor puts back the state it found. This matters when a rebind creates
    // a Body that in turn rebinds other colliders.
    HoldEnds(ContactTracker& t, bool hold) : tracker_(t), was_(t.holding()) { t.setHold(was_ || hold); }
    ~HoldEnds() { tracker_.setHold(was_); }
    HoldEnds(const HoldEnds&) = delete;
    HoldEnds& operator=(const HoldEnds&) = delete;

private:
    ContactTracker& tracker_;
    bool was_;
};

}  // namespace

// --- setup -----------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings),
      tracker_(std::make_unique<ContactTracker>()),
      sharedHosts_(std::make_unique<detail::SharedStaticHosts>()) {
    const PhysicsSettings defaults;
    if (!finite(settings_.gravity)) {
        Log::error("physics: gravity must be finite; using the default");
        settings_.gravity = defaults.gravity;
    }
    // The two counts are replaced together: if either is below 1, both go back to their defaults.
    if (settings_.velocityIterations < 1 || settings_.positionIterations < 1) {
        Log::error("physics: solver iterations must be 1 or more; using the defaults");
        settings_.velocityIterations = defaults.velocityIterations;
        settings_.positionIterations = defaults.positionIterations;
    }
    world_ = std::make_unique<b2World>(toB2(settings_.gravity));
    // The tracker hears contacts and also decides which fixtures may meet, so the layer table and
    // the open pairs live in one place. Box2D keeps only the raw pointer, which the world's owner
    // must keep alive.
    world_->SetContactListener(tracker_.get());
    world_->SetContactFilter(tracker_.get());
    world_->SetAllowSleeping(settings_.allowSleeping);
    // Clearing forces walks every body of the world, the level's static ones
    // included; forces are rare, so a step clears them only after one was added.
    world_->SetAutoClearForces(false);
}

PhysicsWorld::~PhysicsWorld() {
    // The Scene destroys its objects before its systems, so nothing should be
    // left; if something is, make sure it never reaches freed Box2D memory.
    for (ColliderState* s : colliders_) {
        s->fixtures.clear();
        s->host = nullptr;
        // Without a slot the collider counts as detached, so a later colliderHidden or
        // colliderChanged returns at once.
        s->slot = kNoSlot;
    }
    for (BodyState* b : bodies_) {
        b->body = nullptr;
        b->proxy = nullptr;
        b->slot = kNoSlot;
    }
    // There is one entry for each watch() call, so this loop balances them all, also where several
    // entries share a transform.
    for (auto& entry : watchers_) entry.first->unwatch();
}

PhysicsWorld* PhysicsWorld::of(const Scene& scene) { return scene.system<PhysicsWorld>(); }

Vec2 PhysicsWorld::gravity() const { return settings_.gravity; }

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!finite(gravity)) {
        Log::error("physics: gravity must be finite");
        return;
    }
    settings_.gravity = gravity;
    world_->SetGravity(toB2(gravity));
    for (BodyState* b : bodies_) b->body->SetAwake(true);  // resting bodies would not notice
}

bool PhysicsWorld::setIterations(int velocity, int position) {
    // Both values are checked before either is stored, so a refused call changes nothing.
    if (velocity < 1 || position < 1) {
        Log::error("physics: solver iterations must be 1 or more, got ", velocity, " and ", position);
        return false;
    }
    settings_.velocityIterations = velocity;
    settings_.positionIterations = position;
    return true;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Log::error("physics: no layer pair ", a, " and ", b, " (layers are 0..", Layers::kCount - 1, ")");
        return;
    }
    // Refiltering touches every fixture on the two layers, so a call that changes nothing stops
    // here.
    if (tracker_->layersCollide(a, b) == collide) return;
    tracker_->setLayersCollide(a, b, collide);
    // Box2D asks the filter again only about fixtures that were flagged. Refilter flags their
    // existing contacts and has the broad phase look for new pairs, so the new rule takes effect
    // in the next step.
    for (ColliderState* s : colliders_)
        if (s->layer == a || s->layer == b)
            for (b2Fixture* f : s->fixtures) f->Refilter();
}

bool PhysicsWorld::setLayersCollide(std::string_view a, std::string_view b, bool collide) {
    int la = Layers::nameToLayer(a), lb = Layers::nameToLayer(b);
    if (la < 0 || lb < 0) {
        Log::error("physics: unknown layer '", la < 0 ? a : b, "'");
        return false;
    }
    setLayersCollide(la, lb, collide);
    return true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // Numbers outside the layer range answer false, without an error.
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return tracker_->layersCollide(a, b);
}

std::size_t PhysicsWorld::openContactCount() const { return tracker_->openCount(); }

// --- queries ---------------------------------------------------------------

std::optional<LineCastHit> PhysicsWorld::lineCast(Vec2 from, Vec2 to, std::uint32_t layerMask,
                                                  bool includeTriggers) const {
    // Box2D asserts that a ray has some length, and a NaN or infinite end would spoil its tree
    // walk, so such lines meet nothing.
    if (!finite(from) || !finite(to) || (to - from).lengthSquared() <= 0.0f) return std::nullopt;
    detail::NearestRay ray(layerMask, includeTriggers);
    // The callback returns the fraction of each accepted hit, which shortens the ray, and -1 for
    // fixtures to be ignored, which leaves it as it was. On a line from (0, 0) to (10, 0) a wall
    // at x = 4 gives fraction 0.4 and distance 4, whatever order the fixtures are reported in.
    world_->RayCast(&ray, toB2(from), toB2(to));
    return ray.hit(from, to);
}

std::vector<ColliderOutline> PhysicsWorld::colliderOutlines() const {
    std::vector<ColliderOutline> out;
    for (const ColliderState* s : colliders_) {
        // Leaves out colliders that take no part in the simulation: without fixtures, or on a
        // disabled body.
        if (!s->host || s->fixtures.empty() || !s->host->IsEnabled()) continue;
        ColliderShape shape;
        std::string error;
        if (!s->owner->shape(shape, error)) continue;
        ColliderOutline d;
        d.trigger = s->trigger;
        d.collider = s->owner;
        // A shared host's own transform says nothing about where this collider is, so its stored
        // pose is used instead.
        const b2Transform& xf = s->sharedHost ? s->pose : s->host->GetTransform();
        for (Vec2 p : detail::outline(shape, s->frame, d.closed)) d.points.push_back(fromB2(b2Mul(xf, toB2(p))));
        out.push_back(std::move(d));
    }
    return out;
}

// --- bodies ----------------------------------------------------------------

BodyState& PhysicsWorld::ensureBody(Body& body) {
    // The state is made once and survives hiding; later calls return the same one. It can be made
    // before the Body itself is shown, when a collider below it binds first.
    if (body.state_) return *body.state_;
    body.world_ = this;
    auto st = std::make_unique<BodyState>();
    st->owner = &body;
    st->transform = &body.transform();
    Transform& t = body.transform();
    Vec2 p = t.position();
    float deg = t.rotation();
    if (!finite(p) || !std::isfinite(deg)) {
        Log::error("Body on '", body.gameObject().name(), "': its transform is not finite; placed at the origin");
        p = {};
        deg = 0.0f;
    }
    b2BodyDef def;
    def.type = toB2(body.type_);
    def.position = toB2(p);
    // Transforms hold degrees and Box2D radians: 90 becomes about 1.5708.
    def.angle = deg * kDegToRad;
    def.linearVelocity = toB2(body.velocity());
    def.angularVelocity = body.freezeRotation_ ? 0.0f : body.angularVelocity_ * kDegToRad;
    def.linearDamping = body.linearDrag_;
    def.angularDamping = body.angularDrag_;
    def.gravityScale = body.gravityScale_;
    def.fixedRotation = body.freezeRotation_;
    def.bullet = body.continuous_;
    // A Body that is not active yet starts disabled, and bodyShown enables it later.
    def.enabled = body.isActiveAndEnabled();
    st->body = world_->CreateBody(&def);
    // writeBack compares with these values exactly, so they must be the very numbers given to
    // Box2D.
    st->syncedPosition = def.position;
    st->syncedAngle = def.angle;
    st->watch.capture(t, nullptr);
    // Stored before adoptColliders, whose rebinding comes back to ensureBody for this same Body
    // and has to find the state, or it would make a second one.
    body.state_ = std::move(st);
    body.applyPending();
    body.applyMass();
    adoptColliders(body);
    return *body.state_;
}

void PhysicsWorld::adoptColliders(Body& body) {
    // Colliders already in the simulation under this new Body now ride on it.
    for (Collider* c : body.gameObject().getComponentsInChildren<Collider>(true)) {
        ColliderState* s = c->state_.get();
        if (!s || s->slot == kNoSlot || s->body == &body) continue;
        // Another Body may sit between this one and the collider. With Bodies on both a root and
        // its child, the child's collider stays with the child's Body.
        if (findBodyFor(*c, nullptr) == &body) rebind(*s, &body);
    }
}

b2Body* PhysicsWorld::ensureProxy(BodyState& bs) {
    // Made at the first need, so a kinematic body without colliders has no proxy. Pose and
    // velocity are copied here and again before each step.
    if (bs.proxy) return bs.proxy;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = bs.body->GetPosition();
    def.angle = bs.body->GetAngle();
    def.linearVelocity = bs.body->GetLinearVelocity();
    def.angularVelocity = bs.body->GetAngularVelocity();
    def.gravityScale = 0.0f;
    def.allowSleep = false;  // it must keep looking for static and sleeping neighbours
    def.enabled = bs.body->IsEnabled();
    bs.proxy = world_->CreateBody(&def);
    return bs.proxy;
}

void PhysicsWorld::bodyShown(Body& body) {
    if (!scene_) scene_ = &body.gameObject().scene();
    BodyState& bs = ensureBody(body);
    // A hidden Body is not watched, so moves made meanwhile are picked up here. This comes before
    // enabling, which makes Box2D create the broad-phase entries at the pose the body has at that
    // moment.
    if (bs.watch.check(body.transform(), nullptr) != TransformWatch::Change::None) teleportBody(bs);
    if (!bs.body->IsEnabled()) {
        bs.body->SetEnabled(true);
        if (bs.proxy) bs.proxy->SetEnabled(true);
    }
    // A second call while the Body is listed must not add it twice, as its slot can name one place
    // only.
    if (bs.slot == kNoSlot) {
        bs.slot = bodies_.size();
        bodies_.push_back(&bs);
        watch(*bs.transform, &bs, nullptr);
    }
}

void PhysicsWorld::bodyHidden(Body& body) {
    BodyState* bs = body.state_.get();
    if (!bs) return;
    if (bs->slot != kNoSlot) {
        // The last body fills the gap, which keeps removal cheap but changes the order. Hiding
        // slot 0 of three moves slot 2 to 0. If the body is itself the last, it is given its own
        // slot again, so kNoSlot has to be written afterwards.
        bodies_[bs->slot] = bodies_.back();
        bodies_[bs->slot]->slot = bs->slot;
        bodies_.pop_back();
        bs->slot = kNoSlot;
        unwatch(*bs->transform, bs, nullptr);
    }
    // Disabling takes the fixtures out of the broad phase and ends their contacts, but the
    // colliders stay listed on the body and keep their fixtures for the next showing.
    bs->body->SetEnabled(false);
    if (bs->proxy) bs->proxy->SetEnabled(false);
    for (ColliderState* s : bs->colliders) tracker_->endHeldOf(s->id);
    flushDepartures();
}

void PhysicsWorld::bodyDestroyed(Body& body) {
    if (!body.state_) return;
    bodyHidden(body);
    BodyState* bs = body.state_.get();
    if (!bs) return;  // a hook of the departures took it already
    // Colliders left on it move to the next Body up, or become static.
    std::vector<ColliderState*> riders = bs->colliders;
    // Runs over a copy, since rebind erases each collider from the state's list. It must come
    // before the bodies are destroyed: Box2D frees fixtures along with their body, and the
    // colliders would be left holding dead pointers.
    for (ColliderState* s : riders) rebind(*s, findBodyFor(*s->owner, &body));
    if (bs->proxy) world_->DestroyBody(bs->proxy);
    world_->DestroyBody(bs->body);
    body.state_.reset();
    // Comes after the reset, so the hooks run here find the Body already out of the simulation.
    flushDepartures();
}

void PhysicsWorld::bodyTypeChanged(Body& body) {
    BodyState& bs = *body.state_;
    {
        HoldEnds hold(*tracker_, true);
        bs.body->SetType(toB2(body.type_));
        // Where triggers live and which twins exist depend on the type.
        for (ColliderState* s : bs.colliders) {
            // createFixtures reads the body's type, so everything is built again under the new
            // one. A solid collider of one shape has one fixture on a dynamic body and two on a
            // kinematic one, the second being its sensor twin.
            destroyFixtures(*s);
            s->staticSide = body.type_ == BodyType::Static;
            createFixtures(*s);
        }
        // Has to follow the loop: until then colliders may still hold fixtures that live on the
        // proxy.
        if (body.type_ != BodyType::Kinematic && bs.proxy) {
            world_->DestroyBody(bs.proxy);
            bs.proxy = nullptr;
        }
        body.applyMass();
        bs.body->SetAwake(true);
    }
}

void PhysicsWorld::teleportBody(BodyState& bs) {
    Transform& t = bs.owner->transform();
    Vec2 p = t.position();
    float deg = t.rotation();
    // Taken before the finite test, so a refused pose is recorded as seen as well.
    bs.watch.capture(t, nullptr);
    if (!finite(p) || !std::isfinite(deg)) {
        Log::error("Body on '", bs.owner->gameObject().name(), "': its transform is not finite; not moved");
        return;
    }
    b2Vec2 bp = toB2(p);
    float a = deg * kDegToRad;
    bool isStatic = bs.body->GetType() == b2_staticBody;
    // Box2D does not wake the neighbours of a static body that is moved, so sleepers are woken at
    // the old place here and at the new place after the move. Otherwise a box asleep on a removed
    // floor would hang in the air.
    if (isStatic) wakeTouching(*bs.body);
    // A kinematic body moved by its transform step after step (the camera's
    // edges) is filed ahead of its motion, as Box2D files the bodies it moves
    // itself: its proxies then go back into the broad phase's tree every few
    // steps instead of every step, in a tree that grows with the level. Not
    // a dynamic one: when its contacts are made sets the order Box2D solves
    // them in, and filing the runner so changed where two stages' replays go.
    const b2Transform to(bp, b2Rot(a));
    if (bs.body->GetType() == b2_kinematicBody)
        for (b2Fixture* f = bs.body->GetFixtureList(); f; f = f->GetNext())
            detail::fileSwept(*world_, *f, to, detail::kSolvedBodyLead);
    bs.body->SetTransform(bp, a);
    if (bs.proxy) {
        for (b2Fixture* f = bs.proxy->GetFixtureList(); f; f = f->GetNext())
            detail::fileSwept(*world_, *f, to, detail::kSolvedBodyLead);
        bs.proxy->SetTransform(bp, a);
    }
    // With the synced pose equal to the body's, writeBack sees no movement and leaves the
    // transform alone until the solver moves the body.
    bs.syncedPosition = bp;
    bs.syncedAngle = a;
    if (isStatic)
        wakeTouching(*bs.body);
    else
        bs.body->SetAwake(true);
    refreshFrames(bs);
}

void PhysicsWorld::refreshFrames(BodyState& bs) {
    // A rebuild that keeps its contacts sends no hooks, so the list cannot change under the loop.
    for (std::size_t i = 0; i < bs.colliders.size(); ++i) {
        ColliderState& s = *bs.colliders[i];
        // Moving a Body with its children leaves their frames as they were: a child offset by 1
        // still has tx = 1 after the Body goes from x = 0 to x = 100. Scaling the Body by 2 makes
        // it tx = 2 with doubled axes, and that needs new shapes.
        if (!nearlyEqual(frameFor(s), s.frame)) rebuild(s, true);
    }
}

void PhysicsWorld::wakeTouching(b2Body& body) {
    // Boxes are computed from the body's present transform, one for each child of a shape, so a
    // long chain wakes what is near its edges and not everything inside one large box.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), child);
            wakeSleepersIn(box);
        }
}

void PhysicsWorld::wakeTouching(const ColliderState& s) {
    // Goes through this collider's fixtures only, because a shared host also carries those of
    // other colliders.
    for (b2Fixture* f : s.fixtures)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            wakeSleepersIn(box);
        }
}

void PhysicsWorld::wakeSleepersIn(const b2AABB& box) {
    // What a query of the broad phase's tree would wake, found by looking at
    // the sleeping dynamic bodies alone: they are few, the tree's leaves many.
    const b2BroadPhase& broadPhase = detail::broadPhaseOf(*world_);
    auto wake = [&](b2Body* b) {
        // The proxy passed in may be null. Static, kinematic and awake bodies have nothing to be
        // woken from.
        if (!b || b->GetType() != b2_dynamicBody || b->IsAwake()) return;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            // Box2D offers no public way to a fixture's proxy ids, hence the member pointers. The
            // boxes tested are the enlarged ones of the broad phase, so a body that is merely
            // close may be woken too.
            const b2FixtureProxy* proxies = f->*detail::FixtureAccess::proxies;
            for (int32 i = 0; i < f->*detail::FixtureAccess::proxyCount; ++i)
                if (b2TestOverlap(broadPhase.GetFatAABB(proxies[i].proxyId), box)) {
                    b->SetAwake(true);
                    return;
                }
        }
    };
    for (BodyState* bs : bodies_) {
        wake(bs->body);
        wake(bs->proxy);
    }
}

// --- colliders -------------------------------------------------------------

void PhysicsWorld::addCollider(ColliderState& s) {
    s.slot = colliders_.size();
    colliders_.push_back(&s);
    watch(*s.transform, nullptr, &s);
}

void PhysicsWorld::removeCollider(ColliderState& s) {
    if (s.slot == kNoSlot) return;
    // Same swap as in bodyHidden: the last collider takes over the slot, and kNoSlot is written
    // afterwards in case it was this one.
    colliders_[s.slot] = colliders_.back();
    colliders_[s.slot]->slot = s.slot;
    colliders_.pop_back();
    s.slot = kNoSlot;
    unwatch(*s.transform, nullptr, &s);
}

void PhysicsWorld::watch(Transform& t, BodyState* body, ColliderState* collider) {
    // One transform can carry a Body and several colliders. Each gets an entry and a watch() call
    // of its own, so unwatch has to undo exactly one of both.
    t.watch();
    watchers_.emplace(&t, Watcher{body, collider});
}

void PhysicsWorld::unwatch(Transform& t, BodyState* body, ColliderState* collider) {
    auto [from, to] = watchers_.equal_range(&t);
    for (auto it = from; it != to; ++it)
        if (it->second.body == body && it->second.collider == collider) {
            watchers_.erase(it);
            t.unwatch();
            break;
        }
    // Not to be looked at by a sync under way.
    if (body) body->pending = false;
    if (collider) collider->pending = false;
}

void PhysicsWorld::colliderShown(Collider& collider) {
    if (!scene_) scene_ = &collider.gameObject().scene();
    if (!collider.state_) {
        collider.state_ = std::make_unique<ColliderState>();
        collider.state_->owner = &collider;
        collider.state_->object = &collider.gameObject();
        collider.state_->transform = &collider.transform();
        // The id is given once and stays through hiding and showing, as colliderHidden keeps the
        // state.
        collider.state_->id = nextColliderId_++;
    }
    ColliderState& s = *collider.state_;
    if (s.slot != kNoSlot) return;
    addCollider(s);
    bind(s, findBodyFor(collider, nullptr));
}

void PhysicsWorld::colliderHidden(Collider& collider) {
    ColliderState* s = collider.state_.get();
    if (!s || s->slot == kNoSlot) return;
    unbind(*s);
    removeCollider(*s);
    tracker_->endHeldOf(s->id);
    flushDepartures();
}

void PhysicsWorld::colliderChanged(Collider& collider, bool keepContacts) {
    ColliderState* s = collider.state_.get();
    // A collider that is not attached needs no rebuild: bind reads its settings afresh when it is
    // shown.
    if (s && s->slot != kNoSlot) rebuild(*s, keepContacts);
}

void PhysicsWorld::bind(ColliderState& s, Body* body) {
    Collider& c = *s.owner;
    // Set before ensureBody. If that creates the Body, adoptColliders runs and passes over
    // colliders that already name it; otherwise this one would be rebound in the middle of its own
    // bind and listed twice.
    s.body = body;
    s.layer = c.gameObject().layer();
    if (body) {
        BodyState& bs = ensureBody(*body);
        bs.colliders.push_back(&s);
        s.host = bs.body;
        s.ownsHost = false;
        s.staticSide = body->type() == BodyType::Static;
        // On the Body's own object the collider cannot move relative to it, so there is nothing to
        // watch. On a child object the chain up to the Body is watched.
        s.watchKind = &c.gameObject() == &body->gameObject() ? WatchKind::None : WatchKind::Relative;
        if (s.watchKind == WatchKind::Relative) s.watch.capture(c.transform(), &body->transform());
    } else {
        Transform& t = c.transform();
        Vec2 p = t.position();
        float deg = t.rotation();
        if (!finite(p) || !std::isfinite(deg)) {
            Log::error(c.where(), ": its transform is not finite; placed at the origin");
            p = {};
            deg = 0.0f;
        }
        const float angle = deg * kDegToRad;
        s.pose = b2Transform(toB2(p), b2Rot(angle));
        s.poseAngle = angle;
        // Only unrotated triggers start on a shared host. All other static colliders get a body of
        // their own.
        if (angle == 0.0f && shareable(s)) {
            s.host = sharedHosts_->acquire(*world_, p.x);
            s.sharedHost = true;
            s.ownsHost = false;
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = s.pose.p;
            def.angle = angle;
            s.host = world_->CreateBody(&def);
            s.ownsHost = true;
        }
        s.staticSide = true;
        s.watchKind = WatchKind::Full;
        s.watch.capture(t, nullptr);
    }
    // Needs s.body to be set and has to precede createFixtures, which builds the shapes through
    // this frame.
    s.frame = frameFor(s);
    createFixtures(s);
}

void PhysicsWorld::unbind(ColliderState& s) {
    // Goes first: destroying the host would free the fixtures still listed here, and the mass
    // update afterwards needs s.body, which is cleared below.
    destroyFixtures(s);
    if (s.sharedHost) {
        sharedHosts_->release(*world_, s.host);
        s.sharedHost = false;
    } else if (s.ownsHost && s.host) {
        world_->DestroyBody(s.host);
    } else if (s.body && s.body->state_) {
        auto& list = s.body->state_->colliders;
        // Keeps the order of the remaining colliders, unlike the swap used for the world's lists.
        list.erase(std::remove(list.begin(), list.end(), &s), list.end());
    }
    s.host = nullptr;
    s.ownsHost = false;
    s.body = nullptr;
}

void PhysicsWorld::rebind(ColliderState& s, Body* body) {
    // Taking the fixtures away ends their contacts, though the collider is back at once. The hold
    // keeps those ends from being delivered in between.
    HoldEnds hold(*tracker_, true);
    unbind(s);
    bind(s, body);
}

void PhysicsWorld::rebuild(ColliderState& s, bool keepContacts) {
    {
        HoldEnds hold(*tracker_, keepContacts);
        destroyFixtures(s);
        // Sharing is lost when a trigger turns solid or its shape becomes a chain. The fixtures
        // must be gone from the shared host by now. The way back is not taken here: a collider
        // with a host of its own keeps it until it is bound again.
        if (s.sharedHost && !shareable(s)) leaveSharedHost(s);
        Transform& t = s.owner->transform();
        if (s.watchKind == WatchKind::Relative) s.watch.capture(t, &s.body->transform());
        s.frame = frameFor(s);
        createFixtures(s);
    }
    // Runs outside the block, when this hold has been lifted. With keepContacts the ends are left
    // waiting and no hook is called.
    if (!keepContacts) flushDepartures();
}

void PhysicsWorld::createFixtures(ColliderState& s) {
    Collider& c = *s.owner;
    s.trigger = c.isTrigger();
    ColliderShape shape;
    std::string error;
    // A collider with an unusable shape stays attached without fixtures, so a later change can
    // still bring it into the simulation.
    if (!c.shape(shape, error)) {
        Log::error(c.where(), ": ", error);
        return;
    }
    auto shapes = detail::buildShapes(shape, s.frame, error);
    if (shapes.empty()) {
        Log::warning(c.where(), ": not simulated: ", error);
        return;
    }
    // The shared host stands at the origin, so the pose goes into the shapes themselves: with a
    // pose of (30, 2), a circle centred on (1, 0) is placed at (31, 2).
    if (s.sharedHost)
        for (auto& shapePtr : shapes) detail::placeInWorld(*shapePtr, s.pose);
    const bool kinematic = s.body && s.body->type() == BodyType::Kinematic;
    b2Body* sensorHost = kinematic ? ensureProxy(*s.body->state_) : s.host;
    for (auto& shapePtr : shapes) {
        b2FixtureDef fd;
        fd.shape = shapePtr.get();
        fd.friction = c.friction_;
        fd.restitution = c.bounciness_;
        // stateOf turns this back into the state, so the state must stay at its address for as
        // long as the fixture exists.
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
        if (s.trigger) {
            fd.isSensor = true;
            fd.density = 0.0f;  // triggers weigh nothing
            s.fixtures.push_back(sensorHost->CreateFixture(&fd));
        } else {
            fd.density = 1.0f;
            s.fixtures.push_back(s.host->CreateFixture(&fd));
            // The same definition is used again as a weightless sensor, so this one shape adds two
            // fixtures to the list, on two different bodies.
            if (kinematic) {
                fd.isSensor = true;
                fd.density = 0.0f;
                s.fixtures.push_back(sensorHost->CreateFixture(&fd));
            }
        }
    }
    // Box2D recomputes a body's mass from its densities when a fixture with density is added, so
    // applyMass has to come after the last one.
    if (s.body) s.body->applyMass();
    // Box2D makes the new contacts in the next step, but only for awake bodies.
    if (s.sharedHost)
        wakeTouching(s);
    else if (s.host->GetType() == b2_staticBody)
        wakeTouching(*s.host);
    else
        s.host->SetAwake(true);
}

void PhysicsWorld::destroyFixtures(ColliderState& s) {
    if (s.fixtures.empty()) return;
    // Asks each fixture for its body, since on a kinematic Body the list is spread over the host
    // and the proxy.
    for (b2Fixture* f : s.fixtures) f->GetBody()->DestroyFixture(f);
    s.fixtures.clear();
    if (s.body) s.body->applyMass();
}

void PhysicsWorld::moveStatic(ColliderState& s) {
    Transform& t = s.owner->transform();
    Vec2 p = t.position();
    float deg = t.rotation();
    s.watch.capture(t, nullptr);
    if (!finite(p) || !std::isfinite(deg)) {
        Log::error(s.owner->where(), ": its transform is not finite; not moved");
        return;
    }
    if (s.sharedHost) {
        // The shapes still lie at the old place, so this wakes what touched them there; the call
        // after placeShared does the same at the new place.
        wakeTouching(s);
        s.poseAngle = deg * kDegToRad;
        s.pose = b2Transform(toB2(p), b2Rot(s.poseAngle));
        placeShared(s);
        wakeTouching(s);
    } else {
        wakeTouching(*s.host);  // what rested on it at the old place
        s.host->SetTransform(toB2(p), deg * kDegToRad);
        wakeTouching(*s.host);
    }
    // A plain move or turn leaves the frame alone, because the pose takes it up. Only a changed
    // scale gets this far. If placeShared has rebuilt already, the frame is fresh and this does
    // nothing.
    if (!nearlyEqual(frameFor(s), s.frame)) rebuild(s, true);
}

bool PhysicsWorld::shareable(const ColliderState& s) const {
    // Chains are kept out because placeShared can copy only circles and polygons in place.
    if (s.body || !s.owner->isTrigger()) return false;
    ColliderShape shape;
    std::string error;
    return s.owner->shape(shape, error) && shape.kind != ColliderShape::Kind::Chain;
}

void PhysicsWorld::placeShared(ColliderState& s) {
    ColliderShape shape;
    std::string error;
    std::vector<std::unique_ptr<b2Shape>> shapes;
    if (s.owner->shape(shape, error)) shapes = detail::buildShapes(shape, s.frame, error);
    // Copying in place needs the same number of shapes with the same types in the same order, as
    // each is written over the fixture at its index.
    bool same = shapes.size() == s.fixtures.size();
    for (std::size_t i = 0; same && i < shapes.size(); ++i) same = shapes[i]->GetType() == s.fixtures[i]->GetType();
    if (!same) {
        // s.pose already holds the new place, so the rebuilt fixtures land there.
        rebuild(s, true);
        return;
    }
    // Changed in place and resynchronised, as a move of a body of its own
    // would: the proxy stays, and so do its contacts.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        detail::placeInWorld(*shapes[i], s.pose);
        b2Shape* to = s.fixtures[i]->GetShape();
        if (to->GetType() == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(to) = static_cast<const b2CircleShape&>(*shapes[i]);
        else
            *static_cast<b2PolygonShape*>(to) = static_cast<const b2PolygonShape&>(*shapes[i]);
    }
    for (b2Fixture* f : s.fixtures) sharedHosts_->resync(*world_, *f);
}

void PhysicsWorld::leaveSharedHost(ColliderState& s) {
    sharedHosts_->release(*world_, s.host);
    s.sharedHost = false;
    b2BodyDef def;
    def.type = b2_staticBody;
    // The new body takes the collider's pose, to which s.frame is already relative, so shapes no
    // longer need to be placed in the world.
    def.position = s.pose.p;
    def.angle = s.poseAngle;
    s.host = world_->CreateBody(&def);
    s.ownsHost = true;
}

// --- the step ----------------------------------------------------------------

void PhysicsWorld::collectPending() {
    if (!scene_) return;
    scene_->movedTransforms().take(moved_);
    // A change anywhere up a chain moves what hangs below it.
    for (Transform* t : moved_)
        if (t) t->collectWatched(watched_);
    moved_.clear();
    for (Transform* t : watched_) {
        auto [from, to] = watchers_.equal_range(t);
        for (auto it = from; it != to; ++it) {
            // A transform can be reached through several moved ancestors or be moved more than
            // once; the flag keeps its Body and colliders from being listed twice.
            if (BodyState* bs = it->second.body; bs && !bs->pending) {
                bs->pending = true;
                pendingBodies_.push_back(bs);
            }
            if (ColliderState* cs = it->second.collider; cs && !cs->pending) {
                cs->pending = true;
                pendingColliders_.push_back(cs);
            }
        }
    }
    watched_.clear();
    // In the order of the lists, as a look at every one of them would go:
    // Box2D's results depend on the order bodies are moved in.
    auto bySlot = [](const auto* x, const auto* y) { return x->slot < y->slot; };
    std::sort(pendingBodies_.begin(), pendingBodies_.end(), bySlot);
    std::sort(pendingColliders_.begin(), pendingColliders_.end(), bySlot);
}

void PhysicsWorld::syncTransforms() {
    // Only what the moved list names can differ from the pose last seen; the
    // compare stays exact, so a transform set to where it was is no move.
    collectPending();
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i) {
        BodyState& bs = *pendingBodies_[i];
        // unwatch clears the flag, so a Body hidden after it was listed is passed over.
        if (!bs.pending) continue;
        bs.pending = false;
        if (bs.watch.check(*bs.transform, nullptr) != TransformWatch::Change::None) teleportBody(bs);
    }
    pendingBodies_.clear();
    // Colliders follow the bodies on purpose: a rebuild made by teleportBody captures the
    // collider's watch again, so the same change is not handled twice here.
    for (std::size_t i = 0; i < pendingColliders_.size(); ++i) {
        ColliderState& s = *pendingColliders_[i];
        if (!s.pending) continue;
        s.pending = false;
        int layer = s.object->layer();
        if (layer != s.layer) {
            s.layer = layer;
            for (b2Fixture* f : s.fixtures) f->Refilter();
        }
        // Placed after the layer test, because a collider on its Body's own object still has to
        // follow layer changes although it never moves by itself.
        if (s.watchKind == WatchKind::None) continue;
        const Transform* stop = s.watchKind == WatchKind::Relative ? s.body->state_->transform : nullptr;
        TransformWatch::Change change = s.watch.check(*s.transform, stop);
        if (change == TransformWatch::Change::None) continue;
        // A new parent somewhere in the chain can put the collider under a different Body or under
        // none. If the Body is still the same, the change is handled as an ordinary move below.
        if (change == TransformWatch::Change::Parent) {
            Body* body = findBodyFor(*s.owner, nullptr);
            if (body != s.body) {
                rebind(s, body);
                continue;
            }
        }
        if (s.watchKind == WatchKind::Full)
            moveStatic(s);
        else
            rebuild(s, true);
    }
    pendingColliders_.clear();
}

void PhysicsWorld::onPhysicsStep(Scene&, float step) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(step > 0.0f) || !std::isfinite(step)) return;
    syncTransforms();
    for (BodyState* bs : bodies_) {
        b2Body* b = bs->body;
        if (b->GetType() == b2_staticBody) continue;
        const Body& o = *bs->owner;
        // Speed on a frozen axis is removed before the solver can use it, and the position is kept
        // so that writeBack can undo whatever contacts push.
        if (o.freezeX_ || o.freezeY_) {
            b2Vec2 v = b->GetLinearVelocity();
            if (o.freezeX_) v.x = 0.0f;
            if (o.freezeY_) v.y = 0.0f;
            b->SetLinearVelocity(v);
            bs->preStepPosition = b->GetPosition();
        }
        // The pose is set only if it differs, as SetTransform updates every fixture in the broad
        // phase. Equal velocities then carry the proxy along with the kinematic body during the
        // step.
        if (b2Body* proxy = bs->proxy) {
            if (proxy->GetPosition() != b->GetPosition() || proxy->GetAngle() != b->GetAngle())
                proxy->SetTransform(b->GetPosition(), b->GetAngle());
            proxy->SetLinearVelocity(b->GetLinearVelocity());
            proxy->SetAngularVelocity(b->GetAngularVelocity());
        }
    }
    // While this is set, flushDepartures does nothing: the Box2D world is locked during Step, and
    // hooks could try to create or destroy bodies.
    stepping_ = true;
    tracker_->setInStep(true);
    world_->Step(step, settings_.velocityIterations, settings_.positionIterations);
    if (forcesToClear_) {
        world_->ClearForces();
        forcesToClear_ = false;
    }
    tracker_->setInStep(false);
    stepping_ = false;
    // Comes before the events, so hooks see the transforms as the step left them.
    writeBack();
    // The list is borrowed from the tracker and handed back by recycle, so its memory can serve
    // another step.
    std::vector<Event> events = tracker_->spareEvents();
    tracker_->takeStepEvents(events);
    deliverEvents(*tracker_, events);
    tracker_->recycle(std::move(events));
}

void PhysicsWorld::writeBack() {
    for (BodyState* bs : bodies_) {
        b2Body* b = bs->body;
        if (b->GetType() == b2_staticBody) continue;
        const Body& o = *bs->owner;
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        if (o.freezeX_ || o.freezeY_) {
            // Box2D has no axis locks: undo what the solver did on a frozen axis.
            b2Vec2 q = p;
            // With y frozen, a body that began the step at (2, 5) and was pushed to (2.1, 4.98)
            // ends at (2.1, 5).
            if (o.freezeX_) q.x = bs->preStepPosition.x;
            if (o.freezeY_) q.y = bs->preStepPosition.y;
            if (q != p) {
                b->SetTransform(q, a);
                p = q;
            }
            b2Vec2 v = b->GetLinearVelocity();
            if (o.freezeX_) v.x = 0.0f;
            if (o.freezeY_) v.y = 0.0f;
            b->SetLinearVelocity(v);
        }
        // Exact comparison is enough, since both values come from Box2D unchanged. Resting bodies
        // stop here, and a body that only slides does not have its rotation put through a
        // conversion to degrees and back.
        const bool moved = p != bs->syncedPosition, turned = a != bs->syncedAngle;
        if (!moved && !turned) continue;
        Transform& t = bs->owner->transform();
        if (moved) t.setPosition(fromB2(p));
        if (turned) t.setRotation(a * kRadToDeg);
        bs->syncedPosition = p;
        bs->syncedAngle = a;
        // Records our own write as seen, or the next sync would take it for a move by the game and
        // teleport the body.
        bs->watch.capture(t, nullptr);
    }
}

void PhysicsWorld::flushDepartures() {
    if (stepping_) return;
    // A list of its own for each call, because the hooks run from here may hide or destroy more
    // and enter this function again.
    std::vector<Event> events;
    tracker_->takeDepartures(events);
    if (!events.empty()) deliverEvents(*tracker_, events);
}

}  // namespace engine
