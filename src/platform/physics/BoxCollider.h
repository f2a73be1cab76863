#pragma once
// A rectangle centred on the collider's offset, axis-aligned in its object's space.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vec2 size() const { return size_; }
    bool setSize(Vec2 size);  // false (and a log line) unless both sides are positive

    bool shape(ColliderShape& out, std::string& error) const override;
    static void describe(ClassBuilder<BoxCollider>& c);

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
