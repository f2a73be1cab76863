#pragma once
// A Tiled JSON map, read and checked: the neutral description the level
// code builds from. Only orthogonal, finite maps. Object layers (also inside
// group layers, flattened) are kept; tile and image layers are skipped with a
// warning. Tiled object templates are read when saved as JSON (.tj); XML
// templates (.tx) and tile objects are refused.
//
// Every problem is reported with the map's content path and where in it
// (layer, object id and name, property); a bad map never loads partly.
// Coordinates: see TiledSpace. The unit is the map property
// "pixelsPerUnit" (float or int, > 0), or the tile height when absent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ContentFolder.h"
#include "platform/assets/tiled/TiledObjectLayer.h"
#include "platform/assets/tiled/TiledProperties.h"
#include "platform/assets/tiled/TiledSpace.h"

namespace engine {

class TiledMap {
public:
    static constexpr const char* kPixelsPerUnitProperty = "pixelsPerUnit";

    // Reads the map at a content path. nullopt with `error` holding every
    // problem, one per line. Warnings go to the log and to warnings().
    static std::optional<TiledMap> load(const ContentFolder& content, std::string_view path, std::string& error);
    // As load, logging the errors.
    static std::optional<TiledMap> load(const ContentFolder& content, std::string_view path);
    // Reads map text as if it were the file at content path `path` (file
    // properties and object templates resolve from that path's folder).
    static std::optional<TiledMap> parse(const ContentFolder& content, std::string_view path, std::string_view text,
                                         std::string& error);

    const std::string& path() const { return path_; }
    std::string version() const { return tiledVersion_; }  // the Tiled that saved it, "" if unknown
    int width() const { return width_; }                   // in tiles
    int height() const { return height_; }
    int tileWidth() const { return tileWidth_; }  // in pixels
    int tileHeight() const { return tileHeight_; }
    float pixelsPerUnit() const { return space_.pixelsPerUnit(); }
    const TiledSpace& space() const { return space_; }
    const TiledProperties& properties() const { return properties_; }
    // Object layers in Tiled's order, bottom first.
    const std::vector<TiledObjectLayer>& layers() const { return layers_; }
    const TiledObjectLayer* findLayer(std::string_view name) const;
    const TiledObject* findObject(int id) const;
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    friend class TiledMapReader;
    std::string path_;
    std::string tiledVersion_;
    int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0;
    TiledSpace space_;
    TiledProperties properties_;
    std::vector<TiledObjectLayer> layers_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
