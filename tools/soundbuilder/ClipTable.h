#pragma once
// The clip table the sound service loads: the game's clips in order, the
// position of each being its sound index. A JSON array of
//   {"name": "click", "file": "click.wav", "music": false, "loops": false}
// where `file` is relative to the sounds folder and is always name + ".wav".
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"

namespace soundbuilder {

struct ClipEntry {
    std::string name;
    std::string file;
    bool music = false;  // a background music track
    bool loops = false;  // a seamless loop (music, and the footstep loop)
};

// What the table is checked against: one built recipe.
struct RecipeSummary {
    std::string name;
    bool loops = false;
};

// Parses the table; problems (bad JSON, missing or unknown fields, wrong
// types) go to `errors` naming the file and the entry's field, e.g. "[3].file".
std::vector<ClipEntry> parseClipTable(std::string_view json, const std::string& fileName, Diagnostics& errors);

// Checks the table against the recipes: names unique, each with a recipe and
// each recipe in the table, files named after the clip, loops as the recipe
// makes them, music always looping, and position 0 not a music track (a
// first request for the music at position 0 would be taken as already playing).
void checkClipTable(const std::vector<ClipEntry>& table, const std::vector<RecipeSummary>& recipes,
                    const std::string& fileName, Diagnostics& errors);

}  // namespace soundbuilder
