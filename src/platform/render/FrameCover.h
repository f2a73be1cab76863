#pragma once
// Which pixels of a frame later draws will cover with opaque ones, for
// drawing a frame's copies last to first in thought: per column, the row
// from which everything down to the bottom is covered. Opaque runs of the
// parallax layers stack from the bottom of the screen up, so this simple
// shape catches most of their overdraw. Rows are counted from the top.
#include <vector>

namespace engine {

class FrameCover {
public:
    // Nothing covered in a frame of w x h pixels.
    void reset(int w, int h);
    // The row from which columns [x0, x1) are all covered to the bottom.
    int coveredFrom(int x0, int x1) const;
    // Pixels [x0, x1) x [y0, y1) are covered; a column gains only where they
    // meet what it has covered already (or reach the bottom).
    void cover(int x0, int y0, int x1, int y1);
    bool whole() const;  // every pixel is covered

private:
    int h_ = 0;
    std::vector<int> top_;  // per column
};

}  // namespace engine
