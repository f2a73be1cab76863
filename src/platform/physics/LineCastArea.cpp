#include "platform/physics/LineCastArea.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/NearestRay.h"

namespace engine {
namespace {

const b2BroadPhase& broadPhaseOf(const b2World& world) { return world.GetContactManager().m_broadPhase; }

struct Collect {
    std::vector<int>* out;
    bool QueryCallback(int32 proxyId) {
        out->push_back(proxyId);
        return true;
    }
};

bool inside(Vec2 p, Vec2 lo, Vec2 hi) { return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y; }

}  // namespace

LineCastArea::LineCastArea(const PhysicsWorld& world, Vec2 lo, Vec2 hi) : world_(world), lo_(lo), hi_(hi) {
    if (!(lo.x <= hi.x && lo.y <= hi.y) || !std::isfinite(lo.x + lo.y + hi.x + hi.y)) {
        lo_ = {1.0f, 1.0f};  // an empty box: every cast goes to the world
        hi_ = {0.0f, 0.0f};
        return;
    }
    // A little wider than the casts may reach, for the rounding of their ends.
    constexpr float kMargin = 0.01f;
    b2AABB box;
    box.lowerBound = {lo.x - kMargin, lo.y - kMargin};
    box.upperBound = {hi.x + kMargin, hi.y + kMargin};
    Collect collect{&proxies_};
    broadPhaseOf(*world.world_).Query(&collect, box);
}

std::optional<LineCastHit> LineCastArea::lineCast(Vec2 from, Vec2 to, std::uint32_t layerMask,
                                                  bool includeTriggers) const {
    if (!inside(from, lo_, hi_) || !inside(to, lo_, hi_)) return world_.lineCast(from, to, layerMask, includeTriggers);
    if ((to - from).lengthSquared() <= 0.0f) return std::nullopt;
    // Box2D's tree walk (b2DynamicTree::RayCast) over the leaves alone: every
    // leaf it reaches overlaps the box, and the same tests decide. A leaf its
    // walk passes over through a parent's test decided by rounding lies at
    // the edge of its fattened bounds, well clear of its shape: no hit.
    const b2BroadPhase& bp = broadPhaseOf(*world_.world_);
    detail::NearestRay ray(layerMask, includeTriggers);
    const b2Vec2 p1{from.x, from.y}, p2{to.x, to.y};
    b2Vec2 r = p2 - p1;
    r.Normalize();
    const b2Vec2 v = b2Cross(1.0f, r);
    const b2Vec2 absV = b2Abs(v);
    float maxFraction = 1.0f;
    b2AABB segment;
    {
        const b2Vec2 t = p1 + maxFraction * (p2 - p1);  // rounds as Box2D's does
        segment.lowerBound = b2Min(p1, t);
        segment.upperBound = b2Max(p1, t);
    }
    for (int id : proxies_) {
        const b2AABB& box = bp.GetFatAABB(id);
        if (!b2TestOverlap(box, segment)) continue;
        const b2Vec2 c = box.GetCenter(), h = box.GetExtents();
        if (b2Abs(b2Dot(v, p1 - c)) - b2Dot(absV, h) > 0.0f) continue;
        // As b2World::RayCast's wrapper, but for fixtures the ray would pass
        // over anyway (coins, other layers), which it skips before the cast.
        const auto* proxy = static_cast<const b2FixtureProxy*>(bp.GetUserData(id));
        if (!ray.accepts(proxy->fixture)) continue;
        b2RayCastInput input;
        input.p1 = p1;
        input.p2 = p2;
        input.maxFraction = maxFraction;
        b2RayCastOutput output;
        float value = input.maxFraction;
        if (proxy->fixture->RayCast(&output, input, proxy->childIndex)) {
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            value = ray.ReportFixture(proxy->fixture, point, output.normal, fraction);
        }
        if (value == 0.0f) break;
        if (value > 0.0f) {
            maxFraction = value;
            const b2Vec2 t = p1 + maxFraction * (p2 - p1);
            segment.lowerBound = b2Min(p1, t);
            segment.upperBound = b2Max(p1, t);
        }
    }
    return ray.hit(from, to);
}

}  // namespace engine
