#pragma once
// Internal to the physics module: the parts of a fixture Box2D keeps to
// itself and its friends, reached through pointers to members formed in a
// derived class (legal, unlike a cast to it).
#include <box2d/box2d.h>

namespace engine::detail {

struct FixtureAccess : b2Fixture {
    static constexpr auto synchronize = &FixtureAccess::Synchronize;
    static constexpr auto proxies = &FixtureAccess::m_proxies;
    static constexpr auto proxyCount = &FixtureAccess::m_proxyCount;
};

inline b2BroadPhase& broadPhaseOf(b2World& world) {
    return const_cast<b2BroadPhase&>(world.GetContactManager().m_broadPhase);
}

}  // namespace engine::detail
