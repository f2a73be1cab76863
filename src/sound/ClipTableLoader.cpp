/*
 * Turns the clip table's JSON text into a list in file order, with load fetching the text and
 * handing it to parse, and both collecting problems in the result's errors.
 */
#include "sound/ClipTableLoader.h"

#include "platform/assets/ContentFolder.h"
#include "platform/assets/JsonReader.h"

namespace Vestro::Game::Manager {

ClipTableLoadResult ClipTableLoader::parse(std::string_view text, const std::string& fileName) {
    ClipTableLoadResult result;
    engine::JsonReader reader(fileName, &result.errors);
    auto document = reader.parse(text);
    if (!document) return result;
    engine::JsonValue root = reader.root(*document);
    if (!root.isList()) {
        root.fail("expected a list of clips, got " + engine::jsonTypeName(*document));
        return result;
    }
    // Sized before the loop so a rejected entry still holds its place: when entry 1 is not an
    // object, entry 2 still lands in clips[2].
    result.clips.resize(root.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        engine::JsonValue entry = root[i];
        if (!entry.expectObject()) continue;
        if (auto name = entry["name"].nonEmptyString()) result.clips[i].audioclip = *name;
    }
    return result;
}

ClipTableLoadResult ClipTableLoader::load(const engine::ContentFolder& content, std::string_view path) {
    std::string error;
    auto text = content.readText(path, error);
    if (!text) {
        ClipTableLoadResult result;
        result.errors.push_back(std::string(path) + ": " + error);
        return result;
    }
    return parse(*text, std::string(path));
}

}  // namespace Vestro::Game::Manager
