#include "platform/physics/SharedStaticHosts.h"

#include <cmath>

#include "platform/physics/BroadPhaseFiling.h"

namespace engine::detail {
namespace {

// A few screens wide, to keep the bodies few (Box2D walks every body of the world,
// static ones included, several times a step), narrow enough that a host's
// fixture list (walked by Box2D when one of them is removed) stays short.
constexpr float kCellWidth = 256.0f;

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
    fileSwept(world, fixture, fixture.GetBody()->GetTransform());
    if (!contactFlag_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        contactFlag_ = world.CreateBody(&def);
    }
    contactFlag_->SetTransform(contactFlag_->GetPosition(), 0.0f);
}

}  // namespace engine::detail
