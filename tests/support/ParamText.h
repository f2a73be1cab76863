#pragma once
// Readable values and names for the instances of value-parameterised tests
// (what follows "GetParam() =", and the last part of Suite/Test/Name).
// GoogleTest allows only letters, digits and underscores in a name.
#include <sstream>
#include <string>
#include <string_view>

namespace testsupport {

// The text with every character a test name may not hold turned into '_'
// ("0.5 s" -> "0_5_s"); "empty" for no text, which would be no name at all.
inline std::string nameOf(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        out += ok ? c : '_';
    }
    return out.empty() ? "empty" : out;
}

// A description as one CamelCase word of its letters and digits
// ("closing far: clamped at 10" -> "ClosingFarClampedAt10").
inline std::string camelOf(std::string_view text) {
    std::string out;
    bool wordStart = true;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9')) {
            wordStart = true;
            continue;
        }
        out += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return out.empty() ? "empty" : out;
}

// A content path's file name without its folder and extension
// ("characters/pip.json" -> "pip").
inline std::string stemOf(std::string_view path) {
    if (auto slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (auto dot = path.find('.'); dot != std::string_view::npos) path = path.substr(0, dot);
    return nameOf(path);
}

// A number as the shortest text that reads back the same ("1.5", "-0.3", "2").
template <class T>
std::string numberText(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A point or vector (anything with x and y) as "(x, y)".
template <class V>
std::string pointText(const V& v) {
    return "(" + numberText(v.x) + ", " + numberText(v.y) + ")";
}

}  // namespace testsupport
