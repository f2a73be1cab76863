/*
 * Checks authored outlines and cuts polygons into convex pieces small enough for Box2D. The checks
 * return false with a message at the first problem, and the splitting relies on what checkPolygon
 * establishes, a finite outline that does not cross itself. convexPieces first makes the outline
 * counter-clockwise, then fans out a convex one or clips ears off a concave one. Nearly all of it
 * rests on the sign of cross, so winding matters throughout.
 */
#include "platform/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// True for touching segments as well as proper crossings, so an outline that meets itself in a
// single point is refused too.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Only a bounding box test, which is enough because it is asked just when cross has put r on
    // the line through p and q.
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so a corner that merely
// touches a candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Flat corners pass. Turns alone do not prove convexity for an outline that winds around twice, so
// the input must be simple.
bool isConvexCcw(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

// Splits a convex counter-clockwise outline into fans that fit Box2D.
void splitConvex(const std::vector<Vec2>& p, std::vector<std::vector<Vec2>>& pieces) {
    const std::size_t n = p.size();
    if (n <= kMaxPolygonVertices) {
        pieces.push_back(p);
        return;
    }
    // Every fan starts at p[0] and repeats the last point of the one before, so no gap opens
    // between them. With a limit of 8, ten points give p0 to p7, then p0, p7, p8, p9.
    for (std::size_t start = 1; start + 1 < n; start += kMaxPolygonVertices - 2) {
        std::vector<Vec2> piece{p[0]};
        for (std::size_t i = start; i < n && piece.size() < kMaxPolygonVertices; ++i) piece.push_back(p[i]);
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
}

// Ear clipping of a counter-clockwise simple polygon into triangles.
bool triangulate(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& out) {
    while (p.size() > 3) {
        const std::size_t n = p.size();
        bool clipped = false;
        // Each pass clips at most one ear, a left turn whose triangle holds no other corner. Five
        // points take two clips, and the remaining triangle is added after the loop.
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            float turn = cross(a, b, c);
            if (turn <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (insideTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (clipped) continue;
        // Only flat corners left to try: drop one, it encloses nothing.
        for (std::size_t i = 0; i < n && !clipped; ++i)
            if (std::fabs(cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) < 1e-9f) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        // Triangles found so far stay in out, so the caller must discard them on failure, as
        // buildShapes does.
        if (!clipped) return false;
    }
    if (p.size() == 3 && cross(p[0], p[1], p[2]) > 0) out.push_back(p);
    return true;
}

}  // namespace

bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Positive for counter-clockwise outlines. The sum runs in double because large products far from
// the origin nearly cancel.
float signedArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a * 0.5);
}

bool checkPolygon(const std::vector<Vec2>& p, std::string& error) {
    if (p.size() < 3) return error = "a polygon needs at least 3 points, got " + std::to_string(p.size()), false;
    // Must come before the area and crossing tests: comparisons with NaN are false, so both would
    // let it through.
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!isFinite(p[i])) return error = "point " + std::to_string(i) + " is not a finite number", false;
    if (std::fabs(signedArea(p)) < 1e-6f) return error = "the points enclose no area", false;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                return error =
                           "the outline crosses itself (edges " + std::to_string(i) + " and " + std::to_string(j) + ")",
                       false;
        }
    return true;
}

bool checkChain(const std::vector<Vec2>& p, bool loop, std::string& error) {
    std::size_t need = loop ? 3 : 2;
    if (p.size() < need)
        return error = std::string("an edge ") + (loop ? "loop" : "chain") + " needs at least " + std::to_string(need) +
                       " points, got " + std::to_string(p.size()),
               false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!isFinite(p[i])) return error = "point " + std::to_string(i) + " is not a finite number", false;
    // A loop also measures the edge from the last point back to the first; an open chain has one
    // edge fewer.
    std::size_t edges = loop ? p.size() : p.size() - 1;
    for (std::size_t i = 0; i < edges; ++i)
        if (Vec2::distance(p[i], p[(i + 1) % p.size()]) < kMinEdgeLength)
            return error = "points " + std::to_string(i) + " and " + std::to_string((i + 1) % p.size()) +
                           " are closer than " + std::to_string(kMinEdgeLength),
                   false;
    return true;
}

// Tests what would be left of a piece after welding close points and taking the hull, so that
// degenerate ones never reach Box2D's Set.
bool hullUsable(const Vec2* points, int count) {
    constexpr float weld = 0.5f * kMinEdgeLength;
    std::vector<Vec2> unique;
    for (int i = 0; i < count; ++i) {
        if (!isFinite(points[i])) return false;
        bool close = std::any_of(unique.begin(), unique.end(),
                                 [&](Vec2 u) { return (u - points[i]).lengthSquared() < weld * weld; });
        if (!close) unique.push_back(points[i]);
    }
    if (unique.size() < 3) return false;
    // Monotone chain hull, then its area.
    std::sort(unique.begin(), unique.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(2 * unique.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    // The way back builds the upper side. Starting t at k + 1 keeps its pops from eating into the
    // finished lower side.
    for (std::size_t i = unique.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0) --k;
        hull[k++] = unique[i - 1];
    }
    // The last point pushed is the starting point again: a square ends with k = 5 and keeps 4
    // corners.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull.size() >= 3 && signedArea(hull) > 1e-5f;
}

// Takes a copy because it may reverse or consume it. Pieces are appended, so the caller passes an
// empty list.
bool convexPieces(std::vector<Vec2> outline, std::vector<std::vector<Vec2>>& pieces) {
    if (outline.size() < 3) return false;
    if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    if (isConvexCcw(outline)) {
        splitConvex(outline, pieces);
        return true;
    }
    return triangulate(std::move(outline), pieces);
}

}  // namespace engine::geometry
