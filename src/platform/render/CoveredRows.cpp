#include "platform/render/CoveredRows.h"

#include <algorithm>

namespace engine {

void CoveredRows::add(const PixelRect& opaque) {
    if (!opaque.empty()) opaque_.push_back(opaque);
}

// Whether rows [y0, y1) of r's columns are all under the opaque rectangles
// that span those rows.
bool CoveredRows::bandCovered(const PixelRect& r, int y0, int y1) const {
    std::vector<std::pair<int, int>> spans;
    for (const PixelRect& o : opaque_)
        if (o.y0 <= y0 && o.y1 >= y1 && o.x1 > r.x0 && o.x0 < r.x1) spans.emplace_back(o.x0, o.x1);
    std::sort(spans.begin(), spans.end());
    int reached = r.x0;
    for (const auto& [a, b] : spans) {
        if (a > reached) return false;
        reached = std::max(reached, b);
        if (reached >= r.x1) return true;
    }
    return reached >= r.x1;
}

CoveredRows::Rows CoveredRows::visible(const PixelRect& r) const {
    if (r.empty()) return {r.y0, r.y0};
    // Bands between the rows where a rectangle begins or ends: within one,
    // every row is covered alike.
    std::vector<int> edges{r.y0, r.y1};
    for (const PixelRect& o : opaque_) {
        if (o.x1 <= r.x0 || o.x0 >= r.x1) continue;
        if (o.y0 > r.y0 && o.y0 < r.y1) edges.push_back(o.y0);
        if (o.y1 > r.y0 && o.y1 < r.y1) edges.push_back(o.y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::size_t top = 0, bottom = edges.size() - 1;
    while (top < bottom && bandCovered(r, edges[top], edges[top + 1])) ++top;
    while (bottom > top && bandCovered(r, edges[bottom - 1], edges[bottom])) --bottom;
    return {edges[top], edges[bottom]};
}

}  // namespace engine
