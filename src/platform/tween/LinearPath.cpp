#include "platform/tween/LinearPath.h"

#include <algorithm>

namespace engine {

LinearPath::LinearPath(std::vector<Vec2> points) : points_(std::move(points)) {
    cumulative_.reserve(points_.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += Vec2::distance(points_[i - 1], points_[i]);
        cumulative_.push_back(total);
    }
}

Vec2 LinearPath::at(float fraction) const {
    if (points_.empty()) return {};
    if (!(fraction > 0.0f)) return points_.front();
    float total = length();
    if (fraction >= 1.0f || total <= 0.0f) return points_.back();
    float d = fraction * total;
    // First point strictly beyond d: the segment ending there holds d, and a
    // zero-length segment can never be that one.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    if (it == cumulative_.end()) return points_.back();
    auto end = static_cast<std::size_t>(it - cumulative_.begin());
    float from = cumulative_[end - 1];
    float t = (d - from) / (cumulative_[end] - from);
    return Vec2::lerp(points_[end - 1], points_[end], t);
}

}  // namespace engine
