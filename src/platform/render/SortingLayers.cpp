/*
 * Keeps one process-wide list of layer names in which a name's position is its back-to-front rank.
 * Layers store only that position, so one looked up before define() replaces the list may
 * afterwards mean a different name.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {
namespace {
std::vector<std::string>& list() {
    static std::vector<std::string> names{"Background", "Default", "Foreground"};
    return names;
}
}  // namespace

const std::vector<std::string>& SortingLayers::names() { return list(); }

bool SortingLayers::define(std::vector<std::string> backToFront) {
    if (backToFront.empty()) {
        Log::error("sorting layers: the list is empty");
        return false;
    }
    // A repeated name would leave its later position out of reach, since find() stops at the first
    // match.
    for (std::size_t i = 0; i < backToFront.size(); ++i)
        for (std::size_t j = i + 1; j < backToFront.size(); ++j)
            if (backToFront[i] == backToFront[j]) {
                Log::error("sorting layers: '", backToFront[i], "' is listed twice");
                return false;
            }
    list() = std::move(backToFront);
    return true;
}

bool SortingLayers::find(std::string_view name, SortingLayer& out) {
    const auto& n = list();
    auto it = std::find(n.begin(), n.end(), name);
    if (it == n.end()) return false;
    out.index = static_cast<int>(it - n.begin());
    return true;
}

SortingLayer SortingLayers::byName(std::string_view name) {
    SortingLayer l;
    if (find(name, l)) return l;
    Log::error("sorting layer '", name, "' is not defined");
    // If the list has no "Default" either, l keeps index -1, which order() ranks as 0.
    find("Default", l);
    return l;
}

int SortingLayers::order(SortingLayer layer) {
    if (layer.index >= 0) return layer.index;
    const auto& n = list();
    // Searched on each call so that -1 follows "Default" when define() moves it; in the built-in
    // list it gives 1.
    auto it = std::find(n.begin(), n.end(), "Default");
    return it == n.end() ? 0 : static_cast<int>(it - n.begin());
}

std::string SortingLayers::name(SortingLayer layer) {
    layer.index = order(layer);
    const auto& n = list();
    // An index past the end, such as 5 with three names, gives "#5".
    if (layer.index < 0 || layer.index >= static_cast<int>(n.size())) return "#" + std::to_string(layer.index);
    return n[static_cast<std::size_t>(layer.index)];
}

}  // namespace engine
