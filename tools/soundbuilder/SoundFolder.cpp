/*
 * Turns a folder of recipes into levelled clips and writes them out as WAV files. buildSounds sets
 * the order: render the recipes, let the clip table mark the music, then level, which depends on
 * those marks. Problems are gathered in the build's error list instead of stopping at the first,
 * and one error is enough to skip levelling for the whole build. writeClips is a separate step
 * that adds its own failures to the same list.
 */
#include "SoundFolder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "EffectRecipe.h"
#include "EffectSynth.h"
#include "SongRecipe.h"
#include "SongSynth.h"
#include "WavFile.h"

namespace soundbuilder {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxRecipeBytes = 1 << 20;

bool isClipName(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// ASCII only, which is enough because isClipName has already refused other letters.
std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// Gives the whole file, or nothing after adding one error under `shownName`. The size is checked
// before reading, so an oversized file is never loaded.
std::optional<std::string> readText(const fs::path& path, const std::string& shownName, Diagnostics& errors) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        errors.push_back({shownName, 0, "", "cannot read: " + ec.message()});
        return std::nullopt;
    }
    if (size > kMaxRecipeBytes) {
        errors.push_back({shownName, 0, "", "is larger than 1 MB: not a recipe"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests `in` and not `text`: a file that failed to open is caught here, while an empty one,
    // which sets the fail bit on `text` only, still comes back as an empty string.
    if (!in) {
        errors.push_back({shownName, 0, "", "cannot read"});
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

std::string clipFileName(const std::string& name) { return name + ".wav"; }

std::vector<RecipeSummary> FolderBuild::summaries() const {
    std::vector<RecipeSummary> out;
    for (const BuiltClip& c : clips) out.push_back({c.name, c.clip.loops});
    return out;
}

FolderBuild buildFolder(const fs::path& recipeDir) {
    FolderBuild build;
    std::error_code ec;
    if (!fs::is_directory(recipeDir, ec)) {
        build.errors.push_back({recipeDir.string(), 0, "", "is not a folder"});
        return build;
    }
    std::vector<fs::path> recipes;
    for (const fs::directory_entry& entry : fs::directory_iterator(recipeDir, ec)) {
        // The match is case-sensitive, so `hit.SFX` is passed over without an error.
        std::string ext = entry.path().extension().string();
        if ((ext == ".sfx" || ext == ".song") && entry.is_regular_file()) recipes.push_back(entry.path());
    }
    // A folder that cannot be opened gives an iterator already at its end, so the loop is skipped
    // and the failure shows up here.
    if (ec) {
        build.errors.push_back({recipeDir.string(), 0, "", "cannot list: " + ec.message()});
        return build;
    }
    // Listing order is unspecified. Sorting keeps the errors in a steady order and settles which
    // of two clashing files comes first.
    std::sort(recipes.begin(), recipes.end());

    // Include names are relative to the recipe folder. A missing, oversized or unreadable file
    // looks the same to the parser, since readText's own message is dropped.
    IncludeReader include = [&](const std::string& name) -> std::optional<std::string> {
        fs::path path = recipeDir / name;
        std::error_code err;
        if (!fs::is_regular_file(path, err)) return std::nullopt;
        Diagnostics ignored;
        return readText(path, name, ignored);
    };

    std::map<std::string, std::string> byLowerName;
    for (const fs::path& path : recipes) {
        const std::string fileName = path.filename().string();
        const std::string name = path.stem().string();
        if (!isClipName(name)) {
            build.errors.push_back({fileName, 0, "", "a clip name takes only letters, digits, '_' and '-'"});
            continue;
        }
        // The first file to claim a name keeps it, even if it later fails to parse. `hit.sfx` and
        // `hit.song` clash as well, because only the stem counts.
        auto [other, fresh] = byLowerName.emplace(lower(name), fileName);
        if (!fresh) {
            build.errors.push_back({fileName, 0, "",
                                    "makes the same clip as " + other->second +
                                        " (names differing only in case collide on some folders)"});
            continue;
        }
        std::optional<std::string> text = readText(path, fileName, build.errors);
        if (!text) continue;

        // The error list is shared by all files, so this one is clean only if the count has not
        // moved: with 3 earlier errors it must still be 3 after parsing.
        const std::size_t errorsBefore = build.errors.size();
        BuiltClip built;
        built.name = name;
        built.recipe = fileName;
        if (path.extension() == ".sfx") {
            EffectRecipe recipe = parseEffectRecipe(*text, fileName, build.errors);
            if (build.errors.size() == errorsBefore) {
                built.clip = renderEffect(recipe);
                built.trimDb = recipe.levelDb;
            }
        } else {
            SongRecipe song = parseSongRecipe(*text, fileName, include, build.errors);
            if (build.errors.size() == errorsBefore) {
                built.clip = renderSong(song);
                built.trimDb = song.levelDb;
            }
        }
        if (build.errors.size() == errorsBefore) {
            built.kind = built.clip.loops ? ClipKind::Loop : ClipKind::Effect;
            build.clips.push_back(std::move(built));
        }
    }
    // File order is not name order: `a-b.sfx` sorts before `a.sfx` because '-' comes before '.',
    // yet the name `a` comes before `a-b`.
    std::sort(build.clips.begin(), build.clips.end(),
              [](const BuiltClip& a, const BuiltClip& b) { return a.name < b.name; });
    return build;
}

void checkClipTableFile(const fs::path& tableFile, FolderBuild& build) {
    const std::string shown = tableFile.filename().string();
    std::error_code ec;
    if (!fs::is_regular_file(tableFile, ec)) {
        build.errors.push_back({shown, 0, "", "the clip table is missing"});
        return;
    }
    std::optional<std::string> text = readText(tableFile, shown, build.errors);
    if (!text) return;
    std::size_t before = build.errors.size();
    std::vector<ClipEntry> table = parseClipTable(*text, shown, build.errors);
    // A table that did not parse cleanly is not compared with the clips, which would only add
    // follow-on errors. The music marks below are still set from the entries that were read.
    if (build.errors.size() == before) checkClipTable(table, build.summaries(), shown, build.errors);
    for (const ClipEntry& e : table) {
        if (!e.music) continue;
        for (BuiltClip& c : build.clips) {
            if (c.name == e.name) c.kind = ClipKind::Music;
        }
    }
}

void levelClips(FolderBuild& build) {
    for (BuiltClip& c : build.clips) {
        // A clip that already has its levelling is skipped, so a second call does not scale it
        // twice. The kind must be final by now, as it is passed to levelClip.
        if (!c.levelling) c.levelling = levelClip(c.clip, c.kind, c.trimDb);
    }
}

FolderBuild buildSounds(const fs::path& recipeDir, const std::optional<fs::path>& tableFile) {
    FolderBuild build = buildFolder(recipeDir);
    if (tableFile) checkClipTableFile(*tableFile, build);
    if (build.errors.empty()) levelClips(build);
    return build;
}

// Writes whatever clips the build holds, without looking at earlier errors or at whether they were
// levelled. A failed clip does not stop the others.
bool writeClips(FolderBuild& build, const fs::path& outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        build.errors.push_back({outDir.string(), 0, "", "cannot create the folder: " + ec.message()});
        return false;
    }
    bool ok = true;
    for (const BuiltClip& c : build.clips) {
        const fs::path target = outDir / clipFileName(c.name);
        const fs::path temp = outDir / (clipFileName(c.name) + ".part");
        std::vector<std::uint8_t> bytes = encodeWav(c.clip);
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Closing flushes the buffered bytes, so a full disk shows up in the test below. It
            // also frees the file before the rename, which some platforms refuse on an open file.
            out.close();
            if (!out) {
                build.errors.push_back({target.string(), 0, "", "cannot write"});
                fs::remove(temp, ec);
                ok = false;
                continue;
            }
        }
        fs::rename(temp, target, ec);
        if (ec) {
            build.errors.push_back({target.string(), 0, "", "cannot write: " + ec.message()});
            // This overwrites `ec`, so the message has to be built first.
            fs::remove(temp, ec);
            ok = false;
        }
    }
    return ok;
}

}  // namespace soundbuilder
