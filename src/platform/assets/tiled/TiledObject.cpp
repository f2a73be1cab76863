/*
 * Gives each shape a fixed lowercase name as a string literal, so the caller never frees the
 * result.
 */
#include "platform/assets/tiled/TiledObject.h"

namespace engine {

const char* tiledShapeName(TiledShape shape) {
    switch (shape) {
        case TiledShape::Rectangle:
            return "rectangle";
        case TiledShape::Ellipse:
            return "ellipse";
        case TiledShape::Point:
            return "point";
        case TiledShape::Polygon:
            return "polygon";
        case TiledShape::Polyline:
            return "polyline";
        case TiledShape::Text:
            return "text";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "?";
}

}  // namespace engine
