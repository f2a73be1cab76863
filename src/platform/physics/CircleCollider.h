#pragma once
// A circle centred on the collider's offset. Under a non-uniform scale the
// larger axis scales the radius.
#include "platform/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
    ENGINE_COMPONENT(CircleCollider)
public:
    float radius() const { return radius_; }
    bool setRadius(float radius);  // false (and a log line) unless positive

    bool shape(ColliderShape& out, std::string& error) const override;
    static void describe(ClassBuilder<CircleCollider>& c);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
