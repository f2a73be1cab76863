/*
 * Turns Tiled's JSON text into a checked TiledMap. TiledMapReader::read checks the file type and
 * map settings, then readLayers walks the layer tree while readObjectLayer and readObject build
 * the objects; readProperties serves the map, layers, objects and templates alike. Problems go
 * into errors_ without ending the walk, and several steps judge success by whether that list grew.
 * Ids and object references wait until the layers are read, and world coordinates come last. read
 * moves the map out, so a reader serves for one read.
 */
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

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

// Leaves out the slash: "maps/a/b.json" gives "maps/a", and a file at the top level gives an empty
// string.
std::string folderOf(const std::string& contentPath) {
    auto slash = contentPath.find_last_of('/');
    return slash == std::string::npos ? std::string() : contentPath.substr(0, slash);
}

// Tiled's colours are "#aarrggbb", or "#rrggbb" when opaque.
bool parseTiledColor(const std::string& s, Color& out) {
    // Checking each character first means strtol below sees nothing but hex digits, so it cannot
    // stop early or accept a sign or a space.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    // Alpha comes first in the text but last in Color: "#80ff0000" is full red with alpha 128/255,
    // about 0.5.
    if (s.size() == 9)
        out = {channel(3), channel(5), channel(7), channel(1)};
    else
        out = {channel(1), channel(3), channel(5), 1.0f};
    return true;
}

// Accepts 12 and 12.0 but not 12.5, and leaves out alone on failure. Unsigned values must be
// tested first: the JSON library counts them as integers too, and a huge one would wrap when read
// as a signed 64-bit number.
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
        // The range is checked before the cast because converting a double that does not fit into
        // an int is undefined.
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            return false;
        return out = static_cast<int>(d), true;
    }
    return false;
}

// A Tiled id or int: a whole number that fits 32 bits (written with or without ".0").
bool readWhole(const JsonValue& v, int& out, bool required) {
    // An absent optional value counts as success and leaves the caller's default in place, so true
    // does not mean that something was read.
    if (!v.exists() && !required) return true;
    if (!v.exists()) return v.fail("missing"), false;
    if (wholeInt(v.json(), out)) return true;
    v.fail(v.isNumber() ? "expected a whole number that fits 32 bits, got " + jsonText(v.json())
                        : "expected a whole number, got " + jsonTypeName(v.json()));
    return false;
}

// A position, size or rotation in map pixels.
bool readCoordinate(const JsonValue& v, double& out, bool required) {
    // As in readWhole, an absent optional value succeeds and keeps the caller's default.
    if (!v.exists() && !required) return true;
    auto d = v.get<double>();
    if (!d) return false;
    if (std::fabs(*d) > kMaxCoordinate) return v.fail("out of range (" + jsonText(v.json()) + ")"), false;
    out = *d;
    return true;
}

// The place of something inside `owner`: "layer 'Coins', property 'n'", or
// just "property 'n'" for the map or template file itself.
std::string inside(const JsonValue& owner, const std::string& part) {
    return owner.path().empty() ? part : owner.path() + ", " + part;
}

}  // namespace

// reader_ is built from the member path_, because the parameter has been moved from by then.
// Members are set up in the order they are declared, so path_ has to be declared before reader_.
TiledMapReader::TiledMapReader(const ContentFolder& content, std::string path)
    : content_(content), path_(std::move(path)), reader_(path_, &errors_) {
    map_.path_ = path_;
}

std::optional<std::string> TiledMapReader::resolve(const std::string& fromFile, const std::string& ref,
                                                   std::string& error) const {
    namespace fs = std::filesystem;
    // From "maps/a.json", "../t/coin.tj" becomes "maps/../t/coin.tj", and normalise deals with the
    // dots. The root name test catches Windows paths such as "C:x", which have a drive but do not
    // count as absolute.
    fs::path p{ref};
    // Tiled writes paths relative to the file holding them; an absolute one
    // is passed on as is so that the content folder refuses it.
    if (!p.is_absolute() && !p.has_root_name()) p = fs::path(folderOf(fromFile)) / p;
    return content_.normalise(p.generic_string(), error);
}

std::optional<TiledMap> TiledMapReader::read(std::string_view text, std::string& error) {
    auto json = reader_.parse(text);
    // Starts as "map" so that a file without a type is taken for one.
    std::string fileType = "map";
    if (json && !json->is_object())
        reader_.fail("", "a Tiled map must be a JSON object, got " + jsonTypeName(*json));
    else if (json && reader_.root(*json)["type"].read(fileType) && fileType != "map")
        reader_.fail("", "this is a Tiled '" + fileType + "' file, not a map");
    // A file of the wrong kind stops here, since walking it would only bury the real problem under
    // others.
    if (!json || !json->is_object() || fileType != "map") {
        error = reader_.text();
        return std::nullopt;
    }
    JsonValue root = reader_.root(*json);
    root["tiledversion"].read(map_.tiledVersion_);

    if (auto orientation = root["orientation"].get<std::string>(); orientation && *orientation != "orthogonal")
        root.fail("orientation '" + *orientation + "' is not supported; levels must be orthogonal maps");
    bool infinite = false;
    root["infinite"].read(infinite);
    if (infinite) root.fail("infinite maps are not supported; turn off 'Infinite' in the map's properties");
    // Each pair ties a key to the field it fills. A value that cannot be read leaves its field at
    // 0, so the code below has to cope with that.
    for (auto [key, out] : {std::pair{"width", &map_.width_}, std::pair{"height", &map_.height_},
                            std::pair{"tilewidth", &map_.tileWidth_}, std::pair{"tileheight", &map_.tileHeight_}}) {
        if (readWhole(root[key], *out, true) && *out <= 0)
            root[key].fail("must be greater than 0, got " + std::to_string(*out));
    }

    map_.properties_ = readProperties(root, path_);
    // A tile height that is not positive has already been reported; 1 merely keeps the scale
    // usable until the errors are returned at the end.
    float ppu = static_cast<float>(map_.tileHeight_ > 0 ? map_.tileHeight_ : 1);
    if (const auto* p = map_.properties_.find(TiledMap::kPixelsPerUnitProperty)) {
        auto v = map_.properties_.getFloat(p->name);
        std::string at = "property " + inQuotes(p->name);
        if (!v)
            reader_.fail(at,
                         std::string("must be a float or int, got a ") + tiledPropertyTypeName(p->type) + " property");
        else if (!(*v > 0.0) || *v > kMaxCoordinate)
            reader_.fail(at, "must be greater than 0 and at most " + std::to_string(static_cast<long>(kMaxCoordinate)));
        else
            ppu = static_cast<float>(*v);
    }
    // The first argument is the map's height in pixels: 20 rows of 32 give 640. Multiplying as
    // floats keeps large values from overflowing an int. The space must be set before the objects
    // are placed below.
    map_.space_ = TiledSpace(static_cast<float>(map_.height_) * static_cast<float>(map_.tileHeight_), ppu);

    if (JsonValue layers = root["layers"]; layers.expectList()) readLayers(layers, "", {}, true, 0);

    // Ids and references are checked once the whole map is known.
    std::set<int> ids;
    for (const auto& layer : map_.layers_)
        for (const auto& o : layer.objects)
            if (!ids.insert(o.id).second)
                reader_.fail("layer " + inQuotes(layer.name) + ", object " + std::to_string(o.id),
                             "another object has the same id");
    // Id 0 means that no object is set. An object that was refused is absent from layers_, so
    // references to it are listed here as well, next to its own error.
    for (const auto& ref : refs_)
        if (ref.id != 0 && !ids.count(ref.id))
            reader_.fail(ref.where, "refers to object " + std::to_string(ref.id) + ", which is not in the map");

    if (!errors_.empty()) {
        error.clear();
        for (const auto& e : errors_) error += (error.empty() ? "" : "\n") + e;
        return std::nullopt;
    }
    // Until now the objects hold only pixel values, with layer offsets added. place gives them
    // their world values, which LevelLayout reads.
    for (auto& layer : map_.layers_)
        for (auto& o : layer.objects) map_.space_.place(o);
    // map_ is a member, so without the explicit move it would be copied. Afterwards the reader no
    // longer holds the map.
    return std::move(map_);
}

// Flattens the layer tree. Name prefix, offset and visibility build up on the way down: layer
// "Coins" in group "Bonus" becomes "Bonus/Coins", is shifted by both offsets and shows only if
// both are visible. prefix is either empty or ends in a slash.
void TiledMapReader::readLayers(const JsonValue& list, const std::string& prefix, Vec2 offset, bool visible,
                                int depth) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Until its name is read, a layer is known by its place in the list. The substr drops the
        // closing slash of the prefix for the message.
        JsonValue l = list[i].named("layer #" + std::to_string(i + 1) +
                                    (prefix.empty() ? "" : " of " + inQuotes(prefix.substr(0, prefix.size() - 1))));
        if (!l.expectObject()) continue;
        std::string name;
        // Replacing l makes the later messages name the layer instead of counting it.
        if (l["name"].read(name) && !name.empty()) l = l.named("layer " + inQuotes(prefix + name));
        std::string full = prefix + name;
        auto type = l["type"].get<std::string>();
        if (!type) continue;
        double ox = 0, oy = 0;
        readCoordinate(l["offsetx"], ox, false);
        readCoordinate(l["offsety"], oy, false);
        bool shown = true;
        l["visible"].read(shown);
        Vec2 total = offset + Vec2{static_cast<float>(ox), static_cast<float>(oy)};

        if (*type == "objectgroup") {
            TiledObjectLayer out;
            readWhole(l["id"], out.id, false);
            out.name = full;
            out.visible = visible && shown;
            out.pixelOffset = total;
            out.properties = readProperties(l, path_);
            readObjectLayer(l, std::move(out));
        } else if (*type == "group") {
            readProperties(l, path_);  // checked, though nothing reads them
            JsonValue inner = l["layers"];
            if (!inner.isList())
                l.fail("a group layer needs a 'layers' list");
            else if (depth + 1 >= kMaxGroupDepth)
                l.fail("groups are nested more than " + std::to_string(kMaxGroupDepth) + " deep");
            else
                readLayers(inner, full + "/", total, visible && shown, depth + 1);
        } else if (*type == "tilelayer" || *type == "imagelayer") {
            map_.warnings_.push_back(l.where() + ": " + (*type == "tilelayer" ? "tile" : "image") +
                                     " layers are not part of a level; this one is ignored");
        } else {
            l.fail("unknown layer type '" + *type + "'");
        }
    }
}

// Takes the half-filled layer by value and stores it once its objects are read. A refused object
// is left out while its neighbours are still read, so one pass finds the problems of the whole
// layer.
void TiledMapReader::readObjectLayer(const JsonValue& layer, TiledObjectLayer out) {
    JsonValue objects = layer["objects"];
    if (!objects.isList()) {
        layer.fail("an object layer needs an 'objects' list");
        return;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (auto o = readObject(objects[i], layer.path(), i)) {
            // The offset goes into the position alone. Tiled stores polygon points relative to
            // their object, so they move along with it.
            o->pixelPosition += out.pixelOffset;
            out.objects.push_back(std::move(*o));
        }
    }
    map_.layers_.push_back(std::move(out));
}

// Reads each template file once and hands the same entry to later users. kUnresolved gives the
// function something to refer to when the path itself is bad.
const TiledMapReader::TemplateFile& TiledMapReader::loadTemplate(const std::string& ref, const JsonValue& user) {
    static const TemplateFile kUnresolved;
    std::string err;
    auto norm = resolve(path_, ref, err);
    if (!norm) return user.fail("object template '" + ref + "': " + err), kUnresolved;
    auto found = templates_.find(*norm);
    // The entry goes in before the file is read and stays there if reading fails, so a broken
    // template does not repeat its own errors for each user.
    if (found == templates_.end()) {
        found = templates_.emplace(*norm, TemplateFile{}).first;
        readTemplate(found->second, *norm);
    }
    // The template's own problems are listed once under its path; each user says which template it is.
    if (!found->second.ok) user.fail("uses object template '" + *norm + "', which cannot be read");
    return found->second;
}

// Uses a reader of its own, so messages carry the template's path, but adds to the same errors_.
// ok is set only on the last line; each early return leaves the entry unusable.
void TiledMapReader::readTemplate(TemplateFile& t, const std::string& path) {
    t.path = path;
    JsonReader reader(path, &errors_);
    std::string err;
    auto text = content_.readText(path, err);
    if (!text) return reader.fail("", err);
    // Skips white space and the bytes of a UTF-8 byte order mark, so that XML is recognised and
    // named as such before the JSON parser sees it.
    auto first = text->find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string::npos && (*text)[first] == '<')
        return reader.fail("",
                           "object templates saved as XML (.tx) are not supported; save it in Tiled's JSON "
                           "template format (.tj)");
    auto json = reader.parse(*text);
    if (!json) return;
    JsonValue root = reader.root(*json);
    if (!root["object"].isObject()) return reader.fail("", "an object template needs an 'object'");
    std::string fileType = "template";
    if (!root["type"].read(fileType)) return;
    if (fileType != "template")
        return reader.fail("", "this is a Tiled '" + fileType + "' file, not an object template");
    // The checks from here on do not return early; comparing the count at the end shows whether
    // one of them failed.
    std::size_t before = errors_.size();
    // A copy, because the parsed document ends with this function while the template is kept for
    // later objects.
    t.object = root["object"].json();
    if (t.object.contains("gid") || root.has("tileset"))
        reader.fail("", "tile objects are not supported; make the template a rectangle or a point");
    if (t.object.contains("template")) reader.fail("", "an object template cannot itself use a template");
    // Paths in a template's properties are relative to the template file.
    t.properties = readProperties(reader.root(t.object), path);
    // The properties live on only in parsed form, with file paths already resolved from the
    // template's folder.
    t.object.erase("properties");
    t.ok = errors_.size() == before;
}

// Builds one object in map pixels, or returns nullopt after reporting what is wrong. Messages say
// "object #3" by position until an id is known, then "object 17" with the name.
std::optional<TiledObject> TiledMapReader::readObject(const JsonValue& raw, const std::string& layerWhere,
                                                      std::size_t index) {
    JsonValue j = raw.named(layerWhere + ", object #" + std::to_string(index + 1));
    if (!j.expectObject()) return std::nullopt;
    TiledObject o;
    std::size_t before = errors_.size();
    std::string where = j.path();
    if (readWhole(j["id"], o.id, true)) {
        if (o.id <= 0)
            j["id"].fail("must be greater than 0");
        else
            where = layerWhere + ", object " + std::to_string(o.id);
    }
    // This is the instance's own name; one that comes from a template is not known yet and is left
    // out of messages.
    if (j["name"].isString() && !j["name"].json().get_ref<const std::string&>().empty())
        where += " " + inQuotes(j["name"].json().get<std::string>());
    j = j.named(where);

    // A template instance stores only what differs from its template.
    nlohmann::json merged = j.json();
    TiledProperties inherited;
    if (j.has("template")) {
        if (auto ref = j["template"].get<std::string>()) {
            const TemplateFile& t = loadTemplate(*ref, j);
            if (t.ok) {
                merged = t.object;
                for (auto it = j.json().begin(); it != j.json().end(); ++it)
                    if (it.key() != "template" && it.key() != "properties") merged[it.key()] = it.value();
                inherited = t.properties;
                o.tiledTemplate = t.path;
            }
        }
    }
    JsonValue m = reader_.root(merged).named(where);
    if (m.has("gid"))
        m.fail("tile objects are not supported; use a rectangle or a point with the template path as class");

    m["name"].read(o.name);
    // Tiled writes "type" (1.10 on, and up to 1.8) or "class" (1.9).
    std::string cls;
    m["type"].read(o.type);
    m["class"].read(cls);
    // "type" wins when both are filled in; an empty one falls back to "class".
    if (o.type.empty()) o.type = cls;

    double x = 0, y = 0, w = 0, h = 0, rot = 0;
    readCoordinate(m["x"], x, true);
    readCoordinate(m["y"], y, true);
    if (readCoordinate(m["width"], w, false) && w < 0) m["width"].fail("must not be negative");
    if (readCoordinate(m["height"], h, false) && h < 0) m["height"].fail("must not be negative");
    readCoordinate(m["rotation"], rot, false);
    m["visible"].read(o.visible);
    o.pixelPosition = {static_cast<float>(x), static_cast<float>(y)};
    o.pixelSize = {static_cast<float>(w), static_cast<float>(h)};
    o.pixelRotation = static_cast<float>(rot);

    bool point = false, ellipse = false;
    m["point"].read(point);
    m["ellipse"].read(ellipse);
    // With several shape keys the order is point, ellipse, polygon, polyline, text. With none of
    // them the shape stays at TiledObject's default.
    const char* pointsKey = m.has("polygon") ? "polygon" : m.has("polyline") ? "polyline" : nullptr;
    if (point)
        o.shape = TiledShape::Point;
    else if (ellipse)
        o.shape = TiledShape::Ellipse;
    else if (pointsKey)
        o.shape = std::string(pointsKey) == "polygon" ? TiledShape::Polygon : TiledShape::Polyline;
    else if (m.has("text"))
        o.shape = TiledShape::Text;
    if (pointsKey) {
        JsonValue pts = m[pointsKey];
        if (!pts.isList()) {
            pts.fail("must be a list of points");
        } else {
            for (std::size_t i = 0; i < pts.size(); ++i) {
                JsonValue pt = pts[i].named(where + ", " + pointsKey + " point #" + std::to_string(i + 1));
                double px = 0, py = 0;
                if (!pt.isObject()) {
                    pt.fail("must be an object {\"x\", \"y\"}");
                    continue;
                }
                if (readCoordinate(pt["x"], px, true) && readCoordinate(pt["y"], py, true))
                    o.pixelPoints.push_back({static_cast<float>(px), static_cast<float>(py)});
            }
            std::size_t need = o.shape == TiledShape::Polygon ? 3 : 2;
            // Counts the listed points, not the ones read, so a triangle with one bad point gets
            // that point's message and not a second one about too few points.
            if (pts.size() < need)
                m.fail(std::string("a ") + pointsKey + " needs at least " + std::to_string(need) + " points");
        }
    }

    // Read from the instance, not from the merged JSON, because its file paths start from the
    // map's folder while the template's start from the template's. The instance's values are then
    // set over the inherited ones.
    TiledProperties own = readProperties(j, path_);
    for (const auto& p : own) inherited.set(p);
    o.properties = std::move(inherited);
    // Errors from any step above count, including those of a template that was loaded for this
    // object.
    if (errors_.size() != before) return std::nullopt;
    return o;
}

// A missing list is fine and gives no properties. Bad entries are reported and skipped, and of two
// with the same name the first is kept. fromFile is the file that holds the list, from which its
// file paths are resolved.
TiledProperties TiledMapReader::readProperties(const JsonValue& owner, const std::string& fromFile) {
    std::vector<TiledProperty> out;
    JsonValue list = owner["properties"];
    if (!list.exists() || !list.expectList()) return {};
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto p = readProperty(list[i], owner, i, fromFile);
        if (!p) continue;
        if (!names.insert(p->name).second)
            owner.named(inside(owner, "property " + inQuotes(p->name))).fail("appears twice");
        else
            out.push_back(std::move(*p));
    }
    return TiledProperties(std::move(out));
}

std::optional<TiledProperty> TiledMapReader::readProperty(const JsonValue& raw, const JsonValue& owner,
                                                          std::size_t index, const std::string& fromFile) {
    // As with layers and objects, the position stands in for the name until the name has been
    // read.
    JsonValue j = raw.named(inside(owner, "property #" + std::to_string(index + 1)));
    if (!j.expectObject()) return std::nullopt;
    TiledProperty p;
    auto name = j["name"].get<std::string>();
    if (!name) return std::nullopt;
    if (name->empty()) return j.fail("has an empty name"), std::nullopt;
    p.name = *name;
    j = j.named(inside(owner, "property " + inQuotes(p.name)));
    // Tiled treats a property without a type as a string.
    std::string type = "string";
    if (!j["type"].read(type)) return std::nullopt;
    JsonValue v = j["value"];
    if (!v.exists()) return j.fail("has no 'value'"), std::nullopt;
    // Reports the mismatch and returns nullopt, so that each branch below can refuse a value in a
    // single return.
    auto wrong = [&](const char* expected) {
        j.fail("a property of type " + type + " needs " + expected + ", got " + jsonTypeName(v.json()));
        return std::nullopt;
    };
    const nlohmann::json& value = v.json();
    if (type == "string") {
        if (!value.is_string()) return wrong("a string");
        p.type = TiledPropertyType::String;
        p.text = value.get<std::string>();
    } else if (type == "int") {
        if (!wholeInt(value, p.integer)) return wrong("a whole number that fits 32 bits");
        p.type = TiledPropertyType::Int;
    } else if (type == "float") {
        if (!value.is_number()) return wrong("a number");
        p.type = TiledPropertyType::Float;
        p.number = value.get<double>();
        // Fields are floats; anything past that range is a typing slip.
        if (!std::isfinite(p.number) || std::fabs(p.number) > std::numeric_limits<float>::max())
            return j.fail("is out of range for a float"), std::nullopt;
    } else if (type == "bool") {
        if (!value.is_boolean()) return wrong("true or false");
        p.type = TiledPropertyType::Bool;
        p.boolean = value.get<bool>();
    } else if (type == "color") {
        if (!value.is_string()) return wrong("a colour \"#aarrggbb\"");
        p.type = TiledPropertyType::Color;
        p.text = value.get<std::string>();
        // An empty value means that no colour was picked in Tiled, which gets a clearer message
        // than a badly written one.
        if (p.text.empty()) return j.fail("no colour is set"), std::nullopt;
        if (!parseTiledColor(p.text, p.color))
            return j.fail("'" + p.text + "' is not a colour \"#aarrggbb\" or \"#rrggbb\""), std::nullopt;
    } else if (type == "file") {
        if (!value.is_string()) return wrong("a file path");
        p.type = TiledPropertyType::File;
        std::string ref = value.get<std::string>();
        // An empty path is allowed and leaves the text empty. Otherwise the normalised content
        // path is stored instead of the reference as written.
        if (!ref.empty()) {
            std::string err;
            auto norm = resolve(fromFile, ref, err);
            if (!norm) return j.fail("file '" + ref + "': " + err), std::nullopt;
            p.text = *norm;
        }
    } else if (type == "object") {
        // 0 is accepted as no object, which is why read passes over it when it checks the
        // references. The path stored with each reference lets that later check say where it came
        // from.
        if (!wholeInt(value, p.integer) || p.integer < 0) return wrong("an object id");
        p.type = TiledPropertyType::Object;
        // Templates live outside any map: their references cannot be checked here.
        if (fromFile == path_) refs_.push_back({j.path(), p.integer});
    } else if (type == "class") {
        return j.fail(
                   "class properties are not supported; use one property per member, named "
                   "'" +
                   p.name + ".member'"),
               std::nullopt;
    } else {
        return j.fail("unknown property type '" + type + "'"), std::nullopt;
    }
    return p;
}

}  // namespace engine
