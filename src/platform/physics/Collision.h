#pragma once
// What a solid contact hook receives (Component::onCollisionBegin/End). Built
// for one call: the pointers are valid only during that hook.
#include <array>

#include "platform/core/Math.h"

namespace engine {

class Body;
class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Body* body = nullptr;              // the other collider's Body; nullptr for a static collider
    Collider* ownCollider = nullptr;   // the collider of the receiving object that touched
    // Unit normal pointing from the other collider towards this one (a ball
    // landing on the ground receives (0, 1)). Zero in an end hook.
    Vec2 normal;
    // World contact points; pointCount of them are set (0 in an end hook).
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    // The other side's velocity minus this side's, world units per second, at
    // the first contact point when the contact began (before it was resolved);
    // in an end hook, of the two bodies' linear velocities at that moment.
    Vec2 relativeVelocity;
};

}  // namespace engine
