#include "platform/physics/SharedStaticHosts.h"

#include <cmath>

#include "platform/physics/Box2DAccess.h"

namespace engine::detail {
namespace {

// Wide enough to keep the bodies few, narrow enough that a host's fixture
// list (walked by Box2D when one of them is removed or moved) stays short.
constexpr float kCellWidth = 32.0f;

}  // namespace

b2Body* SharedStaticHosts::acquire(b2World& world, float x) {
    const float c = std::floor(x / kCellWidth);
    const long cell = std::fabs(c) < 1e9f ? static_cast<long>(c) : 0;
    Host& h = byCell_[cell];
    if (!h.body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        h.body = world.CreateBody(&def);
        cellOf_[h.body] = cell;
    }
    ++h.users;
    return h.body;
}

void SharedStaticHosts::release(b2World& world, b2Body* host) {
    auto it = cellOf_.find(host);
    if (it == cellOf_.end()) return;
    auto h = byCell_.find(it->second);
    if (--h->second.users > 0) return;
    world.DestroyBody(host);
    byCell_.erase(h);
    cellOf_.erase(it);
}

void SharedStaticHosts::resync(b2World& world, b2Fixture& fixture) {
    // As Box2D files a body it moved itself: the box swept from the old
    // place to the new, grown ahead of the motion, so a steady mover is
    // filed again only now and then.
    b2BroadPhase& broadPhase = broadPhaseOf(world);
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    b2FixtureProxy* proxies = fixture.*FixtureAccess::proxies;
    for (int32 i = 0; i < fixture.*FixtureAccess::proxyCount; ++i) {
        b2FixtureProxy& proxy = proxies[i];
        b2AABB now;
        fixture.GetShape()->ComputeAABB(&now, xf, proxy.childIndex);
        const b2Vec2 displacement = now.GetCenter() - proxy.aabb.GetCenter();
        b2AABB swept;
        swept.Combine(proxy.aabb, now);
        proxy.aabb = now;  // the next move sweeps from here
        broadPhase.MoveProxy(proxy.proxyId, swept, displacement);
    }
    if (!contactFlag_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        contactFlag_ = world.CreateBody(&def);
    }
    contactFlag_->SetTransform(contactFlag_->GetPosition(), 0.0f);
}

}  // namespace engine::detail
