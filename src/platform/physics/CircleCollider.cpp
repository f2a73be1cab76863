/*
 * Checks, stores and reports a circle's radius: the authored field and the setter share one test,
 * so shape() can hand the radius on unchecked and always succeeds.
 */
#include "platform/physics/CircleCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CheckedField.h"

namespace engine {
namespace {

bool positiveRadius(const float& r, std::string& error) {
    // Infinity and NaN are refused along with zero and negatives. The comma expression fills the
    // message and still returns false.
    if (!(std::isfinite(r) && r > 0.0f)) return error = "must be positive, got " + std::to_string(r), false;
    return true;
}

}  // namespace

void CircleCollider::describe(ClassBuilder<CircleCollider>& c) {
    checkedField(c, "radius", &CircleCollider::radius_, positiveRadius);
}

bool CircleCollider::setRadius(float radius) {
    std::string error;
    if (!positiveRadius(radius, error)) {
        Log::error(where(), ": radius ", error);
        return false;
    }
    radius_ = radius;
    shapeChanged();
    return true;
}

bool CircleCollider::shape(ColliderShape& out, std::string&) const {
    out.kind = ColliderShape::Kind::Circle;
    out.center = offset();
    out.radius = radius_;
    return true;
}

ENGINE_REGISTER_COMPONENT(CircleCollider, Collider);

}  // namespace engine
