#pragma once
// A folder of recipes turned into clips. Each `<name>.sfx` (an effect) or
// `<name>.song` (a sequenced piece) makes the clip `<name>`, written as
// `<name>.wav`; `.inc` files are only read through `include`; other files
// are left alone.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Clip.h"
#include "ClipTable.h"
#include "Diagnostic.h"
#include "Loudness.h"

namespace soundbuilder {

struct BuiltClip {
    std::string name;    // the clip (sound) name, the recipe file's stem
    std::string recipe;  // the recipe file name
    Clip clip;
    // A loop or an effect by its recipe; music once the clip table says so.
    ClipKind kind = ClipKind::Effect;
    double trimDb = 0.0;                 // the recipe's `level`
    std::optional<Levelling> levelling;  // set once levelClips has run
};

struct FolderBuild {
    Diagnostics errors;
    std::vector<BuiltClip> clips;  // sorted by name; complete only when errors is empty

    std::vector<RecipeSummary> summaries() const;
};

// Reads, parses and renders every recipe of the folder. Recipes with
// errors are not rendered; all problems of all files are collected.
FolderBuild buildFolder(const std::filesystem::path& recipeDir);

// Reads the clip table at `tableFile`, checks it against the build and marks
// the clips it lists as music.
void checkClipTableFile(const std::filesystem::path& tableFile, FolderBuild& build);

// Scales every clip not yet levelled to its kind's loudness (see Loudness.h).
void levelClips(FolderBuild& build);

// The build as the game gets it: every recipe rendered, the clip table (when
// given) checked, and, when nothing is wrong, every clip levelled. Without a
// table no clip counts as music.
FolderBuild buildSounds(const std::filesystem::path& recipeDir, const std::optional<std::filesystem::path>& tableFile);

// Writes each clip into `outDir` (created if missing) as <name>.wav, each
// through a temporary file renamed into place, so that an interrupted build
// never leaves a truncated clip. False, with errors added, if any write fails.
bool writeClips(FolderBuild& build, const std::filesystem::path& outDir);

// The file name the clip of `name` is written as.
std::string clipFileName(const std::string& name);

}  // namespace soundbuilder
