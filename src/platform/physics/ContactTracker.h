#pragma once
// Internal to the physics module: listens to Box2D's contacts and filters its
// pairs, and turns fixture contacts into begin/continue/end events between
// pairs of colliders. Box2D callbacks only record; PhysicsWorld delivers the
// events afterwards.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class Collider;

class ContactTracker : public b2ContactListener, public b2ContactFilter {
public:
    enum class Phase { Begin, Continue, End };

    struct Event {
        Phase phase = Phase::Begin;
        bool trigger = false;
        bool departure = false;  // ended because a collider left the simulation
        // a has the lower collider id. For begins and continues the pointers
        // are good while the pair is open (a collider that leaves ends its
        // pairs first); ends carry handles, the pair being gone.
        Collider* a = nullptr;
        Collider* b = nullptr;
        Handle<Collider> aHandle, bHandle;
        std::uint64_t key = 0;
        std::uint32_t serial = 0;
        // Solid begins: world manifold, normal from a to b, velocity of b minus a.
        b2Vec2 normal{0, 0};
        std::array<b2Vec2, 2> points{};
        int pointCount = 0;
        b2Vec2 relativeVelocity{0, 0};
    };

    ContactTracker();

    // Ends reported outside a step come from removals; during a hold they
    // come from a rebuild and wait for the next step to see if the pair still touches.
    void setInStep(bool inStep) { inStep_ = inStep; }
    void setHold(bool hold) { hold_ = hold; }
    bool holding() const { return hold_; }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // After a step: begins, then continues, then ends, in that order.
    void takeStepEvents(std::vector<Event>& out);
    // An empty list with the room of those handed back, so that delivering a
    // step's events allocates nothing once warm (and a nested delivery gets
    // a list of its own).
    std::vector<Event> spareEvents();
    void recycle(std::vector<Event>&& events);
    // Ends caused by removals since the last call.
    void takeDepartures(std::vector<Event>& out);
    // Ends, as departures, the pairs of a leaving collider still held from a rebuild.
    void endHeldOf(std::uint32_t colliderId);

    bool isOpen(std::uint64_t key, std::uint32_t serial) const;
    // Changes whenever a pair goes away: while it stays the same, every open
    // pair seen before is still open and its colliders are alive.
    std::uint64_t removals() const { return removals_; }
    void markBeginDelivered(std::uint64_t key);
    std::size_t openCount() const;

    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const {
        return (matrix_[static_cast<unsigned>(a) & 31u] >> (static_cast<unsigned>(b) & 31u)) & 1u;
    }

private:
    struct Pair {
        std::uint64_t key = 0;
        Collider* rawA = nullptr;
        Collider* rawB = nullptr;
        Handle<Collider> a, b;
        std::uint32_t idA = 0, idB = 0;
        std::uint32_t serial = 0;
        int touching = 0;  // Box2D contacts of the pair now touching
        bool trigger = false;
        bool open = false;  // a begin went out
        bool beginDelivered = false;
        bool dirty = false;  // touched since the last step's events
        bool held = false;   // its contacts were rebuilt; decided after the next step
        std::size_t triggerSlot = static_cast<std::size_t>(-1);
        bool hasBeginData = false;
        Event beginData;
    };

    Pair* find(std::uint64_t key);
    void markDirty(Pair& p);
    void addOpenTrigger(Pair& p);
    void removeOpenTrigger(Pair& p);
    void erase(Pair& p);
    Event eventOf(const Pair& p, Phase phase) const;
    void departure(Pair& p);

    std::unordered_map<std::uint64_t, Pair> pairs_;
    std::vector<std::uint64_t> dirty_;
    std::vector<std::uint64_t> dirtyTaken_;  // dirty_ as the last step left it, kept for its room
    std::vector<Event> ends_;
    std::vector<Event> spare_;
    // What a step's continues need of each open trigger pair, kept together:
    // reading the pairs themselves, scattered over the map, was most of the
    // cost of listing them.
    struct OpenTrigger {
        Pair* pair;  // map nodes do not move
        Collider* a;
        Collider* b;
        std::uint64_t key;
        std::uint32_t serial;
        bool justBegun;  // its begin goes out this step: no continue yet
    };
    std::vector<OpenTrigger> openTriggers_;
    std::vector<Event> departures_;
    std::array<std::uint32_t, 32> matrix_;
    std::uint32_t serial_ = 0;
    std::uint64_t removals_ = 0;
    bool inStep_ = false;
    bool hold_ = false;
};

}  // namespace engine
