#pragma once
// Where a level would hold the runner forever: a slide rising to the right
// (a runner on a slide does not run, so it slides back to the foot and
// stays), and a pit with no fall zone under it (the runner falls and never
// comes back). The checks behind vestro-check's errors of that kind.
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct GroundShape;
}

namespace Vestro::Game {

// An axis-aligned box in world units.
struct Bounds {
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    bool spans(float x) const { return x0 <= x && x <= x1; }
};

// The box around a piece of ground, turned as it is.
Bounds boundsOf(const engine::GroundShape& piece);

// One line per "GroundSlide" piece whose top rises to the right, naming the map and the object.
std::vector<std::string> risingSlides(const std::vector<engine::GroundShape>& pieces, const std::string& mapPath);

// The stretches of x from `from` to `to` over which no ground lies and no
// fall zone spans, left to right; gaps narrower than a seam are none.
std::vector<std::pair<float, float>> pitsWithoutFallZone(const std::vector<engine::GroundShape>& pieces,
                                                         const std::vector<Bounds>& fallZones, float from, float to);

}  // namespace Vestro::Game
