#pragma once
// What a level map means to the game: its solid ground, the templates it
// places and its map properties. Built from a loaded TiledMap.
//
// Objects are sorted by class, whatever layer holds them:
//  - "Ground" / "GroundSlide": solid ground, a rectangle (rotated for a
//    slope) or a polygon; merged into seamless runs (see GroundMerge.h).
//    The game puts them on the physics layer kGroundPhysicsLayer.
//  - any other class: a template content path; the object's custom
//    properties, named "Component.field" or "Path:Component.field", become
//    field overrides.
//  - no class: skipped with a warning; text objects are notes and skipped
//    silently.
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/ContentFolder.h"
#include "platform/assets/tiled/GroundMerge.h"
#include "platform/assets/tiled/TemplatePlacement.h"
#include "platform/assets/tiled/TiledMap.h"

namespace engine {

class LevelLayout {
public:
    static constexpr const char* kGroundClass = "Ground";
    static constexpr const char* kGroundSlideClass = "GroundSlide";
    static constexpr const char* kGroundPhysicsLayer = "Flatform";

    // nullopt with `error` holding every problem, one per line, each naming
    // the map, the layer, the object and the property. Template paths must
    // exist in `content`; the templates themselves are not loaded here.
    static std::optional<LevelLayout> build(const TiledMap& map, const ContentFolder& content, std::string& error,
                                            float mergeTolerance = kGroundMergeTolerance);

    const std::string& mapPath() const { return mapPath_; }
    // The merged ground, world units.
    const std::vector<GroundShape>& ground() const { return ground_; }
    // One shape per ground object before merging (tools, debugging).
    const std::vector<GroundShape>& groundPieces() const { return pieces_; }
    // In map order: layers bottom first, objects in each layer's order.
    const std::vector<TemplatePlacement>& placements() const { return placements_; }
    // The map's properties, typed (star bands and the like; the game reads them).
    const TiledProperties& properties() const { return properties_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::string mapPath_;
    std::vector<GroundShape> pieces_;
    std::vector<GroundShape> ground_;
    std::vector<TemplatePlacement> placements_;
    TiledProperties properties_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
