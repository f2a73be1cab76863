#pragma once
// The parts of a frame's copies that later opaque copies hide. Where a GPU
// fills in software (a browser's WebGL without one), a landscape's layers
// drawn back to front pay for every hidden pixel; walking the frame's copies
// from the front, each is cut to the rows still seen above and below the
// opaque rectangles in front of it (a hidden band in its middle is drawn).
#include <vector>

namespace engine {

// Whole output pixels, right and bottom edges outside.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
};

class CoveredRows {
public:
    // The rows [first, last) of `r` that show past the opaque rectangles
    // added so far; first == last when none do.
    struct Rows {
        int first = 0, last = 0;
    };
    Rows visible(const PixelRect& r) const;
    // An opaque rectangle drawn over whatever visible() is asked next.
    void add(const PixelRect& opaque);
    void clear() { opaque_.clear(); }

private:
    bool bandCovered(const PixelRect& r, int y0, int y1) const;

    std::vector<PixelRect> opaque_;
};

}  // namespace engine
