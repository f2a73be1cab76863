#pragma once
// Merging of a level's ground into as few seamless shapes as it allows.
//
// A runner sliding over two boxes that meet snags on the seam. Runs of
// axis-aligned boxes of one tag whose tops are level (within the tolerance)
// and that touch or overlap in x become one closed outline; the outline's
// bottom follows the deepest box under each stretch. Rotated boxes (slopes)
// and authored polygons are passed through unchanged; different tags never
// merge. Plain data in world units, no physics.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct GroundShape {
    enum class Kind { Box, Polygon };
    Kind kind = Kind::Box;
    std::string tag;  // "Ground" or "GroundSlide"
    // Box: centre, full size and counter-clockwise rotation in degrees,
    // about the centre.
    Vec2 centre;
    Vec2 size;
    float rotation = 0.0f;
    // Polygon: a closed outline, counter-clockwise, last point not repeated.
    // Not necessarily convex (a merged run has a stepped bottom).
    std::vector<Vec2> outline;
    std::vector<int> objectIds;  // the map objects it was made from

    // A box's four corners, counter-clockwise from its bottom-left.
    std::vector<Vec2> corners() const;
};

// World units. Box2D's linear slop: physics welds vertices closer than this
// anyway, and outline vertices come out at least this far apart.
constexpr float kGroundMergeTolerance = 0.005f;

// The merged ground. Boxes turned by a multiple of 90 degrees count as
// axis-aligned. A run whose union is a plain rectangle comes out as one box.
// Output order: merged runs (by tag, then top from highest, then left),
// then the shapes that were passed through, in input order.
std::vector<GroundShape> mergeGround(const std::vector<GroundShape>& pieces, float tolerance = kGroundMergeTolerance);

}  // namespace engine
