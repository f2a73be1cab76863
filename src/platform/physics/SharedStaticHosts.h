#pragma once
// Internal to the physics module: static Box2D bodies at the origin that carry
// the free triggers (colliders without a Body) of one stretch of x, their
// shapes placed in world space. Box2D's solver walks every body of the world
// each step; a level's many coins and zones would otherwise each add one.
// Sensors only ever test overlap, from world-space points that come out the
// same either way, so sharing changes no contact.
#include <box2d/box2d.h>

#include <unordered_map>

namespace engine::detail {

class SharedStaticHosts {
public:
    // The host for a trigger at x, kept while anything uses it.
    b2Body* acquire(b2World& world, float x);
    void release(b2World& world, b2Body* host);
    // After a fixture's shape was changed in place: moves its proxies in the
    // broad phase as Box2D moves a body's, and has the next step look for
    // new contacts, without walking the host's other fixtures.
    void resync(b2World& world, b2Fixture& fixture);

private:
    struct Host {
        b2Body* body = nullptr;
        int users = 0;
    };
    std::unordered_map<long, Host> byCell_;
    std::unordered_map<b2Body*, long> cellOf_;
    b2Body* contactFlag_ = nullptr;  // no fixtures: moving it only flags new contacts
};

}  // namespace engine::detail
