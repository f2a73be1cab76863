#pragma once
// Reads the clip table (content/sounds/clips.json, written for and checked
// against the recipes by the sound builder) into the sound service's list of
// AudioInfo. The file is a JSON array, one object per clip, in sound-index
// order; only each entry's "name" matters here (the player finds the file by
// the clip name).
//
// Problems are reported as "file: [i].name: reason", every one of them. A bad entry keeps its position with an empty
// clip name, which no request matches, so the entries after it keep their sound indices. A file that cannot be read or
// is not a list gives an empty table.
#include <string>
#include <string_view>
#include <vector>

#include "data/AudioInfo.h"

namespace engine {
class ContentFolder;
}

namespace Vestro::Game::Manager {

struct ClipTableLoadResult {
    std::vector<Data::AudioInfo> clips;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

class ClipTableLoader {
public:
    // `fileName` only names the file in the errors.
    static ClipTableLoadResult parse(std::string_view json, const std::string& fileName);
    // Reads a content path of `content`; paths leaving the folder are refused.
    static ClipTableLoadResult load(const engine::ContentFolder& content, std::string_view path);
};

}  // namespace Vestro::Game::Manager
