/*
 * Describes an axis-aligned rectangle around the collider's offset as a four-point polygon, and
 * lets only finite, positive sides in.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CheckedField.h"

namespace engine {
namespace {

bool positiveSize(const Vec2& s, std::string& error) {
    if (!(std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0.0f && s.y > 0.0f))
        return error = "both sides must be positive, got [" + std::to_string(s.x) + ", " + std::to_string(s.y) + "]",
               false;
    return true;
}

}  // namespace

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) { checkedField(c, "size", &BoxCollider::size_, positiveSize); }

bool BoxCollider::setSize(Vec2 size) {
    std::string error;
    if (!positiveSize(size, error)) {
        // A refused size leaves the old one in place and does not reach shapeChanged().
        Log::error(where(), ": size: ", error);
        return false;
    }
    size_ = size;
    shapeChanged();
    return true;
}

bool BoxCollider::shape(ColliderShape& out, std::string&) const {
    Vec2 h = size_ * 0.5f, o = offset();
    out.kind = ColliderShape::Kind::Polygon;
    // Counter-clockwise from the corner with the smallest x and y. Size (2, 1) at offset (3, 0)
    // gives (2, -0.5), (4, -0.5), (4, 0.5), (2, 0.5).
    out.points = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    return true;
}

ENGINE_REGISTER_COMPONENT(BoxCollider, Collider);

}  // namespace engine
