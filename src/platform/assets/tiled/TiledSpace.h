#pragma once
// The one conversion between Tiled's map pixels and world units.
//
// Map pixels: origin at the map's top-left corner, y down, rotations in
// degrees clockwise on screen. World: one unit is `pixelsPerUnit` pixels,
// origin at the map's bottom-left corner, y up, rotations counter-clockwise.
// So world = (x, mapHeightPixels - y) / pixelsPerUnit.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct TiledObject;

class TiledSpace {
public:
    TiledSpace() = default;
    // pixelsPerUnit must be > 0 (the loader checks it).
    TiledSpace(float mapHeightPixels, float pixelsPerUnit);

    float pixelsPerUnit() const { return pixelsPerUnit_; }
    float mapHeightPixels() const { return mapHeight_; }

    Vec2 toWorld(Vec2 pixel) const;
    Vec2 toPixel(Vec2 world) const;
    // An offset or a size: scaled, y mirrored (sizes stay positive).
    Vec2 toWorldOffset(Vec2 pixelOffset) const;
    Vec2 toWorldSize(Vec2 pixelSize) const;
    static float toWorldRotation(float tiledDegrees) { return -tiledDegrees; }

    // A point given relative to an object's position in pixels (a polygon
    // point, a rectangle corner), with the object's Tiled rotation applied
    // about that position.
    Vec2 toWorld(Vec2 pixelPosition, float tiledRotation, Vec2 relativePixel) const;

    // Fills the world fields of an object from its pixel fields.
    void place(TiledObject& object) const;

private:
    float mapHeight_ = 0.0f;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace engine
