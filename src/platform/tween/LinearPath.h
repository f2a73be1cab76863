#pragma once
// A polyline walked at constant speed: a fraction of the way along it is that
// fraction of its total length, whatever the lengths of its segments.
// Zero-length segments (repeated points) are passed through at once.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class LinearPath {
public:
    LinearPath() = default;
    explicit LinearPath(std::vector<Vec2> points);

    const std::vector<Vec2>& points() const { return points_; }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    // The point `fraction` of the length along; 0 is exactly the first point
    // and 1 exactly the last, and fractions beyond hold at the ends. An empty
    // path gives the origin.
    Vec2 at(float fraction) const;

private:
    std::vector<Vec2> points_;
    std::vector<float> cumulative_;  // distance from the first point to each point
};

}  // namespace engine
