#pragma once
// One collider outline for the debug view (PhysicsWorld::colliderOutlines).
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider;

struct ColliderOutline {
    std::vector<Vec2> points;  // world units; circles come as a 24-sided polygon
    bool closed = true;        // false for an open edge chain
    bool trigger = false;
    const Collider* collider = nullptr;  // valid for the current call only
};

}  // namespace engine
