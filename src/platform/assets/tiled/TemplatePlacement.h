#pragma once
// One template placed by a level map: which template, where, and which of
// its fields the placement changes.
#include <string>

#include "platform/assets/Template.h"
#include "platform/core/Math.h"

namespace engine {

struct TemplatePlacement {
    std::string templatePath;  // normalised content path (the object's class)
    // World units. The position is the centre of a rectangle or ellipse, the
    // point itself, or a polygon/polyline's origin; it is where the
    // template's root goes. Rotation (counter-clockwise degrees) and size
    // are the authored ones, for templates that use them (zones).
    Vec2 position;
    float rotation = 0.0f;
    Vec2 size;
    Overrides overrides;  // from the object's custom properties, in their order
    // Where it came from, for messages and tools.
    int objectId = 0;
    std::string objectName;
    std::string layer;
    bool visible = true;
};

}  // namespace engine
