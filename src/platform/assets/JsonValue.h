#pragma once
// One value of a JSON file being read, with where it sits in the file
// ("layers[2].objects[0].x") and the JsonReader its problems go to.
//
//   JsonValue state = states[i];
//   state.onlyKeys({"name", "frames", "fps"});
//   auto name = state["name"].nonEmptyString();  // or a problem "file: states[0].name: ..."
//   state["fps"].read(fps);                       // absent: fps keeps its default
//
// A typed read gives the value, or reports "expected a number, got a string"
// (or "missing") here and gives nothing; no read throws, whatever the file
// holds. A member that is absent reads as a value that does not exist: its
// optional reads succeed and leave their target alone. Values are cheap
// views: the JSON they read and their reader must outlive them.
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonReader;

// "a whole number", "a string", "a list"... for messages.
std::string jsonTypeName(const nlohmann::json& j);
// The value as JSON text for a message; never throws (bytes that are not
// UTF-8 show as U+FFFD).
std::string jsonText(const nlohmann::json& j);
// `text` with every byte that is not part of UTF-8 shown as U+FFFD.
std::string printableText(const std::string& text);
// An exception of the JSON library as a message, without its "[json.exception...]" tag.
std::string jsonErrorText(const nlohmann::json::exception& e);

class JsonValue {
public:
    JsonValue(const nlohmann::json& value, JsonReader& reader, std::string path = {});

    // The value itself; null when it does not exist.
    const nlohmann::json& json() const;
    bool exists() const { return value_ != nullptr; }
    bool isObject() const { return value_ && value_->is_object(); }
    bool isList() const { return value_ && value_->is_array(); }
    bool isString() const { return value_ && value_->is_string(); }
    bool isNumber() const { return value_ && value_->is_number(); }

    // Where it is: "states[0].fps", or the location a loader named it with.
    const std::string& path() const { return path_; }
    // "file: path", for a message the loader words entirely itself.
    std::string where() const;

    // The member `key` of an object, the element `index` of a list; a value
    // that does not exist when there is none (or this is no object/list).
    JsonValue operator[](std::string_view key) const;
    JsonValue operator[](std::size_t index) const;
    bool has(std::string_view key) const { return isObject() && value_->find(key) != value_->end(); }
    // Elements of a list or members of an object; 0 for anything else.
    std::size_t size() const;
    std::vector<JsonValue> elements() const;  // of a list, in order; empty otherwise

    // The same value, its problems told at `location` ("layer 'Coins', object
    // 12") instead of its path; its members are then "location: key".
    JsonValue named(std::string location) const;

    // Reports a problem at this value.
    void fail(const std::string& message) const;

    // Each reports "expected a list, got ..." ("missing" when absent) unless it holds.
    bool expectObject() const;
    bool expectList() const;
    // Reports every member not among `keys` as "unknown field"; false if there was one.
    bool onlyKeys(std::initializer_list<std::string_view> keys) const;

    // Typed reads for bool, int (a whole number that fits), float (a number
    // that fits a float), double and std::string. get: the value, or a
    // problem ("missing" when absent) and nullopt.
    template <class T>
    std::optional<T> get() const {
        if (!value_) return fail("missing"), std::nullopt;
        T out{};
        std::string error;
        if (!convert(*value_, out, error)) return fail(error), std::nullopt;
        return out;
    }
    // Absent: true, `out` unchanged. Present: as get, into `out`.
    template <class T>
    bool read(T& out) const {
        if (!value_) return true;
        auto v = get<T>();
        if (v) out = std::move(*v);
        return v.has_value();
    }
    // A string that is not empty.
    std::optional<std::string> nonEmptyString() const;

    // The conversions behind get, for readers that report errors their own
    // way (template fields): false with `error` set when `j` does not fit.
    static bool convert(const nlohmann::json& j, bool& out, std::string& error);
    static bool convert(const nlohmann::json& j, int& out, std::string& error);
    static bool convert(const nlohmann::json& j, float& out, std::string& error);
    static bool convert(const nlohmann::json& j, double& out, std::string& error);
    static bool convert(const nlohmann::json& j, std::string& out, std::string& error);

private:
    JsonValue(const nlohmann::json* value, JsonReader* reader, std::string path, bool named);
    std::string childPath(std::string_view key) const;

    const nlohmann::json* value_;  // null when absent
    JsonReader* reader_;
    std::string path_;
    bool named_ = false;
};

// Calls `read()`; an exception of the JSON library (a reader that trusted a
// value it did not check) becomes `error` instead of leaving the loader.
template <class Read>
bool catchJsonErrors(Read&& read, std::string& error) {
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        error = jsonErrorText(e);
        return false;
    }
}

}  // namespace engine
