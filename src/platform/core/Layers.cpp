/*
 * Keeps one table of layer names, indexed by layer number, in which an empty string marks an
 * unnamed layer and a name belongs to one layer at most.
 */
#include "platform/core/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& names() {
    // Built on first use, so it is ready even for calls made during static initialisation; slots
    // not assigned here stay empty.
    static std::array<std::string, Layers::kCount> n = [] {
        std::array<std::string, Layers::kCount> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "IgnoreRaycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

bool Layers::define(int index, std::string_view name) {
    if (index < 0 || index >= kCount || name.empty()) {
        Log::error("layer ", index, " '", name, "' cannot be defined");
        return false;
    }
    int existing = nameToLayer(name);
    // A layer may be given its own name again; a new name replaces the old one.
    if (existing >= 0 && existing != index) {
        Log::error("layer name '", name, "' is already layer ", existing);
        return false;
    }
    names()[static_cast<std::size_t>(index)] = std::string(name);
    return true;
}

int Layers::nameToLayer(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && names()[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::layerToName(int index) {
    if (index < 0 || index >= kCount) return {};
    return names()[static_cast<std::size_t>(index)];
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    // For "Default" and "UI" at their built-in numbers 0 and 5, the mask is 1 | 32 = 33.
    std::uint32_t m = 0;
    for (auto n : list) {
        int i = nameToLayer(n);
        if (i < 0)
            Log::error("unknown layer '", n, "'");
        else
            m |= 1u << static_cast<unsigned>(i);
    }
    return m;
}

}  // namespace engine
