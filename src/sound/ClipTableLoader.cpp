#include "sound/ClipTableLoader.h"

#include <nlohmann/json.hpp>

#include "platform/assets/ContentFolder.h"
#include "platform/assets/Fields.h"

namespace Vestro::Game::Manager {

ClipTableLoadResult ClipTableLoader::parse(std::string_view text, const std::string& fileName) {
    ClipTableLoadResult result;
    // No exceptions: a broken file must not take the game down with it.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.errors.push_back(fileName + ": not valid JSON");
        return result;
    }
    if (!root.is_array()) {
        result.errors.push_back(fileName + ": expected a list of clips, got " + engine::detail::jsonTypeName(root));
        return result;
    }
    result.clips.resize(root.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        const auto& entry = root[i];
        const std::string field = "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            result.errors.push_back(fileName + ": field '" + field + "': expected an object, got " +
                                    engine::detail::jsonTypeName(entry));
            continue;
        }
        auto name = entry.find("name");
        if (name == entry.end()) {
            result.errors.push_back(fileName + ": field '" + field + ".name': missing");
        } else if (!name->is_string()) {
            result.errors.push_back(fileName + ": field '" + field + ".name': expected a string, got " +
                                    engine::detail::jsonTypeName(*name));
        } else if (name->get_ref<const std::string&>().empty()) {
            result.errors.push_back(fileName + ": field '" + field + ".name': empty");
        } else {
            result.clips[i].audioclip = name->get<std::string>();
        }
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
