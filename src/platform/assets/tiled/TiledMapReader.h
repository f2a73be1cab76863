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
        std::string where;
        int id;
    };

    void readLayers(const nlohmann::json& list, const std::string& prefix, Vec2 offset, bool visible, int depth);
    void readObjectLayer(const nlohmann::json& layer, TiledObjectLayer out, const std::string& where);
    std::optional<TiledObject> readObject(const nlohmann::json& j, const std::string& layerWhere, std::size_t index);
    TiledProperties readProperties(const nlohmann::json& owner, const std::string& where, const std::string& fromFile);
    std::optional<TiledProperty> readProperty(const nlohmann::json& j, const std::string& owner, std::size_t index,
                                              const std::string& fromFile);
    const TemplateFile& loadTemplate(const std::string& ref, const std::string& where);
    void readTemplate(TemplateFile& t, const std::string& path);
    std::optional<std::string> resolve(const std::string& fromFile, const std::string& ref, std::string& error) const;

    void fail(const std::string& where, const std::string& what) { errors_.push_back(where + ": " + what); }
    bool readNumber(const nlohmann::json& obj, const char* key, double& out, const std::string& where, bool required);
    bool readInt(const nlohmann::json& obj, const char* key, int& out, const std::string& where, bool required);
    bool readBool(const nlohmann::json& obj, const char* key, bool& out, const std::string& where);
    bool readString(const nlohmann::json& obj, const char* key, std::string& out, const std::string& where,
                    bool required);

    const ContentFolder& content_;
    std::string path_;
    TiledMap map_;
    std::vector<std::string> errors_;
    std::map<std::string, TemplateFile> templates_;
    std::vector<PendingRef> refs_;
};

}  // namespace engine
