/*
 * Turns JSON values into vectors, colours, object paths and content references for the field
 * readers. Each reader works on locals and assigns its output only once the value has passed, so a
 * failed read leaves the old value in place. Messages carry no field name, because list and record
 * readers put the index or key in front.
 */
#include "platform/assets/Fields.h"

#include <cstdlib>

#include "platform/assets/Template.h"

namespace engine {
namespace detail {

bool readVec2(const nlohmann::json& j, Vec2& out, std::string& error) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        error = "expected [x, y], got " + jsonTypeName(j);
        return false;
    }
    float x = 0, y = 0;
    if (!JsonValue::convert(j[0], x, error) || !JsonValue::convert(j[1], y, error)) return false;
    out = {x, y};
    return true;
}

bool readColor(const nlohmann::json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The digits are checked here because strtol stops at a bad one without reporting it. The
        // search starts at 1 to skip the '#'.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) return error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"", false;
        // Reads two hex digits from `at`: in "#ff8000", channel(3) takes "80", 128, and gives 128
        // / 255, about 0.502.
        auto channel = [&](std::size_t at) {
            return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha stays 1 when the list has only three channels.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string notFloat;
            if (!JsonValue::convert(j[i], c[i], notFloat) || c[i] < 0.0f || c[i] > 1.0f)
                return error = "colour channels must be numbers 0..1", false;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    error = "expected a colour \"#rrggbb\" or [r, g, b, a], got " + jsonTypeName(j);
    return false;
}

bool readObjectPath(const nlohmann::json& j, std::string& path, std::string& error) {
    if (j.is_string()) return path = j.get<std::string>(), true;
    // contains() must come before the lookup, since indexing a const object with an absent key is
    // undefined. An object with further keys is refused.
    if (j.is_object() && j.size() == 1 && j.contains("object") && j["object"].is_string())
        return path = j["object"].get<std::string>(), true;
    error = "expected an object path (a string or {\"object\": path}), got " + jsonTypeName(j);
    return false;
}

}  // namespace detail

bool FieldTraits<TemplateRef>::read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) return out = {}, true;
    if (!j.is_string()) return error = "expected a template path, got " + jsonTypeName(j), false;
    if (TemplateLibrary* later = ctx.templatesOnFirstUse()) {
        // Only the load waits: the path is checked now, so a bad one is still an error of this
        // field.
        std::string norm = ctx.contentPath(j.get<std::string>(), error);
        if (norm.empty()) return false;
        out = TemplateRef::onFirstUse(std::move(norm), *later);
        return true;
    }
    auto tpl = ctx.loadTemplate(j.get<std::string>(), error);
    if (!tpl) return false;
    // Read the path before the move, which leaves `tpl` null.
    out.path = tpl->path();
    out.tpl = std::move(tpl);
    return true;
}

bool FieldTraits<AssetPath>::read(const nlohmann::json& j, AssetPath& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) return out = {}, true;
    if (!j.is_string()) return error = "expected a content path, got " + jsonTypeName(j), false;
    // An empty string means none, like null. It must be caught before contentPath, whose empty
    // result means failure.
    if (j.get<std::string>().empty()) return out = {}, true;
    std::string norm = ctx.contentPath(j.get<std::string>(), error);
    if (norm.empty()) return false;
    out.path = std::move(norm);
    return true;
}

}  // namespace engine
