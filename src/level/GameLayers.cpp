#include "level/GameLayers.h"

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/render/SortingLayers.h"

namespace Vestro::Game {

namespace {

struct LayerName {
    int index;
    const char* name;
};

constexpr LayerName kPhysicsLayers[] = {{GameLayers::kFlatform, "Flatform"},
                                        {9, "Player"},
                                        {10, "Enemy"},
                                        {11, "Item"},
                                        {12, "Trap"},
                                        {13, "Bullet"},
                                        {14, "Zone"},
                                        {15, "CameraEdge"}};

const std::vector<std::string> kSortingLayers = {"Sky",       "Background", "Level",  "Default",
                                                 "Character", "Foreground", "Effects"};

// Templates may load during static start-up of other files (none do today),
// but tests and tools load them right after: define before main().
[[maybe_unused]] const bool kDefinedAtStartUp = GameLayers::define();

}  // namespace

bool GameLayers::define() {
    bool ok = true;
    for (const auto& l : kPhysicsLayers)
        if (engine::Layers::layerToName(l.index) != l.name) ok = engine::Layers::define(l.index, l.name) && ok;
    if (engine::SortingLayers::names() != kSortingLayers) ok = engine::SortingLayers::define(kSortingLayers) && ok;
    return ok;
}

}  // namespace Vestro::Game
