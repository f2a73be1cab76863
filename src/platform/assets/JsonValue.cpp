/*
 * Pairs a parsed JSON node with its path in the file, so a loader can go down through a document
 * and have each problem reported where it lies. Looking up something absent gives a JsonValue
 * without a node but with a path, and lookups on that work too; it becomes a "missing" problem
 * only when a check demands the value. Problems go to the shared JsonReader, which must outlive
 * the values, as must the document. The static convert overloads need no reader: they return false
 * with `error` set and leave `out` alone.
 */
#include "platform/assets/JsonValue.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/assets/JsonReader.h"

namespace engine {

namespace {
using nlohmann::json;
}  // namespace

// Whole and other numbers get different words, so 2.5 for an int reads "expected a whole number,
// got a number".
std::string jsonTypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

// Compact, on one line. Bytes that are not UTF-8 are replaced, because dump would throw on them by
// default, and this text goes into error messages.
std::string jsonText(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string printableText(const std::string& text) {
    // The dump serves only as a UTF-8 test: it throws on invalid bytes. Valid text is returned
    // unchanged.
    try {
        (void)json(text).dump();
        return text;
    } catch (const json::exception&) {
        std::string quoted = jsonText(json(text));
        // Drops the quotes that dump puts around a string: from the four characters "ab" with its
        // quotes, two are kept, starting at index 1.
        return quoted.substr(1, quoted.size() - 2);
    }
}

std::string jsonErrorText(const json::exception& e) {
    std::string what = e.what();
    // "[json.exception.type_error.302] type must be number, but is string"
    if (what.rfind("[json.exception.", 0) == 0)
        if (auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    // The library's message may quote the bad input itself, so it is made printable too.
    return printableText(what);
}

JsonValue::JsonValue(const nlohmann::json& value, JsonReader& reader, std::string path)
    : JsonValue(&value, &reader, std::move(path), false) {}

JsonValue::JsonValue(const nlohmann::json* value, JsonReader* reader, std::string path, bool named)
    : value_(value), reader_(reader), path_(std::move(path)), named_(named) {}

// An absent value reads as JSON null, so a caller of this method can't tell the two apart. The
// null is a shared static, which keeps the returned reference valid.
const json& JsonValue::json() const {
    static const nlohmann::json kAbsent;
    return value_ ? *value_ : kAbsent;
}

std::string JsonValue::where() const { return reader_->file() + (path_.empty() ? "" : ": " + path_); }

// Key "x" under "layers[2]" gives "layers[2].x"; under a location named "door" it gives "door: x".
// The child is not itself named, so the next key down gives "door: x.y".
std::string JsonValue::childPath(std::string_view key) const {
    if (path_.empty()) return std::string(key);
    return path_ + (named_ ? ": " : ".") + std::string(key);
}

JsonValue JsonValue::operator[](std::string_view key) const {
    const nlohmann::json* child = nullptr;
    if (isObject())
        if (auto it = value_->find(key); it != value_->end()) child = &*it;
    return JsonValue(child, reader_, childPath(key), false);
}

// The bounds check is needed because indexing a const JSON list past its end is undefined. An
// index too far gives an absent value whose path still shows that index.
JsonValue JsonValue::operator[](std::size_t index) const {
    const nlohmann::json* child = isList() && index < value_->size() ? &(*value_)[index] : nullptr;
    return JsonValue(child, reader_, path_ + "[" + std::to_string(index) + "]", false);
}

// The kind is checked first because the library's own size() is 1 for a single string or number.
std::size_t JsonValue::size() const { return isList() || isObject() ? value_->size() : 0; }

// Anything but a list gives no elements and reports nothing; expectList() is what reports it.
std::vector<JsonValue> JsonValue::elements() const {
    std::vector<JsonValue> out;
    if (!isList()) return out;
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) out.push_back((*this)[i]);
    return out;
}

// Replaces the whole path, not just its last part, for this value and those looked up from it.
JsonValue JsonValue::named(std::string location) const { return JsonValue(value_, reader_, std::move(location), true); }

void JsonValue::fail(const std::string& message) const { reader_->fail(path_, message); }

bool JsonValue::expectObject() const {
    if (isObject()) return true;
    // An absent value is "missing", while an authored null is "expected an object, got null".
    fail(value_ ? "expected an object, got " + jsonTypeName(*value_) : "missing");
    return false;
}

bool JsonValue::expectList() const {
    if (isList()) return true;
    fail(value_ ? "expected a list, got " + jsonTypeName(*value_) : "missing");
    return false;
}

// Reports every unknown key, not just the first. A value that is no object passes, as its kind is
// for expectObject() to report.
bool JsonValue::onlyKeys(std::initializer_list<std::string_view> keys) const {
    if (!isObject()) return true;
    bool ok = true;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known = known || it.key() == k;
        if (!known) {
            (*this)[it.key()].fail("unknown field");
            ok = false;
        }
    }
    return ok;
}

std::optional<std::string> JsonValue::nonEmptyString() const {
    if (!value_) return fail("missing"), std::nullopt;
    // is_string() must be tested first, since get_ref throws on another kind.
    if (!value_->is_string() || value_->get_ref<const std::string&>().empty())
        return fail("expected a non-empty string" +
                    (value_->is_string() ? std::string() : ", got " + jsonTypeName(*value_))),
               std::nullopt;
    return value_->get<std::string>();
}

bool JsonValue::convert(const nlohmann::json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) return error = "expected true or false, got " + jsonTypeName(j), false;
    out = j.get<bool>();
    return true;
}

bool JsonValue::convert(const nlohmann::json& j, int& out, std::string& error) {
    if (!j.is_number_integer()) return error = "expected a whole number, got " + jsonTypeName(j), false;
    // Unsigned JSON numbers past INT64_MAX would wrap when read as signed.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
        return error = "number out of range", false;
    auto v = j.get<std::int64_t>();
    // Catches the negative side as well: -3000000000 fits 64 bits but lies below INT32_MIN.
    if (v < INT32_MIN || v > INT32_MAX) return error = "number out of range", false;
    out = static_cast<int>(v);
    return true;
}

// The range test is a negated <= so that NaN, for which every such comparison is false, is refused
// too.
bool JsonValue::convert(const nlohmann::json& j, float& out, std::string& error) {
    if (!j.is_number()) return error = "expected a number, got " + jsonTypeName(j), false;
    // Past the largest float the conversion is undefined; no authored value is that large.
    if (!(std::fabs(j.get<double>()) <= std::numeric_limits<float>::max()))
        return error = "number out of range for a float: " + jsonText(j), false;
    // Rounds to the nearest float without an error: 16777217 becomes 16777216.
    out = j.get<float>();
    return true;
}

bool JsonValue::convert(const nlohmann::json& j, double& out, std::string& error) {
    if (!j.is_number()) return error = "expected a number, got " + jsonTypeName(j), false;
    if (!std::isfinite(j.get<double>())) return error = "number out of range", false;
    out = j.get<double>();
    return true;
}

bool JsonValue::convert(const nlohmann::json& j, std::string& out, std::string& error) {
    if (!j.is_string()) return error = "expected a string, got " + jsonTypeName(j), false;
    out = j.get<std::string>();
    return true;
}

}  // namespace engine
