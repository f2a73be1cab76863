/*
 * Checks how TiledMap reads a map: what it refuses and with which message, and what it keeps of
 * properties, objects, layers and object templates. Most tests take a valid map as JSON, change
 * one part, dump it to text and parse that, then look either at the error or at the resulting map.
 * Expected messages name the file, layer, object and property, since that is what leads a level
 * author to the mistake. Tests that need files of their own, such as links or object templates,
 * use a second fixture with a temporary content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/assets/tiled/TiledMap.h"
#include "platform/assets/tiled/TiledTestMaps.h"
#include "platform/core/Log.h"
#include "support/TestFolder.h"

using namespace engine;
using namespace tiledtest;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Only a name for the text passed to the parser. Its folder matters, though: relative files and
// object templates are resolved from levels/, so "none.tj" is looked for as "levels/none.tj".
constexpr const char* kMapPath = "levels/t.json";

// Goes through text so that the JSON reader is tested as well. That limits it to what
// nlohmann::json can hold and dump; broken text, huge numbers or invalid UTF-8 have to be passed
// to TiledMap::parse directly.
std::optional<TiledMap> parseMap(const json& m, std::string& error) {
    return TiledMap::parse(fixtureContent(), kMapPath, m.dump(), error);
}

class TiledMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests search the log, so messages of earlier tests must be gone before this one
        // starts.
        Log::clear();
        Log::setPrinting(false);
    }
    void TearDown() override { Log::setPrinting(true); }
};

// A content folder of its own, for files the fixture folder must not hold.
class TiledMapFilesTest : public TiledMapTest {
protected:
    // Must stay declared before root: members are initialised in the order of their declaration,
    // and root takes its path from this folder.
    testsupport::TestFolder folder;
    fs::path root = folder.path();
    void write(const std::string& path, const std::string& text) {
        // An ofstream does not create missing folders; without this, writing
        // "tiled/deep/spring.tj" would silently produce no file.
        fs::create_directories((root / path).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the next line of a test reads it.
        std::ofstream(root / path) << text;
    }
    ContentFolder content() const { return ContentFolder(root); }
};

// One row of the table of bad maps. name only labels a failure, change edits a fresh valid map in
// place, and message is a part of the error that must come out.
struct BadMap {
    const char* name;
    std::function<void(json&)> change;
    const char* message;
};

// Returns a reference into m, so assigning to the result changes the map. The layer needs an
// object before this is called: on an empty list, operator[] would add a null entry instead of
// failing.
json& firstObject(json& m) { return m["layers"][0]["objects"][0]; }

}  // namespace

TEST_F(TiledMapTest, BadMapsAreRefusedWithTheFileAndThePlace) {
    // The inner lambda holds its own copy of the object, because it runs much later, in the loop
    // below, when the argument no longer exists.
    auto withObject = [](json o) { return [o](json& m) { m["layers"][0]["objects"] = json::array({o}); }; };
    auto withProperty = [](json p) { return [p](json& m) { m["properties"] = json::array({p}); }; };
    // Puts the property on object 3 'coin' instead of on the map, so the expected messages can
    // include the object's id and name as well as the property.
    auto withObjectProperty = [](json p) {
        return [p](json& m) {
            auto o = point(3, "templates/coin.json", 1, 1);
            o["name"] = "coin";
            o["properties"] = json::array({p});
            m["layers"][0]["objects"] = json::array({o});
        };
    };
    // The rows go from the map's header over layers and objects to properties, files and object
    // templates. Some sit just beyond a limit of the type: 3000000000 is above 2147483647, the
    // largest 32-bit int, and 1e300 is above the largest float, about 3.4e38. Others test that a
    // JSON number is not taken for true or false, and text not for a number.
    const BadMap cases[] = {
        {"tileset", [](json& m) { m["type"] = "tileset"; }, "levels/t.json: this is a Tiled 'tileset' file, not a map"},
        {"isometric", [](json& m) { m["orientation"] = "isometric"; },
         "levels/t.json: orientation 'isometric' is not supported; levels must be orthogonal maps"},
        {"no orientation", [](json& m) { m.erase("orientation"); }, "levels/t.json: orientation: missing"},
        {"infinite", [](json& m) { m["infinite"] = true; }, "levels/t.json: infinite maps are not supported"},
        {"infinite not bool", [](json& m) { m["infinite"] = 1; },
         "levels/t.json: infinite: expected true or false, got a whole number"},
        {"no width", [](json& m) { m.erase("width"); }, "levels/t.json: width: missing"},
        {"zero tile height", [](json& m) { m["tileheight"] = 0; },
         "levels/t.json: tileheight: must be greater than 0, got 0"},
        {"width as text", [](json& m) { m["width"] = "10"; },
         "levels/t.json: width: expected a whole number, got a string"},
        {"no layers", [](json& m) { m.erase("layers"); }, "levels/t.json: layers: missing"},
        {"layers not a list", [](json& m) { m["layers"] = 3; },
         "levels/t.json: layers: expected a list, got a whole number"},
        {"layer not an object", [](json& m) { m["layers"] = json::array({5}); },
         "levels/t.json: layer #1: expected an object, got a whole number"},
        {"unknown layer type", [](json& m) { m["layers"][0]["type"] = "weird"; },
         "levels/t.json: layer 'Objects': unknown layer type 'weird'"},
        {"layer without type", [](json& m) { m["layers"][0].erase("type"); },
         "levels/t.json: layer 'Objects': type: missing"},
        {"object layer without objects", [](json& m) { m["layers"][0].erase("objects"); },
         "layer 'Objects': an object layer needs an 'objects' list"},
        {"group without layers",
         [](json& m) {
             // Replaces the whole layer list, so the group with no "layers" of its own is all
             // there is to complain about.
             m["layers"] = json::array({{{"type", "group"}, {"name", "G"}}});
         },
         "layer 'G': a group layer needs a 'layers' list"},
        {"layer offset as text", [](json& m) { m["layers"][0]["offsetx"] = "3"; },
         "layer 'Objects': offsetx: expected a number, got a string"},
        {"object without id",
         [](json& m) {
             // Without an id the message can only give the place in the list, counted from 1:
             // "object #1", where other rows expect "object 3".
             m["layers"][0]["objects"] = json::array({{{"x", 1}, {"y", 1}}});
         },
         "layer 'Objects', object #1: id: missing"},
        {"object id zero", withObject(point(0, "templates/coin.json", 1, 1)), "object #1: id: must be greater than 0"},
        {"object x as text",
         [](json& m) {
             auto o = point(3, "templates/coin.json", 1, 1);
             o["x"] = "1";
             // Gives the object a name, which the message then shows after the id: object 3
             // 'coin'.
             o["name"] = "coin";
             m["layers"][0]["objects"] = json::array({o});
         },
         "layer 'Objects', object 3 'coin': x: expected a number, got a string"},
        {"object without y",
         [](json& m) {
             m["layers"][0]["objects"] = json::array({point(3, "templates/coin.json", 1, 1)});
             // The object has to be in the list first; firstObject then takes the key out of that
             // stored copy.
             firstObject(m).erase("y");
         },
         "layer 'Objects', object 3: y: missing"},
        {"negative width", withObject(rect(4, "Ground", 0, 0, -5, 5)), "object 4: width: must not be negative"},
        {"far away", withObject(rect(4, "Ground", 1e30, 0, 5, 5)), "object 4: x: out of range (1e+30)"},
        {"huge unit", withProperty(property("pixelsPerUnit", "float", 2e7)),
         "property 'pixelsPerUnit': must be greater than 0 and at most 10000000"},
        {"layer in a group not an object",
         [](json& m) {
             // Inside a group the position is counted within the group and the message says which
             // one: "layer #1 of 'G'".
             m["layers"] = json::array({{{"type", "group"}, {"name", "G"}, {"layers", json::array({1})}}});
         },
         "levels/t.json: layer #1 of 'G': expected an object, got a whole number"},
        {"name not text",
         [](json& m) {
             m["layers"][0]["objects"] = json::array({point(3, "a", 1, 1)});
             firstObject(m)["name"] = 5;
         },
         "object 3: name: expected a string, got a whole number"},
        {"visible not bool",
         [](json& m) {
             m["layers"][0]["objects"] = json::array({point(3, "a", 1, 1)});
             firstObject(m)["visible"] = "yes";
         },
         "object 3: visible: expected true or false, got a string"},
        {"duplicate ids",
         [](json& m) {
             // Class and position differ, the id alone makes them clash. Object properties refer
             // to objects by id, so a repeated one would be ambiguous.
             m["layers"][0]["objects"] = json::array({point(3, "a", 1, 1), point(3, "b", 2, 2)});
         },
         "layer 'Objects', object 3: another object has the same id"},
        {"two point polygon",
         [](json& m) {
             auto o = point(5, "Ground", 0, 0);
             // The point key has to go, or the object would claim two shapes at once.
             o.erase("point");
             o["polygon"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 1}, {"y", 0}}});
             m["layers"][0]["objects"] = json::array({o});
         },
         "object 5: a polygon needs at least 3 points"},
        {"polygon point without y",
         [](json& m) {
             auto o = point(5, "Ground", 0, 0);
             o.erase("point");
             // Only the middle point lacks its y, which shows that points are counted from 1 in
             // messages: "polygon point #2".
             o["polygon"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 1}}, {{"x", 1}, {"y", 1}}});
             m["layers"][0]["objects"] = json::array({o});
         },
         "object 5, polygon point #2: y: missing"},
        {"tile object",
         [](json& m) {
             m["layers"][0]["objects"] = json::array({rect(6, "templates/coin.json", 0, 32, 32, 32)});
             // A gid is what makes an object a tile object in Tiled; the rest of this one is an
             // ordinary rectangle with a class.
             firstObject(m)["gid"] = 1;
         },
         "object 6: tile objects are not supported"},
        {"int as text", withObjectProperty(property("Coin.value", "int", "5")),
         "layer 'Objects', object 3 'coin', property 'Coin.value': a property of type int needs a whole number"},
        {"int too big", withObjectProperty(property("Coin.value", "int", 3000000000LL)), "that fits 32 bits"},
        {"int with a fraction", withObjectProperty(property("Coin.value", "int", 2.5)),
         "property 'Coin.value': a property of type int needs a whole number"},
        {"float as text", withObjectProperty(property("Coin.speed", "float", "fast")),
         "property 'Coin.speed': a property of type float needs a number, got a string"},
        {"float too big", withObjectProperty(property("Coin.speed", "float", 1e300)),
         "property 'Coin.speed': is out of range for a float"},
        {"bool as number", withObjectProperty(property("Coin.spin", "bool", 1)),
         "property 'Coin.spin': a property of type bool needs true or false"},
        {"bad colour", withObjectProperty(property("S.tint", "color", "#12345")),
         "property 'S.tint': '#12345' is not a colour"},
        {"unset colour", withObjectProperty(property("S.tint", "color", "")), "property 'S.tint': no colour is set"},
        {"unknown property type", withObjectProperty(property("S.list", "list", json::array())),
         "property 'S.list': unknown property type 'list'"},
        {"class property", withObjectProperty(property("limitStar1", "class", json::object({{"minStar", 1}}))),
         "property 'limitStar1': class properties are not supported; use one property per member, named "
         "'limitStar1.member'"},
        {"property without name", withProperty({{"type", "int"}, {"value", 1}}),
         "levels/t.json: property #1: name: missing"},
        {"property without value", withProperty({{"name", "a"}, {"type", "int"}}),
         "levels/t.json: property 'a': has no 'value'"},
        {"properties not a list", [](json& m) { m["properties"] = json::object(); },
         "levels/t.json: properties: expected a list, got an object"},
        {"duplicate property",
         [](json& m) {
             // The values differ on purpose: neither the first nor the last one wins, the map is
             // refused.
             m["properties"] = json::array({property("a", "int", 1), property("a", "int", 2)});
         },
         "levels/t.json: property 'a': appears twice"},
        {"dangling object reference", withObjectProperty(property("target", "object", 99)),
         "object 3 'coin', property 'target': refers to object 99, which is not in the map"},
        {"negative object reference", withObjectProperty(property("target", "object", -1)),
         "property 'target': a property of type object needs an object id"},
        {"file outside the content folder", withObjectProperty(property("S.icon", "file", "../../../secret.txt")),
         "property 'S.icon': file '../../../secret.txt': content path 'levels/../../../secret.txt' leaves the "
         "content folder"},
        {"absolute file", withObjectProperty(property("S.icon", "file", "/etc/passwd")),
         "property 'S.icon': file '/etc/passwd': content path '/etc/passwd' must be relative to the content folder"},
        {"missing file", withObjectProperty(property("S.icon", "file", "../sprites/none.svg")),
         "property 'S.icon': file '../sprites/none.svg': content file 'sprites/none.svg' does not exist"},
        {"unit as text", withProperty(property("pixelsPerUnit", "string", "32")),
         "levels/t.json: property 'pixelsPerUnit': must be a float or int, got a string property"},
        {"zero unit", withProperty(property("pixelsPerUnit", "float", 0)),
         "property 'pixelsPerUnit': must be greater than 0"},
        {"missing object template",
         [](json& m) {
             m["layers"][0]["objects"] = json::array({{{"id", 2}, {"template", "none.tj"}, {"x", 0}, {"y", 0}}});
         },
         "layer 'Objects', object 2: object template 'none.tj': content file 'levels/none.tj' does not exist"},
        {"groups too deep",
         [](json& m) {
             // A copy, because the loop wraps it again and again before the map's own list is
             // replaced.
             json inner = m["layers"][0];
             // Forty groups around the layer, well past the limit of 32. Each pass builds the new
             // group from the current inner before assigning it.
             for (int i = 0; i < 40; ++i) inner = {{"type", "group"}, {"name", "g"}, {"layers", json::array({inner})}};
             m["layers"] = json::array({inner});
         },
         "groups are nested more than 32 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an unchanged map, so one row's damage cannot show up in the next.
        json m = baseMap();
        c.change(m);
        std::string error;
        auto map = parseMap(m, error);
        EXPECT_FALSE(map);
        // Looks for a part of the error and not for the whole, as a row may lead to more than one
        // problem and prints the full text when it fails.
        EXPECT_NE(error.find(c.message), std::string::npos) << "error was:\n" << error;
    }
}

TEST_F(TiledMapTest, TextThatIsNoMapIsRefused) {
    // A map whose first object's x is `raw`, written as is into the text.
    auto withX = [](const std::string& raw) {
        json m = mapWith(json::array({point(3, "a", 1, 1)}));
        // A placeholder that is swapped for raw text after the dump. A json value could not carry
        // 1e400 itself: it does not fit a double, and infinity is dumped as null.
        firstObject(m)["x"] = "@";
        std::string text = m.dump();
        // Replaces three characters, the quotes included, so raw lands in the text as a bare
        // token: 1e400 becomes a number, and a string has to bring its own quotes.
        return text.replace(text.find("\"@\""), 3, raw);
    };
    // The first text is 11 characters long, so the reader runs out of input at column 12. In the
    // row with \xff the byte is not valid UTF-8, and the last row cuts a good map after 80
    // characters, which falls inside the first layer.
    const std::pair<std::string, const char*> cases[] = {
        {"{ \"width\": ", "levels/t.json: width: not valid JSON: line 1, column 12: "},
        {"", "levels/t.json: not valid JSON: "},
        {"[1, 2]", "levels/t.json: a Tiled map must be a JSON object, got a list"},
        {"\"map\"", "a Tiled map must be a JSON object, got a string"},
        {withX("1e400"), "levels/t.json: layers[0].objects[0].x: number out of range: 1e400"},
        {withX("-1e999"), "levels/t.json: layers[0].objects[0].x: number out of range: -1e999"},
        {withX("\"1\""), "levels/t.json: layer 'Objects', object 3: x: expected a number, got a string"},
        {withX("\"\xff\""), "levels/t.json: layers[0].objects[0].x: not valid JSON: "},
        {withX("1").substr(0, 80), "levels/t.json: layers[0]"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(TiledMap::parse(fixtureContent(), kMapPath, text, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
        // dump() throws on bytes that are not UTF-8, so a message that repeated the \xff from the
        // input unchanged would be caught here.
        EXPECT_NO_THROW((void)json(error).dump()) << "the message is not UTF-8";
    }
}

TEST_F(TiledMapTest, EveryProblemIsListedNotOnlyTheFirst) {
    json m = mapWith(json::array({rect(1, "Ground", 0, 0, 1, 1), point(2, "a", 0, 0)}));
    // Three independent mistakes in three places: an object's x, another object's property and,
    // two lines down, the map's header. None of them may keep the others from being reported.
    m["layers"][0]["objects"][0]["x"] = "left";
    m["layers"][0]["objects"][1]["properties"] = json::array({property("n", "int", "one")});
    m["orientation"] = "hexagonal";
    std::string error;
    ASSERT_FALSE(parseMap(m, error));
    EXPECT_NE(error.find("orientation 'hexagonal'"), std::string::npos) << error;
    EXPECT_NE(error.find("object 1: x: expected a number"), std::string::npos) << error;
    EXPECT_NE(error.find("object 2, property 'n'"), std::string::npos) << error;
    // Three messages on three lines have two line breaks between them, so this also rules out a
    // fourth message or a break at the end.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
}

TEST_F(TiledMapTest, PropertiesOfEveryTypeAreTyped) {
    // Object 7 must exist, because the property "start" below refers to it and a reference to an
    // unknown object would be refused.
    json m = mapWith(json::array({point(7, "templates/coin.json", 1, 1)}));
    m["properties"] = json::array({
        property("title", "string", "Cave"),
        property("limitStar1.minStar", "int", -3),
        property("gravity", "float", 9.5),
        property("wholeFloat", "float", 2),
        property("night", "bool", true),
        property("tint", "color", "#80336699"),
        property("opaque", "color", "#336699"),
        property("music", "file", "../sprites/flag.svg"),
        property("noMusic", "file", ""),
        property("start", "object", 7),
        property("nobody", "object", 0),
        {{"name", "untyped"}, {"value", "text"}},  // Tiled leaves the type out of old string properties
    });
    std::string error;
    auto map = parseMap(m, error);
    ASSERT_TRUE(map) << error;
    const auto& p = map->properties();
    EXPECT_EQ(p.size(), 12u);
    EXPECT_EQ(p.getString("title"), "Cave");
    EXPECT_EQ(p.getInt("limitStar1.minStar"), -3);
    EXPECT_EQ(p.getFloat("gravity"), 9.5);
    // The file holds the whole number 2, but the property is declared as a float, and the declared
    // type decides.
    EXPECT_EQ(p.getFloat("wholeFloat"), 2.0);
    EXPECT_EQ(p.getFloat("limitStar1.minStar"), -3.0);  // ints read as floats
    EXPECT_EQ(p.getBool("night"), true);
    ASSERT_TRUE(p.getColor("tint"));
    Color tint = *p.getColor("tint");
    // Eight digits are read with alpha first: "#80336699" has alpha 0x80, red 0x33, green 0x66 and
    // blue 0x99.
    EXPECT_NEAR(tint.a, 0x80 / 255.0f, 1e-6);
    EXPECT_NEAR(tint.r, 0x33 / 255.0f, 1e-6);
    EXPECT_NEAR(tint.g, 0x66 / 255.0f, 1e-6);
    EXPECT_NEAR(tint.b, 0x99 / 255.0f, 1e-6);
    // The text stays as it was authored, next to the parsed colour.
    EXPECT_EQ(p.find("tint")->text, "#80336699");
    // Six digits carry no alpha, which then counts as fully opaque.
    EXPECT_EQ(*p.getColor("opaque"), (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f}));
    // File properties are resolved from the map's folder to content paths.
    EXPECT_EQ(p.find("music")->type, TiledPropertyType::File);
    EXPECT_EQ(p.getString("music"), "sprites/flag.svg");
    EXPECT_EQ(p.getString("noMusic"), "");
    EXPECT_EQ(p.getObject("start"), 7);
    // 0 stands for no object, so it is accepted although no object has that id, while an unknown
    // id such as 99 is refused.
    EXPECT_EQ(p.getObject("nobody"), 0);
    EXPECT_EQ(p.getString("untyped"), "text");
    // A read of another type, or of a missing name, gives nothing.
    EXPECT_FALSE(p.getInt("title"));
    // Widening goes one way only: an int can be read as a float, but a float is not cut down to an
    // int.
    EXPECT_FALSE(p.getInt("gravity"));
    EXPECT_FALSE(p.getBool("limitStar1.minStar"));
    EXPECT_FALSE(p.getString("start"));
    EXPECT_FALSE(p.getObject("limitStar1.minStar"));
    EXPECT_FALSE(p.getFloat("absent"));
    // Order is Tiled's.
    EXPECT_EQ(p.list().front().name, "title");
    EXPECT_EQ(p.list().back().name, "untyped");
}

TEST_F(TiledMapTest, PropertiesBecomeFieldValuesOfTheRightJsonType) {
    // Makes a property of the given type and lets set fill in just the member that belongs to that
    // type, so each row shows which member toFieldJson reads.
    auto prop = [](TiledPropertyType type, auto set) {
        TiledProperty p;
        p.name = "a";
        p.type = type;
        set(p);
        return p;
    };
    const std::pair<TiledProperty, json> cases[] = {
        {prop(TiledPropertyType::String, [](TiledProperty& p) { p.text = "hi"; }), "hi"},
        {prop(TiledPropertyType::Int, [](TiledProperty& p) { p.integer = 7; }), 7},
        {prop(TiledPropertyType::Float, [](TiledProperty& p) { p.number = 1.5; }), 1.5},
        {prop(TiledPropertyType::Bool, [](TiledProperty& p) { p.boolean = true; }), true},
        // Alpha moves from first (Tiled) to last (template fields).
        {prop(TiledPropertyType::Color,
              [](TiledProperty& p) {
                  // Text and colour are both filled in, as they are after parsing, with the text
                  // still in Tiled's order.
                  p.text = "#80336699";
                  p.color = {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0x80 / 255.0f};
              }),
         "#33669980"},
        {prop(TiledPropertyType::File, [](TiledProperty& p) { p.text = "sprites/flag.svg"; }), "sprites/flag.svg"},
    };
    // Inside this loop prop is the row's property and hides the lambda of the same name, which is
    // used again after the loop.
    for (const auto& [prop, expected] : cases) {
        SCOPED_TRACE(tiledPropertyTypeName(prop.type));
        auto j = prop.toFieldJson();
        ASSERT_TRUE(j);
        EXPECT_EQ(*j, expected);
        // The type is compared separately because json counts 7 and 7.0 as equal, and a field may
        // depend on getting the right one.
        EXPECT_EQ(j->type(), expected.type());
    }
    // An object reference has no field value, so the result is empty. The layout relies on this
    // kind of property being refused rather than passed on as the number 3.
    EXPECT_FALSE(prop(TiledPropertyType::Object, [](TiledProperty& p) { p.integer = 3; }).toFieldJson());
}

TEST_F(TiledMapTest, ObjectsKeepWhatWasAuthored) {
    // The objects below cover one shape or one spelling of the class each, numbered 1 to 8 so that
    // the checks can pick them by id.
    auto ground = rect(1, "Ground", 10, 20, 30, 40, 12.5);
    ground["name"] = "floor";
    ground["visible"] = false;
    auto poly = point(2, "Ground", 5, 6);
    poly.erase("point");
    poly["polygon"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 4}, {"y", 0}}, {{"x", 4}, {"y", -3}}});
    auto line = point(3, "templates/coin.json", 1, 2);
    line.erase("point");
    line["polyline"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 8}, {"y", 1}}});
    auto ellipse = rect(4, "templates/trap.json", 0, 0, 8, 4);
    // The object keeps its width and height; the extra key alone turns the rectangle into an
    // ellipse.
    ellipse["ellipse"] = true;
    auto text = rect(5, "", 0, 0, 50, 10);
    text["text"] = {{"text", "note"}};
    auto classOnly = point(6, "", 0, 0);
    // The helper always writes the class under "type"; it is removed here so that "class" is the
    // only source left.
    classOnly.erase("type");
    classOnly["class"] = "templates/coin.json";
    auto both = point(7, "templates/coin.json", 0, 0);
    both["class"] = "ignored";
    auto emptyType = point(8, "", 0, 0);
    emptyType["class"] = "templates/trap.json";

    std::string error;
    auto map = parseMap(mapWith(json::array({ground, poly, line, ellipse, text, classOnly, both, emptyType})), error);
    ASSERT_TRUE(map) << error;
    const TiledObject* o = map->findObject(1);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->name, "floor");
    EXPECT_EQ(o->type, "Ground");
    EXPECT_EQ(o->shape, TiledShape::Rectangle);
    EXPECT_FALSE(o->visible);
    EXPECT_EQ(o->pixelPosition, (Vec2{10, 20}));
    EXPECT_EQ(o->pixelSize, (Vec2{30, 40}));
    EXPECT_FLOAT_EQ(o->pixelRotation, 12.5f);
    // Tiled turns clockwise with y pointing down, the world counter-clockwise with y pointing up,
    // so the sign changes.
    EXPECT_FLOAT_EQ(o->worldRotation, -12.5f);
    EXPECT_EQ(map->findObject(2)->shape, TiledShape::Polygon);
    // Pixel points stay relative to the object, with y still pointing down: the authored -3 is
    // kept and the position (5, 6) is not added.
    EXPECT_EQ(map->findObject(2)->pixelPoints, (std::vector<Vec2>{{0, 0}, {4, 0}, {4, -3}}));
    EXPECT_EQ(map->findObject(3)->shape, TiledShape::Polyline);
    EXPECT_EQ(map->findObject(3)->worldPoints.size(), 2u);
    EXPECT_EQ(map->findObject(4)->shape, TiledShape::Ellipse);
    EXPECT_EQ(map->findObject(5)->shape, TiledShape::Text);
    // "type" first, "class" where type is missing or empty.
    EXPECT_EQ(map->findObject(6)->type, "templates/coin.json");
    EXPECT_EQ(map->findObject(7)->type, "templates/coin.json");
    EXPECT_EQ(map->findObject(8)->type, "templates/trap.json");
    // An unknown id gives a null pointer, not an error, so code that looks up an arbitrary id has
    // to check the result.
    EXPECT_FALSE(map->findObject(99));
}

TEST_F(TiledMapTest, GroupLayersAreFlattenedWithTheirOffsetsAndVisibility) {
    // The innermost of three levels. It sets no visibility of its own, and each level has its own
    // offset, so the sums below show whether one was left out.
    json solid = {{"type", "objectgroup"},
                  {"id", 3},
                  {"name", "Solid"},
                  {"offsetx", 100},
                  {"offsety", 0},
                  {"properties", json::array({property("kind", "string", "rock")})},
                  {"objects", json::array({rect(1, "Ground", 5, 5, 10, 10)})}};
    json inner = {
        {"type", "group"}, {"name", "Inner"}, {"offsetx", 1}, {"offsety", 2}, {"layers", json::array({solid})}};
    json outer = {{"type", "group"}, {"name", "Terrain"}, {"offsetx", 10},
                  {"offsety", 20},   {"visible", false},  {"layers", json::array({inner})}};
    // Has neither an offset nor a visibility, so it shows the defaults and also that nothing leaks
    // over from the hidden group before it.
    json items = {
        {"type", "objectgroup"}, {"id", 4}, {"name", "Items"}, {"objects", json::array({point(2, "a", 7, 8)})}};
    json m = baseMap();
    m["layers"] = json::array({outer, items});
    std::string error;
    auto map = parseMap(m, error);
    ASSERT_TRUE(map) << error;
    // The two groups are not layers themselves; only the object layers remain, in the order of the
    // file.
    ASSERT_EQ(map->layers().size(), 2u);
    const TiledObjectLayer& l = map->layers()[0];
    // The names of the groups are joined with slashes in front of the layer's own, which keeps
    // layers of the same name in different groups apart.
    EXPECT_EQ(l.name, "Terrain/Inner/Solid");
    EXPECT_EQ(l.id, 3);
    // The hidden one is the outermost group; that is enough to hide all it contains.
    EXPECT_FALSE(l.visible);
    // The offsets add up over all levels: 10 + 1 + 100 = 111 and 20 + 2 + 0 = 22.
    EXPECT_EQ(l.pixelOffset, (Vec2{111, 22}));
    EXPECT_EQ(l.properties.getString("kind"), "rock");
    // The layer's offset is already part of the position: (5, 5) + (111, 22). Adding pixelOffset
    // again would move the object twice.
    EXPECT_EQ(l.objects.at(0).pixelPosition, (Vec2{116, 27}));
    EXPECT_EQ(map->findLayer("Items")->objects.at(0).pixelPosition, (Vec2{7, 8}));
    EXPECT_TRUE(map->findLayer("Items")->visible);
    // Layers are found by their full name only, so the short one gives null.
    EXPECT_FALSE(map->findLayer("Solid"));
}

TEST_F(TiledMapTest, TileAndImageLayersAreSkippedWithAWarning) {
    json m = baseMap();
    // Both layers are added behind the object layer that the base map brings along, which is the
    // one still counted below.
    m["layers"].push_back({{"type", "tilelayer"}, {"name", "Backdrop"}, {"data", json::array({0, 0})}});
    m["layers"].push_back({{"type", "imagelayer"}, {"name", "Sky"}, {"image", "sky.png"}});
    std::string error;
    auto map = parseMap(m, error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->layers().size(), 1u);
    // One warning for each skipped layer, while the map as a whole still loads. The first is
    // checked in the map's own list, the second in the log, as both places receive them.
    ASSERT_EQ(map->warnings().size(), 2u);
    EXPECT_EQ(map->warnings()[0],
              "levels/t.json: layer 'Backdrop': tile layers are not part of a level; this one is ignored");
    EXPECT_TRUE(Log::contains("layer 'Sky': image layers are not part of a level", LogLevel::Warning));
}

TEST_F(TiledMapTest, TheUnitIsThePixelsPerUnitPropertyOrTheTileHeight) {
    // Without the property the tile height of 32 is the unit. The property may be a float or an
    // int, and a fraction such as 64.5 is kept.
    const std::pair<json, float> cases[] = {
        {json::array(), 32.0f},
        {json::array({property("pixelsPerUnit", "float", 64.5)}), 64.5f},
        {json::array({property("pixelsPerUnit", "int", 16)}), 16.0f},
    };
    for (const auto& [props, ppu] : cases) {
        json m = baseMap();
        m["tilewidth"] = 48;  // the height decides, not the width
        m["properties"] = props;
        std::string error;
        auto map = parseMap(m, error);
        ASSERT_TRUE(map) << error;
        EXPECT_FLOAT_EQ(map->pixelsPerUnit(), ppu);
        // 5 tiles of 32 pixels. The height comes from the tiles alone, so it stays 160 whatever
        // the unit is.
        EXPECT_FLOAT_EQ(map->space().mapHeightPixels(), 160.0f);
        EXPECT_EQ(map->width(), 10);
        EXPECT_EQ(map->height(), 5);
        EXPECT_EQ(map->tileWidth(), 48);
        EXPECT_EQ(map->tileHeight(), 32);
    }
}

TEST_F(TiledMapFilesTest, LoadsFromTheContentFolderAndRefusesPathsOutsideIt) {
    write("levels/a.json", baseMap().dump());
    std::string error;
    auto map = TiledMap::load(content(), "levels/../levels/a.json", error);
    ASSERT_TRUE(map) << error;
    // The path is stored in its shortest form, so messages and relative files do not depend on how
    // the caller spelled it.
    EXPECT_EQ(map->path(), "levels/a.json");
    EXPECT_EQ(map->version(), "test");

    EXPECT_FALSE(TiledMap::load(content(), "levels/none.json", error));
    EXPECT_EQ(error, "Tiled map: content file 'levels/none.json' does not exist");
    EXPECT_FALSE(TiledMap::load(content(), "../a.json", error));
    EXPECT_NE(error.find("leaves the content folder"), std::string::npos) << error;

    write("levels/broken.json", "{");
    // Called without an error string, load has nowhere to return the message and writes it to the
    // log as an error instead.
    EXPECT_FALSE(TiledMap::load(content(), "levels/broken.json"));
    EXPECT_TRUE(Log::contains("levels/broken.json: not valid JSON", LogLevel::Error));
}

TEST_F(TiledMapFilesTest, FilePropertiesThatLinkOutsideAreRefused) {
    // A neighbour of the content folder: its path begins with the same text as the root, so
    // comparing the two as plain strings would wrongly take it for a file inside.
    fs::path outside = root.string() + "-outside.txt";
    std::ofstream(outside) << "secret";
    // The counterpart that must pass: an ordinary file in the same folder, named by a property of
    // the same type.
    write("levels/inside.txt", "fine");
    // The link itself lies inside the folder and its path has no "..", so the file can only be
    // refused by following the link to its target.
    fs::create_symlink(outside, root / "levels/link.txt");
    json m = mapWith(json::array({point(1, "a", 0, 0)}));
    m["properties"] = json::array({property("fine", "file", "inside.txt"), property("leak", "file", "link.txt")});
    std::string error;
    EXPECT_FALSE(TiledMap::parse(content(), "levels/a.json", m.dump(), error));
    // The whole error is compared, which also shows that the property "fine" caused no message.
    EXPECT_EQ(
        error,
        "levels/a.json: property 'leak': file 'link.txt': content path 'levels/link.txt' leads outside the content "
        "folder");
    // The file is not in the test folder and has to be removed here. The checks above are EXPECT
    // and not ASSERT, so a failure still reaches this line.
    fs::remove(outside);
}

TEST_F(TiledMapFilesTest, JsonObjectTemplatesAreMergedUnderTheirInstances) {
    // A template in another folder: its file property is relative to itself.
    write("tiled/deep/spring.tj",
          json({{"type", "template"},
                {"object",
                 {{"name", "spring"},
                  {"type", "templates/spring.json"},
                  {"width", 32},
                  {"height", 16},
                  {"rotation", 10},
                  {"properties", json::array({property("Spring.force", "float", 12.5),
                                              property("Spring.sprite", "file", "../../art/s.svg"),
                                              property("Spring.loud", "bool", false)})}}}})
              .dump());
    // File properties must name existing files. From tiled/deep the path "../../art/s.svg" leads
    // here; taken from the map's folder, levels, it would leave the content folder.
    write("art/s.svg", "<svg/>");
    // Has only what an instance cannot do without, so its name, class, size, rotation and
    // properties must all come from the template.
    json plain = {{"id", 1}, {"template", "../tiled/deep/spring.tj"}, {"x", 100}, {"y", 50}};
    // Overrides the name, the width and one property and adds another, but leaves out the height
    // to show that the merge works member by member.
    json changed = {{"id", 2},
                    {"template", "../tiled/deep/spring.tj"},
                    {"x", 200},
                    {"y", 60},
                    {"name", "big"},
                    {"width", 64},
                    {"properties", json::array({property("Spring.force", "float", 3), property("Extra.n", "int", 1)})}};
    std::string error;
    auto map = TiledMap::parse(content(), "levels/a.json", mapWith(json::array({plain, changed})).dump(), error);
    ASSERT_TRUE(map) << error;
    const TiledObject* a = map->findObject(1);
    ASSERT_TRUE(a);
    // Recorded as a content path, resolved from the map's folder, and not as written in the
    // instance.
    EXPECT_EQ(a->tiledTemplate, "tiled/deep/spring.tj");
    EXPECT_EQ(a->name, "spring");
    EXPECT_EQ(a->type, "templates/spring.json");
    EXPECT_EQ(a->pixelPosition, (Vec2{100, 50}));
    EXPECT_EQ(a->pixelSize, (Vec2{32, 16}));
    EXPECT_FLOAT_EQ(a->pixelRotation, 10.0f);
    EXPECT_EQ(a->properties.getFloat("Spring.force"), 12.5);
    EXPECT_EQ(a->properties.getString("Spring.sprite"), "art/s.svg");
    const TiledObject* b = map->findObject(2);
    EXPECT_EQ(b->name, "big");
    // The width of 64 is the instance's own, the height of 16 is the template's.
    EXPECT_EQ(b->pixelSize, (Vec2{64, 16}));
    EXPECT_EQ(b->properties.getFloat("Spring.force"), 3.0);
    EXPECT_EQ(b->properties.getString("Spring.sprite"), "art/s.svg");
    // The template's order, the instance's values, then the instance's own.
    std::vector<std::string> names;
    for (const auto& p : b->properties) names.push_back(p.name);
    // Spring.force keeps its first place although its value was replaced, and Extra.n, unknown to
    // the template, comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"Spring.force", "Spring.sprite", "Spring.loud", "Extra.n"}));
}

TEST_F(TiledMapFilesTest, UnusableObjectTemplatesAreRefusedOnceWithEachUser) {
    write("levels/xml.tx", "<?xml version=\"1.0\"?>\n<template><object width=\"1\"/></template>");
    // The gid sits in the template and not in the map, so tile objects have to be recognised there
    // too.
    write("levels/tile.tj", json({{"type", "template"},
                                  {"tileset", {{"firstgid", 1}, {"source", "t.tsj"}}},
                                  {"object", {{"gid", 1}, {"width", 32}, {"height", 32}}}})
                                .dump());
    write("levels/broken.tj", "{\"object\": ");
    // Has an "object" like a real template, so only the type gives it away.
    write("levels/notemplate.tj", json({{"type", "tileset"}, {"object", json::object()}}).dump());
    // A template's own properties are checked like those of a map, but the message must begin with
    // the template's path, since that is the file to correct.
    write("levels/badprop.tj",
          json({{"type", "template"}, {"object", {{"properties", json::array({property("n", "int", "x")})}}}}).dump());
    json objects = json::array();
    // Ids follow the list below, which names xml.tx twice: objects 1 and 2 share that template,
    // and badprop.tj belongs to object 6.
    int id = 1;
    for (const char* t : {"xml.tx", "xml.tx", "tile.tj", "broken.tj", "notemplate.tj", "badprop.tj"})
        objects.push_back({{"id", id++}, {"template", t}, {"x", 0}, {"y", 0}});
    std::string error;
    // All the broken templates are used by one map, so this also shows that reading goes on after
    // the first one fails.
    EXPECT_FALSE(TiledMap::parse(content(), "levels/a.json", mapWith(objects).dump(), error));
    const char* expected[] = {
        "levels/xml.tx: object templates saved as XML (.tx) are not supported; save it in Tiled's JSON template "
        "format (.tj)",
        "levels/a.json: layer 'Objects', object 1: uses object template 'levels/xml.tx', which cannot be read",
        "levels/a.json: layer 'Objects', object 2: uses object template 'levels/xml.tx', which cannot be read",
        "levels/tile.tj: tile objects are not supported",
        "levels/broken.tj: object: not valid JSON",
        "levels/notemplate.tj: this is a Tiled 'tileset' file, not an object template",
        "levels/badprop.tj: property 'n': a property of type int needs a whole number",
        "object 6: uses object template 'levels/badprop.tj'",
    };
    // For each template there is a message about its own problem and one for every object that
    // uses it, which tells the author both what to mend and where it is needed.
    for (const char* e : expected) EXPECT_NE(error.find(e), std::string::npos) << e << "\nin:\n" << error;
    // The XML template's own problem is told once, not once per user.
    EXPECT_EQ(error.find("XML (.tx)"), error.rfind("XML (.tx)"));
}
