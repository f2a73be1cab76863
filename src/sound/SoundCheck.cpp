/*
 * Cross-checks three things: the clip table, the files on disk and the names asked for. The table
 * is loaded first, then each clip is looked up as a file, and the set of clip names gathered on
 * the way answers whether a requested name exists.
 */
#include "sound/SoundCheck.h"

#include <filesystem>
#include <set>

#include "platform/assets/ContentFolder.h"
#include "platform/audio/ClipFolder.h"
#include "sound/ClipTableLoader.h"
#include "sound/SoundName.h"

namespace Vestro::Game::Manager {

namespace {

// Where the audio player looks for clips, whatever folder the table is in.
constexpr const char* kClipFolder = "sounds";

// An empty path counts as no file, and the error_code overload makes a missing or unreadable path
// answer false instead of throwing.
bool isFile(const std::filesystem::path& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::vector<std::string> SoundCheck::check(const engine::ContentFolder& content, const std::string& clipTable,
                                           const std::vector<SoundUse>& uses) {
    std::vector<std::string> problems;
    auto table = ClipTableLoader::load(content, clipTable);
    problems.insert(problems.end(), table.errors.begin(), table.errors.end());
    if (table.clips.empty() && !table.errors.empty()) return problems;  // every name would be missing

    const auto folder = content.root() / kClipFolder;
    const engine::ClipFolder wav(folder, ".wav"), effect(folder, ".sfx"), song(folder, ".song");
    std::set<std::string> clips;
    for (std::size_t i = 0; i < table.clips.size(); ++i) {
        const std::string& name = table.clips[i].audioclip;
        if (name.empty()) continue;  // reported by the loader
        // Added before the file test, so a clip without a file is reported once here and not again
        // as an unknown name below.
        clips.insert(name);
        if (!isFile(wav.pathOf(name)) && !isFile(effect.pathOf(name)) && !isFile(song.pathOf(name)))
            problems.push_back(clipTable + ": [" + std::to_string(i) + "].name: clip \"" + name + "\" has no file (" +
                               kClipFolder + "/" + name + ".wav, or the recipe " + name + ".sfx or " + name +
                               ".song it is built from); it plays nothing");
    }
    auto missing = [&](std::string_view name) { return !name.empty() && !clips.count(std::string(name)); };
    // Goes by field, not by clip: without a "click" entry, SOUND_CLICK, SOUND_ALERT_OK and
    // SOUND_ALERT_CANCEL give one line each.
    for (const auto& f : kSoundNameFields)
        if (missing(f.name))
            problems.push_back(clipTable + ": no clip \"" + std::string(f.name) +
                               "\", which the game plays as SoundName::" + std::string(f.field));
    for (const auto& use : uses)
        if (missing(use.name))
            problems.push_back(use.where + ": \"" + use.name + "\" is not a clip of " + clipTable +
                               "; it plays nothing");
    return problems;
}

}  // namespace Vestro::Game::Manager
