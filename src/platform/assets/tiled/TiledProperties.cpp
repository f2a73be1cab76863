/*
 * Looks up custom properties by name and hands out their values by type. The typed getters go
 * through find() and then check the type tag, because that tag decides which field of a property
 * holds its value. A missing name and a wrong type both come back as nullopt, so callers can't
 * tell them apart without find().
 */
#include "platform/assets/tiled/TiledProperties.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* tiledPropertyTypeName(TiledPropertyType type) {
    switch (type) {
        case TiledPropertyType::String:
            return "string";
        case TiledPropertyType::Int:
            return "int";
        case TiledPropertyType::Float:
            return "float";
        case TiledPropertyType::Bool:
            return "bool";
        case TiledPropertyType::Color:
            return "color";
        case TiledPropertyType::File:
            return "file";
        case TiledPropertyType::Object:
            return "object";
    }
    return "?";
}

std::optional<nlohmann::json> TiledProperty::toFieldJson() const {
    switch (type) {
        case TiledPropertyType::String:
        case TiledPropertyType::File:
            return nlohmann::json(text);
        case TiledPropertyType::Int:
            return nlohmann::json(integer);
        case TiledPropertyType::Float:
            return nlohmann::json(number);
        case TiledPropertyType::Bool:
            return nlohmann::json(boolean);
        case TiledPropertyType::Color: {
            // Tiled writes alpha first; template fields read it last.
            auto byte = [](float c) { return static_cast<unsigned>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
            // Exactly '#', eight hex digits and the terminating null. Each channel is clamped to
            // 0..1 and rounded to nearest, so 0.5 becomes 127.5 + 0.5 = 128, written "80".
            char buf[10];
            std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b),
                          byte(color.a));
            return nlohmann::json(std::string(buf));
        }
        case TiledPropertyType::Object:
            return std::nullopt;
    }
    return std::nullopt;
}

// Linear search; the first match wins if the list passed to the constructor repeats a name. The
// pointer refers into list_, so a later set() may overwrite its target or, by growing the vector,
// leave it dangling.
const TiledProperty* TiledProperties::find(std::string_view name) const {
    auto it = std::find_if(list_.begin(), list_.end(), [&](const TiledProperty& p) { return p.name == name; });
    return it == list_.end() ? nullptr : &*it;
}

// A replacement keeps the old entry's place: setting "b" in a, b, c leaves it second. Only a new
// name goes to the end.
void TiledProperties::set(TiledProperty property) {
    for (auto& p : list_)
        if (p.name == property.name) return void(p = std::move(property));
    list_.push_back(std::move(property));
}

// An unset file property yields "", not nullopt.
std::optional<std::string> TiledProperties::getString(std::string_view name) const {
    const auto* p = find(name);
    if (!p || (p->type != TiledPropertyType::String && p->type != TiledPropertyType::File)) return std::nullopt;
    return p->text;
}

std::optional<int> TiledProperties::getInt(std::string_view name) const {
    const auto* p = find(name);
    if (!p || p->type != TiledPropertyType::Int) return std::nullopt;
    return p->integer;
}

std::optional<double> TiledProperties::getFloat(std::string_view name) const {
    const auto* p = find(name);
    if (!p) return std::nullopt;
    if (p->type == TiledPropertyType::Float) return p->number;
    // A 32-bit int converts to double exactly. The reverse is not offered: getInt() refuses a
    // Float.
    if (p->type == TiledPropertyType::Int) return static_cast<double>(p->integer);
    return std::nullopt;
}

std::optional<bool> TiledProperties::getBool(std::string_view name) const {
    const auto* p = find(name);
    if (!p || p->type != TiledPropertyType::Bool) return std::nullopt;
    return p->boolean;
}

std::optional<Color> TiledProperties::getColor(std::string_view name) const {
    const auto* p = find(name);
    if (!p || p->type != TiledPropertyType::Color) return std::nullopt;
    return p->color;
}

// Shares the integer field with Int, but the type check keeps ids and plain numbers apart. A
// result of 0 is a property that refers to no object, unlike nullopt.
std::optional<int> TiledProperties::getObject(std::string_view name) const {
    const auto* p = find(name);
    if (!p || p->type != TiledPropertyType::Object) return std::nullopt;
    return p->integer;
}

}  // namespace engine
