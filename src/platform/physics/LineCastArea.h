#pragma once
// Many short line casts in one place (a runner feeling ahead of itself):
// the colliders near the box [lo, hi] are looked up once, and each cast in
// the box tests only those, in the order a world-wide cast would meet them,
// so every hit is the one PhysicsWorld::lineCast gives. Casts reaching out
// of the box go to PhysicsWorld::lineCast. Good until the next step or
// until a collider is added, removed or moved.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LineCastHit.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class LineCastArea {
public:
    LineCastArea(const PhysicsWorld& world, Vec2 lo, Vec2 hi);

    std::optional<LineCastHit> lineCast(Vec2 from, Vec2 to, std::uint32_t layerMask = PhysicsWorld::kAllLayers,
                                        bool includeTriggers = false) const;
    // Whether casts within [lo, hi] are answered from this area.
    bool covers(Vec2 lo, Vec2 hi) const { return lo.x >= lo_.x && lo.y >= lo_.y && hi.x <= hi_.x && hi.y <= hi_.y; }

private:
    const PhysicsWorld& world_;
    Vec2 lo_, hi_;
    std::vector<int> proxies_;  // broad-phase proxies overlapping the box, in tree order
};

}  // namespace engine
