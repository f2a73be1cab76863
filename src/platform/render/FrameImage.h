#pragma once
// A copy of a rendered frame in memory, RGBA 8 bits per channel, rows top to
// bottom. Tests and screenshots read it.
#include <cstdint>
#include <vector>

#include "platform/render/DrawTypes.h"

namespace engine {

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
    // A pixel; transparent black outside the image.
    Pixel at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace engine
