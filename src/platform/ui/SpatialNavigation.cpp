/*
 * Orders rectangles for reading and picks the nearest one in a direction, working only on the span
 * it is given and returning indices into it. neighbour scores every other rectangle against the
 * source with measure and keeps the best, using readingOrder to settle ties.
 */
#include "platform/ui/SpatialNavigation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

std::vector<std::size_t> SpatialNavigation::readingOrder(std::span<const ScreenRect> rects) {
    std::vector<std::size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    // Sorting by centre lets the loop below cut rows as consecutive runs.
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return rects[a].center().y < rects[b].center().y; });
    std::vector<std::size_t> out;
    out.reserve(rects.size());
    for (std::size_t i = 0; i < byTop.size();) {
        // The row's limit comes from its first rectangle and does not grow. If that one spans
        // 0..40, a centre at 30 joins, but a centre at 45 opens a new row even if it overlaps the
        // second rectangle.
        const float rowBottom = rects[byTop[i]].bottom();
        // Starting one past i makes each pass take at least one rectangle, even one with no
        // height.
        std::size_t end = i + 1;
        while (end < byTop.size() && rects[byTop[end]].center().y < rowBottom) ++end;
        std::vector<std::size_t> row(byTop.begin() + static_cast<std::ptrdiff_t>(i),
                                     byTop.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(row.begin(), row.end(),
                         [&](std::size_t a, std::size_t b) { return rects[a].center().x < rects[b].center().x; });
        out.insert(out.end(), row.begin(), row.end());
        i = end;
    }
    return out;
}

namespace {

struct Measure {
    bool ahead = false;   // its centre lies beyond the source's that way
    bool inBeam = false;  // overlaps the source's row or column
    float score = 0.0f;
};

Measure measure(const ScreenRect& s, const ScreenRect& c, NavDirection d) {
    const bool horizontal = d == NavDirection::Left || d == NavDirection::Right;
    const float sign = (d == NavDirection::Right || d == NavDirection::Down) ? 1.0f : -1.0f;
    const Vec2 sc = s.center(), cc = c.center();
    Measure m;
    // The half pixel keeps rectangles with practically level centres from counting as ahead of
    // each other.
    m.ahead = ((horizontal ? cc.x - sc.x : cc.y - sc.y) * sign) > 0.5f;
    // Strict comparisons: edges that merely touch do not overlap.
    if (horizontal)
        m.inBeam = c.y < s.bottom() && c.bottom() > s.y;
    else
        m.inBeam = c.x < s.right() && c.right() > s.x;
    float gap = 0.0f;
    switch (d) {
        case NavDirection::Right:
            gap = c.x - s.right();
            break;
        case NavDirection::Left:
            gap = s.x - c.right();
            break;
        case NavDirection::Down:
            gap = c.y - s.bottom();
            break;
        case NavDirection::Up:
            gap = s.y - c.bottom();
            break;
    }
    // Overlapping rectangles have a negative gap, which squaring would otherwise turn into a
    // distance.
    const float major = std::max(0.0f, gap);
    const float minor = std::abs(horizontal ? cc.y - sc.y : cc.x - sc.x);
    // A gap of 20 straight ahead scores 5200; a gap of 10 with an offset of 80 scores 1300 + 6400
    // = 7700 and loses.
    m.score = 13.0f * major * major + minor * minor;
    return m;
}

}  // namespace

std::optional<std::size_t> SpatialNavigation::neighbour(std::span<const ScreenRect> rects, std::size_t from,
                                                        NavDirection d) {
    if (from >= rects.size()) return std::nullopt;
    std::vector<std::size_t> order = readingOrder(rects);
    std::vector<std::size_t> rank(rects.size());
    // Inverts the order: {2, 0, 1} gives the ranks {1, 2, 0}.
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;

    std::optional<std::size_t> best;
    Measure bestMeasure;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (i == from) continue;
        Measure m = measure(rects[from], rects[i], d);
        if (!m.ahead) continue;
        // Overlap decides before score, and score before rank. Ranks are distinct, so there is
        // always a winner.
        bool better = !best || (m.inBeam != bestMeasure.inBeam ? m.inBeam
                                : m.score != bestMeasure.score ? m.score < bestMeasure.score
                                                               : rank[i] < rank[*best]);
        if (better) {
            best = i;
            bestMeasure = m;
        }
    }
    return best;
}

}  // namespace engine
