#pragma once
// The nearest collider a line cast met (PhysicsWorld::lineCast). The pointers
// are valid until objects are next destroyed: use them in the current call.
#include "platform/core/Math.h"

namespace engine {

class Collider;
class GameObject;

struct LineCastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec2 point;             // world
    Vec2 normal;            // unit surface normal at the point, facing the start of the line
    float fraction = 0.0f;  // 0 at the start of the line, 1 at its end
    float distance = 0.0f;  // world units from the start
};

}  // namespace engine
