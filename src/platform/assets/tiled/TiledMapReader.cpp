#include "platform/assets/tiled/TiledMapReader.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>

namespace engine {

namespace {

using nlohmann::json;

// Groups deeper than this are certainly a broken file, and the walk is recursive.
constexpr int kMaxGroupDepth = 32;
// Far beyond any level, and well inside what a float holds to a pixel.
constexpr double kMaxCoordinate = 1e7;

std::string typeName(const json& j) {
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

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

std::string folderOf(const std::string& contentPath) {
    auto slash = contentPath.find_last_of('/');
    return slash == std::string::npos ? std::string() : contentPath.substr(0, slash);
}

// Tiled's colours are "#aarrggbb", or "#rrggbb" when opaque.
bool parseTiledColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    if (s.size() == 9)
        out = {channel(3), channel(5), channel(7), channel(1)};
    else
        out = {channel(1), channel(3), channel(5), 1.0f};
    return true;
}

bool wholeInt(const json& v, int& out) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        return out = static_cast<int>(u), true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        return out = static_cast<int>(i), true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            return false;
        return out = static_cast<int>(d), true;
    }
    return false;
}

}  // namespace

TiledMapReader::TiledMapReader(const ContentFolder& content, std::string path)
    : content_(content), path_(std::move(path)) {
    map_.path_ = path_;
}

bool TiledMapReader::readNumber(const json& obj, const char* key, double& out, const std::string& where,
                                bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) fail(where, std::string("missing '") + key + "'");
        return !required;
    }
    if (!it->is_number())
        return fail(where, std::string("'") + key + "' must be a number, got " + typeName(*it)), false;
    double d = it->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate)
        return fail(where, std::string("'") + key + "' is out of range (" + it->dump() + ")"), false;
    out = d;
    return true;
}

bool TiledMapReader::readInt(const json& obj, const char* key, int& out, const std::string& where, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) fail(where, std::string("missing '") + key + "'");
        return !required;
    }
    if (!wholeInt(*it, out))
        return fail(where, std::string("'") + key + "' must be a whole number, got " + typeName(*it)), false;
    return true;
}

bool TiledMapReader::readBool(const json& obj, const char* key, bool& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return fail(where, std::string("'") + key + "' must be a bool, got " + typeName(*it)), false;
    out = it->get<bool>();
    return true;
}

bool TiledMapReader::readString(const json& obj, const char* key, std::string& out, const std::string& where,
                                bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) fail(where, std::string("missing '") + key + "'");
        return !required;
    }
    if (!it->is_string())
        return fail(where, std::string("'") + key + "' must be a string, got " + typeName(*it)), false;
    out = it->get<std::string>();
    return true;
}

std::optional<std::string> TiledMapReader::resolve(const std::string& fromFile, const std::string& ref,
                                                   std::string& error) const {
    namespace fs = std::filesystem;
    fs::path p{ref};
    // Tiled writes paths relative to the file holding them; an absolute one
    // is passed on as is so that the content folder refuses it.
    if (!p.is_absolute() && !p.has_root_name()) p = fs::path(folderOf(fromFile)) / p;
    return content_.normalise(p.generic_string(), error);
}

std::optional<TiledMap> TiledMapReader::read(std::string_view text, std::string& error) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = path_ + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = path_ + ": a Tiled map must be a JSON object, got " + typeName(root);
        return std::nullopt;
    }

    std::string fileType = "map";
    readString(root, "type", fileType, path_, false);
    if (fileType != "map") {
        error = path_ + ": this is a Tiled '" + fileType + "' file, not a map";
        return std::nullopt;
    }
    readString(root, "tiledversion", map_.tiledVersion_, path_, false);

    std::string orientation;
    if (readString(root, "orientation", orientation, path_, true) && orientation != "orthogonal")
        fail(path_, "orientation '" + orientation + "' is not supported; levels must be orthogonal maps");
    bool infinite = false;
    readBool(root, "infinite", infinite, path_);
    if (infinite) fail(path_, "infinite maps are not supported; turn off 'Infinite' in the map's properties");
    for (auto [key, out] : {std::pair{"width", &map_.width_}, std::pair{"height", &map_.height_},
                            std::pair{"tilewidth", &map_.tileWidth_}, std::pair{"tileheight", &map_.tileHeight_}}) {
        if (readInt(root, key, *out, path_, true) && *out <= 0)
            fail(path_, std::string("'") + key + "' must be greater than 0, got " + std::to_string(*out));
    }

    map_.properties_ = readProperties(root, path_, path_);
    float ppu = static_cast<float>(map_.tileHeight_ > 0 ? map_.tileHeight_ : 1);
    if (const auto* p = map_.properties_.find(TiledMap::kPixelsPerUnitProperty)) {
        auto v = map_.properties_.getFloat(p->name);
        if (!v)
            fail(path_ + ", property '" + p->name + "'",
                 std::string("must be a float or int, got a ") + tiledPropertyTypeName(p->type) + " property");
        else if (!(*v > 0.0) || *v > kMaxCoordinate)
            fail(path_ + ", property '" + p->name + "'",
                 "must be greater than 0 and at most " + std::to_string(static_cast<long>(kMaxCoordinate)));
        else
            ppu = static_cast<float>(*v);
    }
    map_.space_ = TiledSpace(static_cast<float>(map_.height_) * static_cast<float>(map_.tileHeight_), ppu);

    auto layers = root.find("layers");
    if (layers == root.end())
        fail(path_, "missing 'layers'");
    else if (!layers->is_array())
        fail(path_, "'layers' must be a list, got " + typeName(*layers));
    else
        readLayers(*layers, "", {}, true, 0);

    // Ids and references are checked once the whole map is known.
    std::set<int> ids;
    for (const auto& layer : map_.layers_)
        for (const auto& o : layer.objects)
            if (!ids.insert(o.id).second)
                fail(path_ + ": layer " + inQuotes(layer.name) + ", object " + std::to_string(o.id),
                     "another object has the same id");
    for (const auto& ref : refs_)
        if (ref.id != 0 && !ids.count(ref.id))
            fail(ref.where, "refers to object " + std::to_string(ref.id) + ", which is not in the map");

    if (!errors_.empty()) {
        error.clear();
        for (const auto& e : errors_) error += (error.empty() ? "" : "\n") + e;
        return std::nullopt;
    }
    for (auto& layer : map_.layers_)
        for (auto& o : layer.objects) map_.space_.place(o);
    return std::move(map_);
}

void TiledMapReader::readLayers(const json& list, const std::string& prefix, Vec2 offset, bool visible, int depth) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& l = list[i];
        std::string at = path_ + ": layer #" + std::to_string(i + 1) +
                         (prefix.empty() ? "" : " of " + inQuotes(prefix.substr(0, prefix.size() - 1)));
        if (!l.is_object()) {
            fail(at, "must be an object, got " + typeName(l));
            continue;
        }
        std::string name;
        if (readString(l, "name", name, at, false) && !name.empty()) at = path_ + ": layer " + inQuotes(prefix + name);
        std::string full = prefix + name;
        std::string type;
        if (!readString(l, "type", type, at, true)) continue;
        double ox = 0, oy = 0;
        readNumber(l, "offsetx", ox, at, false);
        readNumber(l, "offsety", oy, at, false);
        bool shown = true;
        readBool(l, "visible", shown, at);
        Vec2 total = offset + Vec2{static_cast<float>(ox), static_cast<float>(oy)};

        if (type == "objectgroup") {
            TiledObjectLayer out;
            readInt(l, "id", out.id, at, false);
            out.name = full;
            out.visible = visible && shown;
            out.pixelOffset = total;
            out.properties = readProperties(l, at, path_);
            readObjectLayer(l, std::move(out), at);
        } else if (type == "group") {
            readProperties(l, at, path_);  // checked, though nothing reads them
            auto inner = l.find("layers");
            if (inner == l.end() || !inner->is_array())
                fail(at, "a group layer needs a 'layers' list");
            else if (depth + 1 >= kMaxGroupDepth)
                fail(at, "groups are nested more than " + std::to_string(kMaxGroupDepth) + " deep");
            else
                readLayers(*inner, full + "/", total, visible && shown, depth + 1);
        } else if (type == "tilelayer" || type == "imagelayer") {
            std::string w = at + ": " + (type == "tilelayer" ? "tile" : "image") +
                            " layers are not part of a level; this one is ignored";
            map_.warnings_.push_back(w);
        } else {
            fail(at, "unknown layer type '" + type + "'");
        }
    }
}

void TiledMapReader::readObjectLayer(const json& layer, TiledObjectLayer out, const std::string& where) {
    auto objects = layer.find("objects");
    if (objects == layer.end() || !objects->is_array()) {
        fail(where, "an object layer needs an 'objects' list");
        return;
    }
    for (std::size_t i = 0; i < objects->size(); ++i) {
        if (auto o = readObject((*objects)[i], where, i)) {
            o->pixelPosition += out.pixelOffset;
            out.objects.push_back(std::move(*o));
        }
    }
    map_.layers_.push_back(std::move(out));
}

const TiledMapReader::TemplateFile& TiledMapReader::loadTemplate(const std::string& ref, const std::string& where) {
    static const TemplateFile kUnresolved;
    std::string err;
    auto norm = resolve(path_, ref, err);
    if (!norm) return fail(where, "object template '" + ref + "': " + err), kUnresolved;
    auto found = templates_.find(*norm);
    if (found == templates_.end()) {
        found = templates_.emplace(*norm, TemplateFile{}).first;
        readTemplate(found->second, *norm);
    }
    // The template's own problems are listed once under its path; each user says which template it is.
    if (!found->second.ok) fail(where, "uses object template '" + *norm + "', which cannot be read");
    return found->second;
}

void TiledMapReader::readTemplate(TemplateFile& t, const std::string& path) {
    t.path = path;
    std::string err;
    auto text = content_.readText(path, err);
    if (!text) return fail(path, err);
    auto first = text->find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string::npos && (*text)[first] == '<')
        return fail(path,
                    "object templates saved as XML (.tx) are not supported; save it in Tiled's JSON "
                    "template format (.tj)");
    json root;
    try {
        root = json::parse(*text);
    } catch (const json::exception& e) {
        return fail(path, std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("object") || !root["object"].is_object())
        return fail(path, "an object template needs an 'object'");
    std::string fileType = "template";
    if (!readString(root, "type", fileType, path, false)) return;
    if (fileType != "template") return fail(path, "this is a Tiled '" + fileType + "' file, not an object template");
    std::size_t before = errors_.size();
    t.object = root["object"];
    if (t.object.contains("gid") || root.contains("tileset"))
        fail(path, "tile objects are not supported; make the template a rectangle or a point");
    if (t.object.contains("template")) fail(path, "an object template cannot itself use a template");
    // Paths in a template's properties are relative to the template file.
    t.properties = readProperties(t.object, path, path);
    t.object.erase("properties");
    t.ok = errors_.size() == before;
}

std::optional<TiledObject> TiledMapReader::readObject(const json& j, const std::string& layerWhere, std::size_t index) {
    std::string where = layerWhere + ", object #" + std::to_string(index + 1);
    if (!j.is_object()) return fail(where, "must be an object, got " + typeName(j)), std::nullopt;
    TiledObject o;
    std::size_t before = errors_.size();
    if (readInt(j, "id", o.id, where, true)) {
        if (o.id <= 0)
            fail(where, "'id' must be greater than 0");
        else
            where = layerWhere + ", object " + std::to_string(o.id);
    }
    if (auto n = j.find("name"); n != j.end() && n->is_string() && !n->get<std::string>().empty())
        where += " " + inQuotes(n->get<std::string>());

    // A template instance stores only what differs from its template.
    json merged = j;
    TiledProperties inherited;
    if (j.contains("template")) {
        std::string ref;
        if (readString(j, "template", ref, where, true)) {
            const TemplateFile& t = loadTemplate(ref, where);
            if (t.ok) {
                merged = t.object;
                for (auto it = j.begin(); it != j.end(); ++it)
                    if (it.key() != "template" && it.key() != "properties") merged[it.key()] = it.value();
                inherited = t.properties;
                o.tiledTemplate = t.path;
            }
        }
    }
    if (merged.contains("gid"))
        fail(where, "tile objects are not supported; use a rectangle or a point with the template path as class");

    readString(merged, "name", o.name, where, false);
    // Tiled writes "type" (1.10 on, and up to 1.8) or "class" (1.9).
    std::string cls;
    readString(merged, "type", o.type, where, false);
    readString(merged, "class", cls, where, false);
    if (o.type.empty()) o.type = cls;

    double x = 0, y = 0, w = 0, h = 0, rot = 0;
    readNumber(merged, "x", x, where, true);
    readNumber(merged, "y", y, where, true);
    if (readNumber(merged, "width", w, where, false) && w < 0) fail(where, "'width' must not be negative");
    if (readNumber(merged, "height", h, where, false) && h < 0) fail(where, "'height' must not be negative");
    readNumber(merged, "rotation", rot, where, false);
    readBool(merged, "visible", o.visible, where);
    o.pixelPosition = {static_cast<float>(x), static_cast<float>(y)};
    o.pixelSize = {static_cast<float>(w), static_cast<float>(h)};
    o.pixelRotation = static_cast<float>(rot);

    bool point = false, ellipse = false;
    readBool(merged, "point", point, where);
    readBool(merged, "ellipse", ellipse, where);
    const char* pointsKey = merged.contains("polygon") ? "polygon" : merged.contains("polyline") ? "polyline" : nullptr;
    if (point)
        o.shape = TiledShape::Point;
    else if (ellipse)
        o.shape = TiledShape::Ellipse;
    else if (pointsKey)
        o.shape = std::string(pointsKey) == "polygon" ? TiledShape::Polygon : TiledShape::Polyline;
    else if (merged.contains("text"))
        o.shape = TiledShape::Text;
    if (pointsKey) {
        const json& pts = merged[pointsKey];
        if (!pts.is_array()) {
            fail(where, std::string("'") + pointsKey + "' must be a list of points");
        } else {
            for (std::size_t i = 0; i < pts.size(); ++i) {
                std::string pw = where + ", " + pointsKey + " point #" + std::to_string(i + 1);
                double px = 0, py = 0;
                if (!pts[i].is_object()) {
                    fail(pw, "must be an object {\"x\", \"y\"}");
                    continue;
                }
                if (readNumber(pts[i], "x", px, pw, true) && readNumber(pts[i], "y", py, pw, true))
                    o.pixelPoints.push_back({static_cast<float>(px), static_cast<float>(py)});
            }
            std::size_t need = o.shape == TiledShape::Polygon ? 3 : 2;
            if (pts.size() < need)
                fail(where, std::string("a ") + pointsKey + " needs at least " + std::to_string(need) + " points");
        }
    }

    TiledProperties own = readProperties(j, where, path_);
    for (const auto& p : own) inherited.set(p);
    o.properties = std::move(inherited);
    if (errors_.size() != before) return std::nullopt;
    return o;
}

TiledProperties TiledMapReader::readProperties(const json& owner, const std::string& where,
                                               const std::string& fromFile) {
    std::vector<TiledProperty> out;
    auto it = owner.find("properties");
    if (it == owner.end()) return {};
    if (!it->is_array()) return fail(where, "'properties' must be a list, got " + typeName(*it)), TiledProperties{};
    std::set<std::string> names;
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto p = readProperty((*it)[i], where, i, fromFile);
        if (!p) continue;
        if (!names.insert(p->name).second)
            fail(where + ", property " + inQuotes(p->name), "appears twice");
        else
            out.push_back(std::move(*p));
    }
    return TiledProperties(std::move(out));
}

std::optional<TiledProperty> TiledMapReader::readProperty(const json& j, const std::string& owner, std::size_t index,
                                                          const std::string& fromFile) {
    std::string at = owner + ", property #" + std::to_string(index + 1);
    if (!j.is_object()) return fail(at, "must be an object, got " + typeName(j)), std::nullopt;
    TiledProperty p;
    if (!readString(j, "name", p.name, at, true)) return std::nullopt;
    if (p.name.empty()) return fail(at, "has an empty name"), std::nullopt;
    std::string where = owner + ", property " + inQuotes(p.name);
    std::string type = "string";
    if (!readString(j, "type", type, where, false)) return std::nullopt;
    auto v = j.find("value");
    if (v == j.end()) return fail(where, "has no 'value'"), std::nullopt;
    auto wrong = [&](const char* expected) {
        fail(where, "a property of type " + type + " needs " + expected + ", got " + typeName(*v));
        return std::nullopt;
    };
    if (type == "string") {
        if (!v->is_string()) return wrong("a string");
        p.type = TiledPropertyType::String;
        p.text = v->get<std::string>();
    } else if (type == "int") {
        if (!wholeInt(*v, p.integer)) return wrong("a whole number that fits 32 bits");
        p.type = TiledPropertyType::Int;
    } else if (type == "float") {
        if (!v->is_number()) return wrong("a number");
        p.type = TiledPropertyType::Float;
        p.number = v->get<double>();
        // Fields are floats; anything past that range is a typing slip.
        if (!std::isfinite(p.number) || std::fabs(p.number) > std::numeric_limits<float>::max())
            return fail(where, "is out of range for a float"), std::nullopt;
    } else if (type == "bool") {
        if (!v->is_boolean()) return wrong("true or false");
        p.type = TiledPropertyType::Bool;
        p.boolean = v->get<bool>();
    } else if (type == "color") {
        if (!v->is_string()) return wrong("a colour \"#aarrggbb\"");
        p.type = TiledPropertyType::Color;
        p.text = v->get<std::string>();
        if (p.text.empty()) return fail(where, "no colour is set"), std::nullopt;
        if (!parseTiledColor(p.text, p.color))
            return fail(where, "'" + p.text + "' is not a colour \"#aarrggbb\" or \"#rrggbb\""), std::nullopt;
    } else if (type == "file") {
        if (!v->is_string()) return wrong("a file path");
        p.type = TiledPropertyType::File;
        std::string ref = v->get<std::string>();
        if (!ref.empty()) {
            std::string err;
            auto norm = resolve(fromFile, ref, err);
            if (!norm) return fail(where, "file '" + ref + "': " + err), std::nullopt;
            p.text = *norm;
        }
    } else if (type == "object") {
        if (!wholeInt(*v, p.integer) || p.integer < 0) return wrong("an object id");
        p.type = TiledPropertyType::Object;
        // Templates live outside any map: their references cannot be checked here.
        if (fromFile == path_) refs_.push_back({where, p.integer});
    } else if (type == "class") {
        return fail(where,
                    "class properties are not supported; use one property per member, named "
                    "'" +
                        p.name + ".member'"),
               std::nullopt;
    } else {
        return fail(where, "unknown property type '" + type + "'"), std::nullopt;
    }
    return p;
}

}  // namespace engine
