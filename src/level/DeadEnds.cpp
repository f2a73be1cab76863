#include "level/DeadEnds.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/assets/tiled/GroundMerge.h"

namespace Vestro::Game {

namespace {

// Steeper than this a slide visibly climbs; flatter is left to the track finder.
constexpr float kRiseDegrees = 0.5f;
// Ground pieces closer than this touch (the loader joins them too).
constexpr float kSeam = 0.05f;

std::string fmt(float v) {
    std::ostringstream s;
    s.precision(3);
    s << v;
    return s.str();
}

std::vector<engine::Vec2> pointsOf(const engine::GroundShape& g) {
    return g.kind == engine::GroundShape::Kind::Box ? g.corners() : g.outline;
}

// How steeply a piece's top rises to the right, in degrees (negative: it falls).
float topRise(const engine::GroundShape& g) {
    if (g.kind == engine::GroundShape::Kind::Box) {
        // Any face of a box may be its top; the one within 45 degrees of level is.
        return g.rotation - 90.0f * std::round(g.rotation / 90.0f);
    }
    // A counter-clockwise outline runs right to left along its top.
    float steepest = -90.0f;
    const auto& p = g.outline;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const engine::Vec2 a = p[i], b = p[(i + 1) % p.size()];
        if (a.x - b.x > kSeam) steepest = std::max(steepest, std::atan2(a.y - b.y, a.x - b.x) * 180.0f / 3.14159265f);
    }
    return steepest;
}

}  // namespace

Bounds boundsOf(const engine::GroundShape& piece) {
    const auto points = pointsOf(piece);
    if (points.empty()) return {};
    Bounds b{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const auto& p : points) {
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

std::vector<std::string> risingSlides(const std::vector<engine::GroundShape>& pieces, const std::string& mapPath) {
    std::vector<std::string> out;
    for (const auto& g : pieces) {
        if (g.tag != "GroundSlide") continue;
        const float rise = topRise(g);
        if (rise <= kRiseDegrees) continue;
        std::string id = g.objectIds.empty() ? std::string("?") : std::to_string(g.objectIds.front());
        out.push_back(mapPath + ": GroundSlide object " + id + ": its top rises " + fmt(rise) +
                      " degrees to the right (a Tiled rotation of " + fmt(-rise) +
                      "); the runner does not run on a slide, so it slides back to the foot and stays there. "
                      "A slide must fall to the right (a positive Tiled rotation)");
    }
    return out;
}

std::vector<std::pair<float, float>> pitsWithoutFallZone(const std::vector<engine::GroundShape>& pieces,
                                                         const std::vector<Bounds>& fallZones, float from, float to) {
    std::vector<std::pair<float, float>> covered;
    for (const auto& g : pieces) {
        const Bounds b = boundsOf(g);
        covered.emplace_back(b.x0, b.x1);
    }
    for (const auto& z : fallZones) covered.emplace_back(z.x0, z.x1);
    std::sort(covered.begin(), covered.end());
    std::vector<std::pair<float, float>> pits;
    float reached = from;
    for (const auto& [x0, x1] : covered) {
        if (reached >= to) break;
        if (x0 > reached + kSeam) pits.emplace_back(reached, std::min(x0, to));
        reached = std::max(reached, x1);
    }
    if (reached + kSeam < to) pits.emplace_back(reached, to);
    return pits;
}

}  // namespace Vestro::Game
