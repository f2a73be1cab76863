#pragma once
// Small maps for the Tiled loader tests, built as JSON so each test states
// only what it is about.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/ContentFolder.h"

namespace tiledtest {

// The fixture content folder: levels/, templates/, sprites/, tiled/templates/.
inline std::filesystem::path fixtureRoot() { return std::filesystem::path(VESTRO_TEST_FIXTURES) / "tiled"; }
inline engine::ContentFolder fixtureContent() { return engine::ContentFolder(fixtureRoot()); }

// A 10 x 5 map of 32-pixel tiles (160 pixels high) with one empty object layer.
inline nlohmann::json baseMap() {
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", 10},
            {"height", 5},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"tiledversion", "test"},
            {"layers",
             nlohmann::json::array(
                 {{{"type", "objectgroup"}, {"id", 1}, {"name", "Objects"}, {"objects", nlohmann::json::array()}}})}};
}

inline nlohmann::json property(const std::string& name, const std::string& type, nlohmann::json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

inline nlohmann::json rect(int id, const std::string& cls, double x, double y, double w, double h, double rot = 0) {
    return {{"id", id},   {"name", ""},  {"type", cls},     {"x", x},         {"y", y},
            {"width", w}, {"height", h}, {"rotation", rot}, {"visible", true}};
}

inline nlohmann::json point(int id, const std::string& cls, double x, double y) {
    auto o = rect(id, cls, x, y, 0, 0);
    o["point"] = true;
    return o;
}

// A map whose first layer holds the given objects.
inline nlohmann::json mapWith(nlohmann::json objects) {
    auto m = baseMap();
    m["layers"][0]["objects"] = std::move(objects);
    return m;
}

}  // namespace tiledtest
