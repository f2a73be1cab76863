/*
 * Keeps a polygon outline, using checkPolygon for both the described field and the setter, and
 * hands it out with the offset added.
 */
#include "platform/physics/PolygonCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CheckedField.h"
#include "platform/physics/ShapeGeometry.h"

namespace engine {

void PolygonCollider::describe(ClassBuilder<PolygonCollider>& c) {
    checkedField(c, "points", &PolygonCollider::points_, geometry::checkPolygon);
}

bool PolygonCollider::setPoints(std::vector<Vec2> points) {
    std::string error;
    // Tested before the assignment, so a refused outline leaves the current points untouched.
    if (!geometry::checkPolygon(points, error)) {
        Log::error(where(), ": points: ", error);
        return false;
    }
    points_ = std::move(points);
    shapeChanged();
    return true;
}

bool PolygonCollider::shape(ColliderShape& out, std::string&) const {
    out.kind = ColliderShape::Kind::Polygon;
    out.points.clear();
    // The offset goes into the copy only; points_ stays as authored.
    for (Vec2 p : points_) out.points.push_back(p + offset());
    return true;
}

ENGINE_REGISTER_COMPONENT(PolygonCollider, Collider);

}  // namespace engine
