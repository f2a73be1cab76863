/*
 * Gets a TiledMap from a content path or from text, and looks things up in it. Each load ends in
 * parse, which hands the text to a fresh TiledMapReader and logs the warnings of a map that was
 * read, so callers need not log them again.
 */
#include "platform/assets/tiled/TiledMap.h"

#include "platform/assets/tiled/TiledMapReader.h"
#include "platform/core/Log.h"

namespace engine {

std::optional<TiledMap> TiledMap::load(const ContentFolder& content, std::string_view path, std::string& error) {
    std::string err;
    auto norm = content.normalise(path, err);
    if (!norm) return error = "Tiled map: " + err, std::nullopt;
    auto text = content.readText(*norm, err);
    if (!text) return error = *norm + ": " + err, std::nullopt;
    return parse(content, *norm, *text, error);
}

std::optional<TiledMap> TiledMap::load(const ContentFolder& content, std::string_view path) {
    std::string error;
    auto map = load(content, path, error);
    if (!map) Log::error(error);
    return map;
}

std::optional<TiledMap> TiledMap::parse(const ContentFolder& content, std::string_view path, std::string_view text,
                                        std::string& error) {
    auto map = TiledMapReader(content, std::string(path)).read(text, error);
    if (map)
        for (const auto& w : map->warnings()) Log::warning(w);
    return map;
}

// A layer inside groups goes by its full name, such as "Bonus/Coins". If names repeat, the lowest
// layer wins. The pointer leads into this map and must not outlive it.
const TiledObjectLayer* TiledMap::findLayer(std::string_view name) const {
    for (const auto& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

const TiledObject* TiledMap::findObject(int id) const {
    for (const auto& l : layers_)
        for (const auto& o : l.objects)
            if (o.id == id) return &o;
    return nullptr;
}

}  // namespace engine
