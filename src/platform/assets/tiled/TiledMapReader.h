#pragma once
// Reads one Tiled JSON map into a TiledMap, collecting every problem instead
// of stopping at the first. Used by TiledMap::load/parse; one reader per map.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ContentFolder.h"
#include "platform/assets/JsonReader.h"
#include "platform/assets/tiled/TiledMap.h"

namespace engine {

class TiledMapReader {
public:
    TiledMapReader(const ContentFolder& content, std::string path);

    std::optional<TiledMap> read(std::string_view text, std::string& error);

private:
    struct TemplateFile {
        bool ok = false;
        nlohmann::json object;
        std::string path;  // content path of the template file
        TiledProperties properties;
    };
    struct PendingRef {
        std::string where;  // the property, as its problems name it
        int id;
    };

    // Values are read with their place in the map named as Tiled shows it:
    // "layer 'Coins', object 12 'coin', property 'Coin.value'".
    void readLayers(const JsonValue& list, const std::string& prefix, Vec2 offset, bool visible, int depth);
    void readObjectLayer(const JsonValue& layer, TiledObjectLayer out);
    std::optional<TiledObject> readObject(const JsonValue& j, const std::string& layerWhere, std::size_t index);
    TiledProperties readProperties(const JsonValue& owner, const std::string& fromFile);
    std::optional<TiledProperty> readProperty(const JsonValue& j, const JsonValue& owner, std::size_t index,
                                              const std::string& fromFile);
    const TemplateFile& loadTemplate(const std::string& ref, const JsonValue& user);
    void readTemplate(TemplateFile& t, const std::string& path);
    std::optional<std::string> resolve(const std::string& fromFile, const std::string& ref, std::string& error) const;

    const ContentFolder& content_;
    std::string path_;
    TiledMap map_;
    std::vector<std::string> errors_;  // of the map and of its object templates, in the order met
    JsonReader reader_;                // the map's own
    std::map<std::string, TemplateFile> templates_;
    std::vector<PendingRef> refs_;
};

}  // namespace engine
