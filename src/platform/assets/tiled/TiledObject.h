#pragma once
// One object of a Tiled object layer, as authored (pixels, Tiled's y down,
// rotation clockwise) and in world units (y up, rotation counter-clockwise),
// both filled by the loader; the world fields come from TiledSpace.
#include <string>
#include <vector>

#include "platform/assets/tiled/TiledProperties.h"
#include "platform/core/Math.h"

namespace engine {

enum class TiledShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text };

const char* tiledShapeName(TiledShape shape);

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;  // the object's "type", or its "class" where a Tiled version writes that
    TiledShape shape = TiledShape::Rectangle;
    bool visible = true;  // as authored; hidden objects are still loaded
    // Content path of the Tiled object template it was made from, "" if none.
    std::string tiledTemplate;
    TiledProperties properties;

    // As authored, in map pixels, layer offsets included. The position is the
    // top-left corner (rectangle, ellipse, text), the point, or the origin of
    // a polygon/polyline, whose points are relative to it. Rotation is
    // Tiled's: degrees, clockwise on screen, about the position.
    Vec2 pixelPosition;
    Vec2 pixelSize;
    float pixelRotation = 0.0f;
    std::vector<Vec2> pixelPoints;

    // World units. worldPosition is the authored position converted (for a
    // rectangle its top-left corner, which Tiled rotates about). worldCentre
    // is the centre of a rectangle, ellipse or text box, rotation included,
    // and the position for the other shapes. worldRotation is
    // counter-clockwise degrees (= -pixelRotation). worldPoints: the four
    // corners of a rectangle/ellipse/text box (authored top-left, top-right,
    // bottom-right, bottom-left), or the polygon/polyline points, rotation
    // included; empty for a point.
    Vec2 worldPosition;
    Vec2 worldCentre;
    Vec2 worldSize;
    float worldRotation = 0.0f;
    std::vector<Vec2> worldPoints;
};

}  // namespace engine
