#pragma once
// Any simple polygon (convex or not, any winding, any number of points),
// moved by the collider's offset. Box2D takes convex pieces of at most eight
// corners; larger or concave outlines are split, which the contact hooks
// never show (one begin and one end per pair of colliders).
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
    ENGINE_COMPONENT(PolygonCollider)
public:
    const std::vector<Vec2>& points() const { return points_; }
    bool setPoints(std::vector<Vec2> points);  // false (and a log line) unless a simple polygon

    bool shape(ColliderShape& out, std::string& error) const override;
    static void describe(ClassBuilder<PolygonCollider>& c);

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
