#pragma once
// A folder of recipes turned into clips. Each `<name>.sfx` (an effect) or
// `<name>.song` (a sequenced piece) makes the clip `<name>`, written as
// `<name>.wav`; `.inc` files are only read through `include`; other files
// are left alone.
#include <filesystem>
#include <string>
#include <vector>

#include "Clip.h"
#include "ClipTable.h"
#include "Diagnostic.h"

namespace soundbuilder {

struct BuiltClip {
    std::string name;    // the clip (sound) name, the recipe file's stem
    std::string recipe;  // the recipe file name
    Clip clip;
};

struct FolderBuild {
    Diagnostics errors;
    std::vector<BuiltClip> clips;  // sorted by name; complete only when errors is empty

    std::vector<RecipeSummary> summaries() const;
};

// Reads, parses and renders every recipe of the folder. Recipes with
// errors are not rendered; all problems of all files are collected.
FolderBuild buildFolder(const std::filesystem::path& recipeDir);

// Reads the clip table at `tableFile` and checks it against the build.
void checkClipTableFile(const std::filesystem::path& tableFile, FolderBuild& build);

// Writes each clip into `outDir` (created if missing) as <name>.wav, each
// through a temporary file renamed into place, so that an interrupted build
// never leaves a truncated clip. False, with errors added, if any write fails.
bool writeClips(FolderBuild& build, const std::filesystem::path& outDir);

// The file name the clip of `name` is written as.
std::string clipFileName(const std::string& name);

}  // namespace soundbuilder
