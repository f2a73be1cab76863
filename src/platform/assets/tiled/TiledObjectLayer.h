#pragma once
// An object layer of a Tiled map. Group layers are flattened: a layer inside
// groups is named by its path ("Terrain/Ground"), its visibility is its own
// and its groups' together, and the groups' offsets are already applied to
// its objects.
#include <string>
#include <vector>

#include "platform/assets/tiled/TiledObject.h"
#include "platform/assets/tiled/TiledProperties.h"
#include "platform/core/Math.h"

namespace engine {

struct TiledObjectLayer {
    int id = 0;
    std::string name;  // the path through its groups, "/" between names
    bool visible = true;
    Vec2 pixelOffset;            // total offset of the layer and its groups, in pixels
    TiledProperties properties;  // the layer's own (not its groups')
    std::vector<TiledObject> objects;
};

}  // namespace engine
