/*
 * Converts positions, offsets, sizes and rotations between map pixels and world units, and uses
 * those conversions to fill an object's world fields. Everything depends on the map height and
 * scale given at construction.
 */
#include "platform/assets/tiled/TiledSpace.h"

#include "platform/assets/tiled/TiledObject.h"

namespace engine {

TiledSpace::TiledSpace(float mapHeightPixels, float pixelsPerUnit)
    : mapHeight_(mapHeightPixels), pixelsPerUnit_(pixelsPerUnit) {}

// With a map 320 pixels high and 32 pixels per unit, pixel (64, 96) becomes (2, (320 - 96) / 32) =
// (2, 7).
Vec2 TiledSpace::toWorld(Vec2 pixel) const {
    return {pixel.x / pixelsPerUnit_, (mapHeight_ - pixel.y) / pixelsPerUnit_};
}

Vec2 TiledSpace::toPixel(Vec2 world) const { return {world.x * pixelsPerUnit_, mapHeight_ - world.y * pixelsPerUnit_}; }

// The map height cancels out in a difference between two points, so only the sign of y changes.
Vec2 TiledSpace::toWorldOffset(Vec2 pixelOffset) const {
    return {pixelOffset.x / pixelsPerUnit_, -pixelOffset.y / pixelsPerUnit_};
}

Vec2 TiledSpace::toWorldSize(Vec2 pixelSize) const {
    return {pixelSize.x / pixelsPerUnit_, pixelSize.y / pixelsPerUnit_};
}

Vec2 TiledSpace::toWorld(Vec2 pixelPosition, float tiledRotation, Vec2 relativePixel) const {
    // Clockwise on a y-down screen is counter-clockwise once y is flipped by
    // the negated angle: mirror the offset first, then turn it.
    return toWorld(pixelPosition) + rotate(toWorldOffset(relativePixel), toWorldRotation(tiledRotation));
}

// Reads only the pixel fields and clears worldPoints first, so it can be repeated after they
// change. At 32 pixels per unit, a 64x32 rectangle placed at world (2, 7) and turned 90 degrees
// has its centre offset (1, -0.5) rotated to (-0.5, -1), giving worldCentre (1.5, 6).
void TiledSpace::place(TiledObject& o) const {
    o.worldPosition = toWorld(o.pixelPosition);
    o.worldSize = toWorldSize(o.pixelSize);
    o.worldRotation = toWorldRotation(o.pixelRotation);
    o.worldPoints.clear();
    switch (o.shape) {
        case TiledShape::Rectangle:
        case TiledShape::Ellipse:
        case TiledShape::Text: {
            const Vec2 w = o.pixelSize;
            for (Vec2 corner : {Vec2{0, 0}, Vec2{w.x, 0}, Vec2{w.x, w.y}, Vec2{0, w.y}})
                o.worldPoints.push_back(toWorld(o.pixelPosition, o.pixelRotation, corner));
            o.worldCentre = toWorld(o.pixelPosition, o.pixelRotation, w * 0.5f);
            break;
        }
        case TiledShape::Point:
            o.worldCentre = o.worldPosition;
            break;
        case TiledShape::Polygon:
        case TiledShape::Polyline:
            for (Vec2 p : o.pixelPoints) o.worldPoints.push_back(toWorld(o.pixelPosition, o.pixelRotation, p));
            o.worldCentre = o.worldPosition;
            break;
    }
}

}  // namespace engine
