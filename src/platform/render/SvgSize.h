#pragma once
// The pixel size an SVG document declares on its root <svg> element, read
// without rasterising it: width and height (plain numbers or px, pt, pc, mm,
// cm, in at 96 dpi), or, when both are absent, the viewBox's width and height.
// Each side is rounded up to whole pixels, as the rasteriser sizes its
// natural-size image. nullopt when the root element is not found in `text` or
// the size needs the drawing itself (relative units, one side missing, no
// viewBox, a malformed value) or when the rasteriser could read the file
// another way (a nested <svg>, a '>' inside a quoted value of the root's
// tag, a size attribute given twice): the caller then rasterises to learn it.
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

std::optional<Vec2> svgDeclaredSize(std::string_view text);

// The same, from a file; nullopt also when the file cannot be read or is
// larger than 16 MB.
std::optional<Vec2> svgDeclaredSizeOfFile(const char* path);

}  // namespace engine
