#include "level/JumpReach.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "platform/assets/tiled/GroundMerge.h"

namespace Vestro::Game {

namespace {

bool axisAligned(const engine::GroundShape& g) {
    const float quarter = std::round(g.rotation / 90.0f);
    return g.kind == engine::GroundShape::Kind::Box && std::fabs(g.rotation - quarter * 90.0f) < 0.01f;
}

struct Rect {
    float x0, x1, y0, y1;
};

Rect rectOf(const engine::GroundShape& g) {
    // A quarter turn swaps the sides.
    const bool swapped = static_cast<int>(std::lround(g.rotation / 90.0f)) % 2 != 0;
    const float w = swapped ? g.size.y : g.size.x, h = swapped ? g.size.x : g.size.y;
    return {g.centre.x - w / 2, g.centre.x + w / 2, g.centre.y - h / 2, g.centre.y + h / 2};
}

std::string fmt(float v) {
    std::ostringstream s;
    s.precision(3);
    s << v;
    return s.str();
}

}  // namespace

float jumpRise(float force, float mass, float gravity, float step) {
    if (!(mass > 0.0f) || !(gravity > 0.0f) || !(step > 0.0f)) return 0.0f;
    const float v = force * step / mass;
    // Stepped as the physics does (speed first, then position), each jump
    // rises v^2 / 2g less half a step's travel.
    const float one = v * v / (2.0f * gravity) - v * step / 2.0f;
    return one > 0.0f ? 2.0f * one : 0.0f;
}

std::vector<std::string> unclearableFaces(const std::vector<engine::GroundShape>& pieces, const RunnerReach& reach,
                                          const std::string& mapPath) {
    std::vector<std::string> out;
    constexpr float kProbe = 0.05f;
    // A face within a hair of the reach is left to the track finder to judge.
    constexpr float kMargin = 0.05f;
    for (const auto& face : pieces) {
        if (!axisAligned(face)) continue;
        const Rect f = rectOf(face);
        // The highest ground top right before the face, under the face's top.
        std::optional<float> before;
        for (const auto& other : pieces) {
            if (&other == &face || !axisAligned(other)) continue;
            const Rect o = rectOf(other);
            if (o.x0 <= f.x0 - kProbe && o.x1 >= f.x0 - kProbe && o.y1 < f.y1 - 0.01f && (!before || o.y1 > *before))
                before = o.y1;
        }
        if (!before) continue;  // a pit's far wall: it is jumped from further back
        // Ground over there at the face's own height runs on: no face.
        bool level = false;
        for (const auto& other : pieces) {
            if (&other == &face || !axisAligned(other)) continue;
            const Rect o = rectOf(other);
            if (o.x0 <= f.x0 - kProbe && o.x1 >= f.x0 - kProbe && o.y0 <= f.y1 - 0.01f && o.y1 >= f.y1 - 0.01f)
                level = true;
        }
        if (level) continue;
        // A platform high enough to run under is no wall.
        if (f.y0 >= *before + reach.height) continue;
        const float rise = f.y1 - *before;
        if (rise <= reach.rise + kMargin) continue;
        std::string id = face.objectIds.empty() ? std::string("?") : std::to_string(face.objectIds.front());
        out.push_back(mapPath + ": Ground object " + id + ": its left face at x " + fmt(f.x0) + " rises " + fmt(rise) +
                      " units over the ground before it; no runner's jump clears more than " + fmt(reach.rise) +
                      ", so the runner would stand at it");
    }
    return out;
}

}  // namespace Vestro::Game
