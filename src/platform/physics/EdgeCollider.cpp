/*
 * Checks, stores and reports a path of points, leaving the rules for a usable chain to
 * geometry::checkChain.
 */
#include "platform/physics/EdgeCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CheckedField.h"
#include "platform/physics/ShapeGeometry.h"

namespace engine {
namespace {

// A field check sees only its own value, so the points are tested here as an open chain, whatever
// the loop flag says.
bool checkOpenChain(const std::vector<Vec2>& p, std::string& error) { return geometry::checkChain(p, false, error); }

}  // namespace

void EdgeCollider::describe(ClassBuilder<EdgeCollider>& c) {
    checkedField(c, "points", &EdgeCollider::points_, checkOpenChain);
    c.field("loop", &EdgeCollider::loop_);
}

bool EdgeCollider::setPoints(std::vector<Vec2> points, bool loop) {
    std::string error;
    if (!geometry::checkChain(points, loop, error)) {
        Log::error(where(), ": points: ", error);
        return false;
    }
    // Points and flag were checked as a pair, so a refused call changes neither.
    points_ = std::move(points);
    loop_ = loop;
    shapeChanged();
    return true;
}

bool EdgeCollider::shape(ColliderShape& out, std::string& error) const {
    // The loop flag and the points are authored apart; check them together.
    if (!geometry::checkChain(points_, loop_, error)) return false;
    out.kind = ColliderShape::Kind::Chain;
    out.loop = loop_;
    out.points.clear();
    // The offset goes into the copies only; points_ stays without it, so a new offset needs no
    // change there.
    for (Vec2 p : points_) out.points.push_back(p + offset());
    return true;
}

ENGINE_REGISTER_COMPONENT(EdgeCollider, Collider);

}  // namespace engine
