#pragma once
// The named sorting layers, back to front. Renderers draw by sorting layer,
// then by order in layer, then in hierarchy order (depth first, siblings in
// order). The defaults are "Background", "Default", "Foreground"; the game
// may replace the list once at start-up, before templates load.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sorting layer, authored by name ("Default"). An unknown name is a
// template error naming file and field.
struct SortingLayer {
    int index = -1;  // position in SortingLayers::names(); -1 is "Default" wherever it sits
    bool operator==(const SortingLayer&) const = default;
};

class SortingLayers {
public:
    static const std::vector<std::string>& names();
    // Replaces the list (back to front). false (and a log line) for an empty
    // list or a repeated name; the old list then stays.
    static bool define(std::vector<std::string> backToFront);
    // The layer of that name; false when there is none.
    static bool find(std::string_view name, SortingLayer& out);
    static SortingLayer byName(std::string_view name);  // "Default" (logged) when unknown
    static std::string name(SortingLayer layer);
    // Back-to-front rank of a layer, for sorting.
    static int order(SortingLayer layer);
};

}  // namespace engine
