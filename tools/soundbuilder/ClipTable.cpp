/*
 * Reads the JSON clip table into entries, then compares those entries with the recipes in both
 * directions. Both steps append to the caller's error list and carry on after a problem, so one
 * run can report several. The check names entries by their position in the parsed vector, which
 * matches the JSON only if parsing dropped nothing, so run it on a table that parsed without
 * errors.
 */
#include "ClipTable.h"

#include <map>

#include "platform/assets/JsonReader.h"

namespace soundbuilder {

namespace {

std::string at(std::size_t index, const char* field) { return "[" + std::to_string(index) + "]." + field; }

// Folds ASCII letters only and ignores the locale; other bytes stay as they are.
std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

std::vector<ClipEntry> parseClipTable(std::string_view json, const std::string& fileName, Diagnostics& errors) {
    std::vector<ClipEntry> table;
    engine::JsonReader reader(fileName);
    if (auto document = reader.parse(json)) {
        engine::JsonValue root = reader.root(*document);
        if (!root.isList()) root.fail("expected an array of clips, got " + engine::jsonTypeName(*document));
        for (const engine::JsonValue& item : root.elements()) {
            if (!item.expectObject()) continue;
            // An entry is kept only if reading it added no problem, an unknown key included. That
            // is also what makes it right to dereference the four optionals below.
            std::size_t before = reader.problemCount();
            item.onlyKeys({"name", "file", "music", "loops"});
            auto name = item["name"].nonEmptyString();
            auto file = item["file"].nonEmptyString();
            auto music = item["music"].get<bool>();
            auto loops = item["loops"].get<bool>();
            if (reader.problemCount() == before) table.push_back({*name, *file, *music, *loops});
        }
    }
    for (const engine::JsonProblem& p : reader.problems()) errors.push_back({p.file, 0, p.path, p.message});
    return table;
}

void checkClipTable(const std::vector<ClipEntry>& table, const std::vector<RecipeSummary>& recipes,
                    const std::string& fileName, Diagnostics& errors) {
    // Points into the caller's recipes, which must stay unchanged during the check. If two recipes
    // share a name, the later one wins.
    std::map<std::string, const RecipeSummary*> byName;
    for (const RecipeSummary& r : recipes) byName[r.name] = &r;

    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ClipEntry& e = table[i];
        // Clip names are matched exactly, but files must stay apart on
        // folders that ignore case too.
        auto [it, fresh] = seen.emplace(lower(e.name), i);
        if (!fresh) {
            errors.push_back(
                {fileName, 0, at(i, "name"), "'" + e.name + "' is already entry " + std::to_string(it->second)});
            // A repeated name gets this one error only. Since emplace keeps the first index,
            // "click" at 0 and "Click" at 3 report [3].name as already entry 0.
            continue;
        }
        if (e.file != e.name + ".wav") {
            errors.push_back({fileName, 0, at(i, "file"), "expected '" + e.name + ".wav', got '" + e.file + "'"});
        }
        auto recipe = byName.find(e.name);
        if (recipe == byName.end()) {
            errors.push_back({fileName, 0, at(i, "name"), "no recipe makes the clip '" + e.name + "'"});
            // With no recipe there is nothing to compare the loop flag with.
            continue;
        }
        if (e.loops != recipe->second->loops) {
            errors.push_back({fileName, 0, at(i, "loops"),
                              std::string("the recipe of '") + e.name + "' makes " +
                                  (recipe->second->loops ? "a loop" : "a one-shot clip")});
        }
        // Needed besides the comparison above: a one-shot recipe and a music entry with loops
        // false agree with each other, yet are still wrong for music.
        if (e.music && !e.loops) {
            errors.push_back({fileName, 0, at(i, "loops"), "a music track must loop"});
        }
    }
    if (!table.empty() && table.front().music) {
        errors.push_back({fileName, 0, at(0, "music"),
                          "position 0 must not be a music track: a first request for it would be ignored"});
    }
    for (const RecipeSummary& r : recipes) {
        bool listed = false;
        // This match is exact, so an entry "Click" does not list the recipe "click".
        for (const ClipEntry& e : table) listed = listed || e.name == r.name;
        if (!listed) errors.push_back({fileName, 0, "", "the recipe '" + r.name + "' is not in the table"});
    }
}

}  // namespace soundbuilder
