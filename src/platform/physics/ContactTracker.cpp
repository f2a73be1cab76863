/*
 * Merges Box2D's contacts between fixtures into one Pair per two colliders, keyed by their ids,
 * and turns changes in that pair into events. The callbacks adjust the pair's touching count and
 * list its key in dirty_; takeStepEvents() then compares the count with the open flag to decide on
 * a begin, an end or nothing. A pair that stops touching outside a step becomes a departure at
 * once, unless a hold postpones the decision. An end is reported only if markBeginDelivered() was
 * called for its begin.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"

namespace engine {
namespace {

// Puts the smaller id in the high half, so both orders give one key: ids 7 and 3, or 3 and 7, give
// (3 << 32) | 7.
std::uint64_t pairKey(std::uint32_t x, std::uint32_t y) {
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// A sensor copy of a kinematic body's solid collider (see BodyState::proxy).
bool isTwin(const b2Fixture* f, const detail::ColliderState& s) { return f->IsSensor() && !s.trigger; }

}  // namespace

// All bits set: every layer collides with every other until setLayersCollide() clears a pair.
ContactTracker::ContactTracker() { matrix_.fill(0xFFFFFFFFu); }

ContactTracker::Pair* ContactTracker::find(std::uint64_t key) {
    auto it = pairs_.find(key);
    return it == pairs_.end() ? nullptr : &it->second;
}

void ContactTracker::markDirty(Pair& p) {
    if (p.dirty) return;
    p.dirty = true;
    dirty_.push_back(p.key);
}

void ContactTracker::addOpenTrigger(Pair& p) {
    p.triggerSlot = openTriggers_.size();
    openTriggers_.push_back({&p, p.rawA, p.rawB, p.key, p.serial, true});
}

// Fills the gap with the last entry, so removal costs the same at any length. The moved entry's
// pair must learn its new slot, or its own removal would later take out the wrong entry. A
// triggerSlot of -1 means the pair is not listed.
void ContactTracker::removeOpenTrigger(Pair& p) {
    if (p.triggerSlot == static_cast<std::size_t>(-1)) return;
    std::size_t slot = p.triggerSlot;
    p.triggerSlot = static_cast<std::size_t>(-1);
    if (slot + 1 != openTriggers_.size()) {
        openTriggers_[slot] = openTriggers_.back();
        openTriggers_[slot].pair->triggerSlot = slot;
    }
    openTriggers_.pop_back();
}

// The open trigger entry goes first because it points at the map node freed here. The reference p
// is dead once this returns.
void ContactTracker::erase(Pair& p) {
    removeOpenTrigger(p);
    ++removals_;
    pairs_.erase(p.key);  // a stale key left in dirty_ finds nothing
}

bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const detail::ColliderState* sa = detail::stateOf(fa);
    const detail::ColliderState* sb = detail::stateOf(fb);
    // A fixture without collider state is not filtered by layer or body.
    if (!sa || !sb) return true;
    if (sa->body && sa->body == sb->body) return false;  // one body's own pieces, or a proxy and its body
    if (!layersCollide(sa->layer, sb->layer)) return false;
    bool twinA = isTwin(fa, *sa), twinB = isTwin(fb, *sb);
    if (twinA || twinB) {
        // Twins exist only to meet static triggers; every other pair already
        // meets through the kinematic body itself.
        if (twinA && twinB) return false;
        const b2Fixture* other = twinA ? fb : fa;
        const detail::ColliderState* os = twinA ? sb : sa;
        return other->IsSensor() && os->trigger && os->staticSide;
    }
    return true;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    detail::ColliderState* sa = detail::stateOf(fa);
    detail::ColliderState* sb = detail::stateOf(fb);
    if (!sa || !sb || !sa->owner || !sb->owner) return;
    std::uint64_t key = pairKey(sa->id, sb->id);
    // Colliders made of several fixtures or child shapes can have several contacts at once; they
    // share this entry, and touching counts them.
    auto [it, added] = pairs_.try_emplace(key);
    Pair& p = it->second;
    if (added) {
        bool aFirst = sa->id < sb->id;
        p.key = key;
        p.rawA = aFirst ? sa->owner : sb->owner;
        p.rawB = aFirst ? sb->owner : sa->owner;
        p.a = p.rawA;
        p.b = p.rawB;
        p.idA = std::min(sa->id, sb->id);
        p.idB = std::max(sa->id, sb->id);
        p.trigger = sa->trigger || sb->trigger;
    }
    ++p.touching;
    if (!p.open && !p.hasBeginData && !p.trigger) {
        // Captured now, before the solver changes the velocities.
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        Event& d = p.beginData;
        // Example: fixture A has id 9 and B has id 4, so the event's a is collider 4. The normal
        // from 9 to 4 is negated to run from 4 to 9, and va - vb is the velocity of 9 minus that
        // of 4.
        bool flip = sa->id != p.idA;  // Box2D's normal points from fixture A to B
        d.normal = flip ? -wm.normal : wm.normal;
        d.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < d.pointCount; ++i) d.points[static_cast<std::size_t>(i)] = wm.points[i];
        b2Vec2 at = d.pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
        b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
        b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
        d.relativeVelocity = flip ? va - vb : vb - va;
        p.hasBeginData = true;
    }
    markDirty(p);
}

void ContactTracker::EndContact(b2Contact* contact) {
    detail::ColliderState* sa = detail::stateOf(contact->GetFixtureA());
    detail::ColliderState* sb = detail::stateOf(contact->GetFixtureB());
    if (!sa || !sb) return;
    std::uint64_t key = pairKey(sa->id, sb->id);
    Pair* p = find(key);
    if (!p) return;
    if (p->touching > 0) --p->touching;
    // Within a step the pair may touch again before it is over, so the outcome is left to
    // takeStepEvents().
    if (inStep_ || p->touching > 0) {
        markDirty(*p);
        return;
    }
    if (hold_) {
        p->held = true;
        markDirty(*p);
        return;
    }
    departure(*p);
}

// Drops the pair in either case, but records an end only if the begin reached its receivers, so no
// one gets an end without a begin.
void ContactTracker::departure(Pair& p) {
    if (p.open && p.beginDelivered) {
        Event e = eventOf(p, Phase::End);
        e.departure = true;
        departures_.push_back(std::move(e));
    }
    erase(p);
}

ContactTracker::Event ContactTracker::eventOf(const Pair& p, Phase phase) const {
    Event e = phase == Phase::Begin && p.hasBeginData ? p.beginData : Event{};
    e.phase = phase;
    e.trigger = p.trigger;
    e.a = p.rawA;
    e.b = p.rawB;
    if (phase == Phase::End) {
        e.aHandle = p.a;
        e.bHandle = p.b;
    }
    e.key = p.key;
    e.serial = p.serial;
    return e;
}

void ContactTracker::takeStepEvents(std::vector<Event>& out) {
    std::vector<Event>& ends = ends_;
    ends.clear();
    std::vector<std::uint64_t>& dirty = dirtyTaken_;
    dirty.clear();
    // Swapping leaves dirty_ empty for new marks, and both lists keep their room.
    dirty.swap(dirty_);
    for (std::uint64_t key : dirty) {
        Pair* p = find(key);
        // A key can be listed twice when its pair was erased and created anew between steps. The
        // first visit clears the flag and the second stops here.
        if (!p || !p->dirty) continue;
        p->dirty = false;
        p->held = false;
        if (!p->open) {
            if (p->touching > 0) {
                p->open = true;
                p->serial = ++serial_;
                out.push_back(eventOf(*p, Phase::Begin));
                p->hasBeginData = false;
                if (p->trigger) addOpenTrigger(*p);
            } else {
                // The pair touched and parted before any begin went out, so it vanishes without an
                // event. An open pair that is still touching matches neither branch and simply
                // carries on, which is what lets a rebuilt fixture keep its contacts.
                erase(*p);
            }
        } else if (p->touching == 0) {
            if (p->beginDelivered) ends.push_back(eventOf(*p, Phase::End));
            erase(*p);
        }
    }
    // Runs after the dirty pairs are settled, so pairs that just ended have already left the list.
    for (OpenTrigger& t : openTriggers_) {
        if (t.justBegun) {
            t.justBegun = false;
            continue;
        }
        Event& e = out.emplace_back();
        e.phase = Phase::Continue;
        e.trigger = true;
        e.a = t.a;
        e.b = t.b;
        e.key = t.key;
        e.serial = t.serial;
    }
    for (auto& e : ends) out.push_back(std::move(e));
    ends.clear();
}

std::vector<ContactTracker::Event> ContactTracker::spareEvents() {
    std::vector<Event> events;
    events.swap(spare_);
    events.clear();
    return events;
}

void ContactTracker::recycle(std::vector<Event>&& events) {
    // Keeps whichever buffer is larger; a smaller one is left to the caller.
    if (events.capacity() > spare_.capacity()) {
        events.clear();
        spare_.swap(events);
    }
}

void ContactTracker::takeDepartures(std::vector<Event>& out) {
    for (auto& e : departures_) out.push_back(std::move(e));
    departures_.clear();
}

void ContactTracker::endHeldOf(std::uint32_t colliderId) {
    // Departing erases from pairs_ but leaves dirty_ alone, so this loop stays valid.
    for (std::uint64_t key : dirty_) {
        Pair* p = find(key);
        if (p && p->held && p->touching == 0 && (p->idA == colliderId || p->idB == colliderId)) departure(*p);
    }
}

// The serial tells one opening from the next under the same key: after a pair opened as 5 ends and
// reopens as 6, asking for 5 gives false.
bool ContactTracker::isOpen(std::uint64_t key, std::uint32_t serial) const {
    auto it = pairs_.find(key);
    return it != pairs_.end() && it->second.open && it->second.serial == serial;
}

void ContactTracker::markBeginDelivered(std::uint64_t key) {
    if (Pair* p = find(key)) p->beginDelivered = true;
}

std::size_t ContactTracker::openCount() const {
    return static_cast<std::size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const auto& kv) { return kv.second.open; }));
}

// Writes both rows to keep the matrix symmetric: for layers 2 and 5, bit 5 of row 2 and bit 2 of
// row 5. Both layers must be 0 to 31, as they index the array unmasked.
void ContactTracker::setLayersCollide(int a, int b, bool collide) {
    auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    if (collide) {
        matrix_[ua] |= 1u << ub;
        matrix_[ub] |= 1u << ua;
    } else {
        matrix_[ua] &= ~(1u << ub);
        matrix_[ub] &= ~(1u << ua);
    }
}

}  // namespace engine
