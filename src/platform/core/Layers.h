#pragma once
// The 32 named object layers shared by physics (collision matrix, line-cast
// masks) and rendering. The game names the layers it uses at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;

    // Gives layer `index` a name. Returns false (and logs) on a bad index or a taken name.
    static bool define(int index, std::string_view name);
    // -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int index);
    // Bit mask of the named layers; unknown names are logged and ignored.
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
