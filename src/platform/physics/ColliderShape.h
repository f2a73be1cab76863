#pragma once
// A collider's outline in its object's local space (offset included, the
// object's scale not yet applied). Colliders describe themselves with it;
// the physics world maps it into the body and turns it into Box2D shapes.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // Polygon: a simple outline, any winding. Chain: a path.
    Vec2 center;               // Circle
    float radius = 0.0f;       // Circle
    bool loop = false;         // Chain: the last point joins the first
};

}  // namespace engine
