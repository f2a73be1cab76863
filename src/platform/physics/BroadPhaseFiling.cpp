/*
 * Re-files each proxy of one fixture straight in the broad phase, storing the new box in the proxy
 * so that successive calls chain.
 */
#include "platform/physics/BroadPhaseFiling.h"

#include "platform/physics/Box2DAccess.h"

namespace engine::detail {

void fileSwept(b2World& world, b2Fixture& fixture, const b2Transform& to, float leadAtMost) {
    b2BroadPhase& broadPhase = broadPhaseOf(world);
    b2FixtureProxy* proxies = fixture.*FixtureAccess::proxies;
    for (int32 i = 0; i < fixture.*FixtureAccess::proxyCount; ++i) {
        b2FixtureProxy& proxy = proxies[i];
        b2AABB now;
        fixture.GetShape()->ComputeAABB(&now, to, proxy.childIndex);
        b2Vec2 displacement = now.GetCenter() - proxy.aabb.GetCenter();
        // A negative limit, the default, passes the motion on whole; with 0.1, a move of (0.5,
        // -0.02) is passed on as (0.1, -0.02).
        if (leadAtMost >= 0.0f) {
            displacement.x = b2Clamp(displacement.x, -leadAtMost, leadAtMost);
            displacement.y = b2Clamp(displacement.y, -leadAtMost, leadAtMost);
        }
        b2AABB swept;
        swept.Combine(proxy.aabb, now);
        proxy.aabb = now;  // the next move sweeps from here
        broadPhase.MoveProxy(proxy.proxyId, swept, displacement);
    }
}

}  // namespace engine::detail
