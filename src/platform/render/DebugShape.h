#pragma once
// A polyline in world units for the collider debug view. A provider (the
// physics module's debugShapes()) hands a list of these to the RenderSystem.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct DebugShape {
    std::vector<Vec2> points;  // world units
    bool closed = true;        // join the last point back to the first
    Color color{0.2f, 1.0f, 0.3f, 1.0f};
};

}  // namespace engine
