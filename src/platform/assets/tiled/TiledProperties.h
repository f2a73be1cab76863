#pragma once
// Custom properties of a Tiled map, layer or object, typed as Tiled types
// them. Values are checked when the map is read, so a property held here is
// always well formed.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class TiledPropertyType { String, Int, Float, Bool, Color, File, Object };

const char* tiledPropertyTypeName(TiledPropertyType type);

struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    // String: the text. File: the normalised content path ("" when unset),
    // already resolved from the map's (or object template's) folder.
    // Color: the colour as authored ("#aarrggbb").
    std::string text;
    int integer = 0;       // Int (32-bit, as Tiled keeps it); Object: the object id (0 for none)
    double number = 0.0;   // Float
    bool boolean = false;  // Bool
    Color color;           // Color

    // The value in the form template fields read: numbers, bools and strings
    // as themselves, a colour as "#rrggbbaa", a file as its content path.
    // Object references have no field form: nullopt.
    std::optional<nlohmann::json> toFieldJson() const;
};

// An ordered list of properties with unique names (Tiled's order).
class TiledProperties {
public:
    TiledProperties() = default;
    explicit TiledProperties(std::vector<TiledProperty> list) : list_(std::move(list)) {}

    const std::vector<TiledProperty>& list() const { return list_; }
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

    const TiledProperty* find(std::string_view name) const;
    // Adds or replaces by name (a template instance over its template).
    void set(TiledProperty property);

    // Typed reads: nullopt when absent or of another type. getFloat also
    // takes an int property; getString also a file property's path.
    std::optional<std::string> getString(std::string_view name) const;
    std::optional<int> getInt(std::string_view name) const;
    std::optional<double> getFloat(std::string_view name) const;
    std::optional<bool> getBool(std::string_view name) const;
    std::optional<Color> getColor(std::string_view name) const;
    std::optional<int> getObject(std::string_view name) const;

private:
    std::vector<TiledProperty> list_;
};

}  // namespace engine
