#pragma once
// Internal to the physics module: Box2D shapes for a collider outline.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/ColliderShape.h"

class b2Shape;
struct b2Transform;

namespace engine::detail {

// The Box2D shapes of `shape` mapped by `frame` (object local space to body
// space). Empty, with `why` set, when nothing usable remains (a zero scale,
// say). Open chains collide on the left of their direction in local space,
// so a ground run authored left to right is solid from above; loops are
// solid from outside.
std::vector<std::unique_ptr<b2Shape>> buildShapes(const ColliderShape& shape, const Affine2& frame, std::string& why);

// Moves a shape built for a body at `pose` into world space, by the very
// arithmetic Box2D applies to that body's shapes, so that a shape on a body at
// the origin is seen where it would have been. Only circles and polygons.
void placeInWorld(b2Shape& shape, const b2Transform& pose);

// The outline in body space, for the debug view.
std::vector<Vec2> outline(const ColliderShape& shape, const Affine2& frame, bool& closed);

}  // namespace engine::detail
