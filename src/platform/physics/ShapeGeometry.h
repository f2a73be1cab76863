#pragma once
// Plane geometry the colliders need: validation of authored outlines, and the
// split of any simple polygon into convex pieces Box2D accepts (at most
// kMaxPolygonVertices each). Pure functions on engine types.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine::geometry {

constexpr int kMaxPolygonVertices = 8;    // Box2D's b2_maxPolygonVertices
constexpr float kMinEdgeLength = 0.005f;  // Box2D's b2_linearSlop: chain points closer than this are refused

float signedArea(const std::vector<Vec2>& outline);  // positive when counter-clockwise
bool isFinite(Vec2 v);

// A simple polygon: at least 3 finite points, some area, no crossing edges.
bool checkPolygon(const std::vector<Vec2>& points, std::string& error);
// A path of at least 2 points (3 for a loop), finite, consecutive points apart.
bool checkChain(const std::vector<Vec2>& points, bool loop, std::string& error);

// True when Box2D's b2PolygonShape::Set builds a proper hull from these points
// (it welds points closer than half a slop and needs 3 left and some area).
bool hullUsable(const Vec2* points, int count);

// Convex pieces of a simple polygon (any winding), each counter-clockwise with
// 3..kMaxPolygonVertices points. False when the outline cannot be split
// (it crosses itself).
bool convexPieces(std::vector<Vec2> outline, std::vector<std::vector<Vec2>>& pieces);

}  // namespace engine::geometry
