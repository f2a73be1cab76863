#include "ClipTable.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace soundbuilder {

namespace {

std::string at(std::size_t index, const char* field) { return "[" + std::to_string(index) + "]." + field; }

std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

std::vector<ClipEntry> parseClipTable(std::string_view json, const std::string& fileName, Diagnostics& errors) {
    std::vector<ClipEntry> table;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back({fileName, 0, "", std::string("not valid JSON: ") + e.what()});
        return table;
    }
    if (!root.is_array()) {
        errors.push_back({fileName, 0, "", "expected an array of clips"});
        return table;
    }
    static const std::set<std::string> kFields = {"name", "file", "music", "loops"};
    for (std::size_t i = 0; i < root.size(); ++i) {
        const nlohmann::json& item = root[i];
        if (!item.is_object()) {
            errors.push_back({fileName, 0, "[" + std::to_string(i) + "]", "expected an object"});
            continue;
        }
        ClipEntry entry;
        bool ok = true;
        for (const auto& [key, value] : item.items()) {
            if (!kFields.count(key)) {
                errors.push_back({fileName, 0, at(i, key.c_str()), "unknown field"});
                ok = false;
            }
        }
        auto text = [&](const char* field, std::string& target) {
            auto it = item.find(field);
            if (it == item.end() || !it->is_string() || it->get<std::string>().empty()) {
                errors.push_back({fileName, 0, at(i, field), "expected a non-empty string"});
                ok = false;
            } else {
                target = it->get<std::string>();
            }
        };
        auto flag = [&](const char* field, bool& target) {
            auto it = item.find(field);
            if (it == item.end() || !it->is_boolean()) {
                errors.push_back({fileName, 0, at(i, field), "expected true or false"});
                ok = false;
            } else {
                target = it->get<bool>();
            }
        };
        text("name", entry.name);
        text("file", entry.file);
        flag("music", entry.music);
        flag("loops", entry.loops);
        if (ok) table.push_back(entry);
    }
    return table;
}

void checkClipTable(const std::vector<ClipEntry>& table, const std::vector<RecipeSummary>& recipes,
                    const std::string& fileName, Diagnostics& errors) {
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
            continue;
        }
        if (e.file != e.name + ".wav") {
            errors.push_back({fileName, 0, at(i, "file"), "expected '" + e.name + ".wav', got '" + e.file + "'"});
        }
        auto recipe = byName.find(e.name);
        if (recipe == byName.end()) {
            errors.push_back({fileName, 0, at(i, "name"), "no recipe makes the clip '" + e.name + "'"});
            continue;
        }
        if (e.loops != recipe->second->loops) {
            errors.push_back({fileName, 0, at(i, "loops"),
                              std::string("the recipe of '") + e.name + "' makes " +
                                  (recipe->second->loops ? "a loop" : "a one-shot clip")});
        }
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
        for (const ClipEntry& e : table) listed = listed || e.name == r.name;
        if (!listed) errors.push_back({fileName, 0, "", "the recipe '" + r.name + "' is not in the table"});
    }
}

}  // namespace soundbuilder
