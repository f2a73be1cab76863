#pragma once
// A path of edges (a Box2D chain): the shape for merged runs of ground,
// without seams for a body sliding along it. An open path is solid on the
// left of its direction, so a run authored left to right is solid from
// above and can be jumped through from below (a body passing up touches it
// once its middle has crossed, as Box2D's one-sided edges do); a loop is
// solid from outside.
// Edges have no inside: use them on static or kinematic bodies.
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class EdgeCollider : public Collider {
    ENGINE_COMPONENT(EdgeCollider)
public:
    const std::vector<Vec2>& points() const { return points_; }
    bool loop() const { return loop_; }
    // False (and a log line) unless at least 2 points (3 for a loop), finite,
    // consecutive ones at least geometry::kMinEdgeLength apart.
    bool setPoints(std::vector<Vec2> points, bool loop = false);

    bool shape(ColliderShape& out, std::string& error) const override;
    static void describe(ClassBuilder<EdgeCollider>& c);

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool loop_ = false;
};

}  // namespace engine
