#pragma once
// Internal to the physics module: the nearest collider on a line, as Box2D
// reports the fixtures it crosses. Shared by PhysicsWorld::lineCast and
// LineCastArea so that both pick the same hit.
#include <box2d/box2d.h>

#include <cstdint>
#include <optional>

#include "platform/physics/Collider.h"
#include "platform/physics/LineCastHit.h"
#include "platform/physics/PhysicsState.h"

namespace engine::detail {

class NearestRay : public b2RayCastCallback {
public:
    NearestRay(std::uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    // Whether a hit on `f` would count; a caller may skip the cast on one that would not.
    bool accepts(b2Fixture* f) const {
        const ColliderState* s = stateOf(f);
        if (!s || !s->owner) return false;
        if (f->IsSensor() && (!s->trigger || !triggers_)) return false;  // twins never, triggers on request
        return (mask_ >> (static_cast<unsigned>(s->layer) & 31u)) & 1u;
    }
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!accepts(f)) return -1.0f;
        const ColliderState* s = stateOf(f);
        if (fraction < fraction_) {
            best = s;
            point_ = point;
            normal_ = normal;
            fraction_ = fraction;
        }
        return fraction;
    }
    std::optional<LineCastHit> hit(Vec2 from, Vec2 to) const {
        if (!best) return std::nullopt;
        LineCastHit h;
        h.collider = best->owner;
        h.gameObject = &best->owner->gameObject();
        h.point = {point_.x, point_.y};
        h.normal = {normal_.x, normal_.y};
        h.fraction = fraction_;
        h.distance = fraction_ * (to - from).length();
        return h;
    }

    const ColliderState* best = nullptr;
    b2Vec2 point_{0, 0}, normal_{0, 0};
    float fraction_ = 2.0f;

private:
    std::uint32_t mask_;
    bool triggers_;
};

}  // namespace engine::detail
