/*
 * Keeps one row number per column, the top of the covered stretch that reaches the frame's bottom;
 * reset() must size the columns before cover() can record anything.
 */
#include "platform/render/FrameCover.h"

#include <algorithm>

namespace engine {

void FrameCover::reset(int w, int h) {
    h_ = std::max(0, h);
    top_.assign(static_cast<std::size_t>(std::max(0, w)), h_);
}

int FrameCover::coveredFrom(int x0, int x1) const {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, static_cast<int>(top_.size()));
    if (x0 >= x1) return h_;
    // The least covered column decides for the whole range.
    return *std::max_element(top_.begin() + x0, top_.begin() + x1);
}

void FrameCover::cover(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, static_cast<int>(top_.size()));
    for (int x = x0; x < x1; ++x) {
        int& top = top_[static_cast<std::size_t>(x)];
        // With top at 100, covering rows 60 to 100 moves it to 60, while rows 60 to 90 leave a gap
        // and change nothing.
        if (y1 >= top) top = std::min(top, y0);
    }
}

bool FrameCover::whole() const { return !top_.empty() && *std::max_element(top_.begin(), top_.end()) <= 0; }

}  // namespace engine
