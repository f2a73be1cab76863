#pragma once
// Reads one JSON content file for a loader: parses its text and collects
// every problem, each naming the file and where in it, the same way for
// every loader:
//
//   levels/a.json: layers[2].objects[0].x: expected a number, got a string
//
//   JsonReader reader(path);
//   auto json = reader.parse(text);
//   if (!json) return reader.text();
//   JsonValue root = reader.root(*json);  // typed reads, see JsonValue
//
// Nothing here throws: a syntax error, a number too large for a double
// (1e400) or bytes that are not UTF-8 are problems of the file like any
// other, told at the field where the parser met them.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/JsonValue.h"

namespace engine {

struct JsonProblem {
    std::string file;
    std::string path;  // "layers[2].x" or a location the loader named; "" for the whole file
    std::string message;
    std::string text() const;  // "file: path: message"
};

class JsonReader {
public:
    // Problems are kept here and, when `lines` is given, also appended to it as text.
    explicit JsonReader(std::string file, std::vector<std::string>* lines = nullptr);
    // Values read through it point at it.
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    const std::string& file() const { return file_; }

    // The document, or nullopt with its one problem reported.
    std::optional<nlohmann::json> parse(std::string_view text);
    // `json` read as the top level of this file; it must outlive what is read from it.
    JsonValue root(const nlohmann::json& json) { return JsonValue(json, *this); }

    void fail(std::string path, std::string message);
    const std::vector<JsonProblem>& problems() const { return problems_; }
    std::size_t problemCount() const { return problems_.size(); }
    bool ok() const { return problems_.empty(); }
    std::vector<std::string> lines() const;
    std::string text() const;  // every problem, one per line

private:
    std::string file_;
    std::vector<std::string>* lines_;
    std::vector<JsonProblem> problems_;
};

}  // namespace engine
