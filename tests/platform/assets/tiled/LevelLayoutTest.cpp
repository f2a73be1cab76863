/*
 * Checks how LevelLayout turns a parsed Tiled map into ground shapes and template placements in
 * world units. The tests describe objects as JSON, and the fixture's build() wraps them in a map,
 * runs the text through TiledMap::parse and hands the result to LevelLayout::build, so a refusal
 * may come from either stage and is recognised by the text left in error. Log output is recorded
 * but not printed while a test runs, because warnings are checked there too. The last two tests go
 * further: one applies a placement's overrides to a real instance in a Scene, the other loads a
 * level file from the fixture content folder.
 */
#include <gtest/gtest.h>

#include "platform/assets/Fields.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/assets/tiled/LevelLayout.h"
#include "platform/assets/tiled/TiledTestMaps.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace engine;
using namespace tiledtest;
using nlohmann::json;

namespace tiledtest {

// Receives placement overrides in the end-to-end test.
class PlacedProbe : public Component {
    ENGINE_COMPONENT(PlacedProbe)
public:
    // value, speed and spin start at 0, 0 and false, while the end-to-end test sets 5, 2.5 and
    // true, so an override that gets lost makes the test fail.
    int value = 0;
    float speed = 0;
    bool spin = false;
    std::string label;
    Color tint;
    AssetPath icon;
    static void describe(ClassBuilder<PlacedProbe>& c) {
        // These strings are the names that map properties address: "PlacedProbe.value" reaches the
        // field registered as "value". Renaming one here means renaming it in the properties of
        // the test as well.
        c.field("value", &PlacedProbe::value)
            .field("speed", &PlacedProbe::speed)
            .field("spin", &PlacedProbe::spin)
            .field("label", &PlacedProbe::label)
            .field("tint", &PlacedProbe::tint)
            .field("icon", &PlacedProbe::icon);
    }
};
ENGINE_REGISTER_COMPONENT(PlacedProbe, Component);

}  // namespace tiledtest

namespace {

// Nothing is read from this path, since the map text is passed in directly. It is the prefix of
// the expected messages and the base for relative file properties, so "../sprites/flag.svg"
// becomes "sprites/flag.svg".
constexpr const char* kMapPath = "levels/t.json";

class LevelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, so a message left by an earlier one could satisfy or
        // spoil a Log::contains check here.
        Log::clear();
        Log::setPrinting(false);
    }
    // Printing is a switch for the whole process, not for this fixture, so it must be turned on
    // again for the tests that follow.
    void TearDown() override { Log::setPrinting(true); }

    // pixelsPerUnit 32 on a 160-pixel-high map: world y = (160 - y) / 32.
    std::optional<LevelLayout> build(json objects, std::string& error) {
        json m = mapWith(std::move(objects));
        // Sets the unit outright instead of leaving it to the tile height, so the numbers in these
        // tests depend only on 32. This assignment replaces the whole property list.
        m["properties"] = json::array({property("pixelsPerUnit", "float", 32)});
        auto map = TiledMap::parse(fixtureContent(), kMapPath, m.dump(), error);
        // A map that does not parse ends here with the parser's message in error, so callers see a
        // refusal by the parser and one by the layout in the same way.
        if (!map) return std::nullopt;
        return LevelLayout::build(*map, fixtureContent(), error);
    }
};

// Works on its own copy and replaces any property list the object already had.
json withProps(json o, json props) {
    o["properties"] = std::move(props);
    return o;
}

// Starts from a point object and swaps the shape key; "point" has to go so that "polygon" alone
// decides the shape. The points are pixel offsets from x, y: with the object at (256, 96), the
// offset (64, 32) means pixel (320, 128).
json polygon(int id, const std::string& cls, double x, double y, json pts) {
    auto o = point(id, cls, x, y);
    o.erase("point");
    o["polygon"] = std::move(pts);
    return o;
}

}  // namespace

TEST_F(LevelLayoutTest, GroundObjectsBecomeShapesAndTouchingRunsMerge) {
    std::string error;
    auto layout = build(json::array({
                            rect(1, "Ground", 0, 128, 64, 32),
                            rect(2, "Ground", 64, 128, 64, 32),
                            rect(3, "GroundSlide", 128, 128, 96, 16, -20),
                            polygon(4, "Ground", 256, 96,
                                    json::array({{{"x", 0}, {"y", 0}}, {{"x", 64}, {"y", 0}}, {{"x", 64}, {"y", 32}}})),
                        }),
                        error);
    ASSERT_TRUE(layout) << error;
    // groundPieces() still has one entry for each of the four objects, while ground() has three
    // because objects 1 and 2 share the edge at x = 64, the class and the height and are joined.
    ASSERT_EQ(layout->groundPieces().size(), 4u);
    const auto& ground = layout->ground();
    ASSERT_EQ(ground.size(), 3u);
    // Objects 1 and 2: pixels x 0..128, y 128..160 -> world x 0..4, y 0..1.
    EXPECT_EQ(ground[0].kind, GroundShape::Kind::Box);
    EXPECT_EQ(ground[0].tag, "Ground");
    EXPECT_EQ(ground[0].objectIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(ground[0].centre, (Vec2{2, 0.5f}));
    EXPECT_EQ(ground[0].size, (Vec2{4, 1}));
    // The slope keeps its tilt, counter-clockwise in the world.
    const GroundShape& slope = ground[1];
    EXPECT_EQ(slope.tag, "GroundSlide");
    EXPECT_FLOAT_EQ(slope.rotation, 20.0f);
    // 96 x 16 pixels at 32 pixels per unit; the rotation does not change the size.
    EXPECT_EQ(slope.size, (Vec2{3, 0.5f}));
    // The polygon: y flipped, then wound counter-clockwise.
    const GroundShape& hill = ground[2];
    ASSERT_EQ(hill.kind, GroundShape::Kind::Polygon);
    EXPECT_EQ(hill.objectIds, (std::vector<int>{4}));
    // The pixel corners (256, 96), (320, 96), (320, 128) become (8, 2), (10, 2), (10, 1). Flipping
    // y leaves them clockwise, so the list is reversed and starts with what was the last corner.
    EXPECT_EQ(hill.outline, (std::vector<Vec2>{{10, 1}, {10, 2}, {8, 2}}));
}

TEST_F(LevelLayoutTest, PolygonGroundDropsRepeatedPoints) {
    std::string error;
    auto layout = build(json::array({polygon(1, "Ground", 0, 160,
                                             json::array({{{"x", 0}, {"y", 0}},
                                                          {{"x", 32}, {"y", 0}},
                                                          {{"x", 32}, {"y", 0}},
                                                          {{"x", 32}, {"y", -32}},
                                                          {{"x", 0}, {"y", 0}}}))}),
                        error);
    ASSERT_TRUE(layout) << error;
    // Two points go: the second (32, 0), and the last one, which repeats the first and would close
    // the outline twice. What is left already runs counter-clockwise, so the order stays as
    // authored.
    EXPECT_EQ(layout->ground().at(0).outline, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}}));
}

TEST_F(LevelLayoutTest, BadGroundIsRefusedNamingTheObject) {
    auto ellipse = rect(3, "Ground", 0, 0, 10, 10);
    ellipse["ellipse"] = true;
    ellipse["name"] = "blob";
    auto line = point(6, "GroundSlide", 0, 0);
    line.erase("point");
    line["polyline"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 5}, {"y", 0}}});
    // Each message is searched for as a part of the error, so only the first row spells out the
    // file and layer. Polygons 4 and 5 fail for different reasons: one has three distinct points
    // on a single line, the other has the same point three times.
    const std::pair<json, const char*> cases[] = {
        {rect(1, "Ground", 0, 0, 0, 10),
         "levels/t.json: layer 'Objects', object 1: a ground rectangle needs a width and a height"},
        {point(2, "Ground", 5, 5), "object 2: ground must be a rectangle or a polygon, not a point"},
        {ellipse, "object 3 'blob': ground must be a rectangle or a polygon, not an ellipse"},
        {polygon(4, "Ground", 0, 0, json::array({{{"x", 0}, {"y", 0}}, {{"x", 5}, {"y", 0}}, {{"x", 10}, {"y", 0}}})),
         "object 4: a ground polygon needs at least three distinct points enclosing an area"},
        {polygon(5, "Ground", 0, 0, json::array({{{"x", 0}, {"y", 0}}, {{"x", 0}, {"y", 0}}, {{"x", 0}, {"y", 0}}})),
         "object 5: a ground polygon needs at least three distinct points"},
        {line, "object 6: ground must be a rectangle or a polygon, not a polyline"},
    };
    for (const auto& [object, message] : cases) {
        SCOPED_TRACE(message);
        std::string error;
        // The map holds just this one object, so the refusal can be put down to it.
        EXPECT_FALSE(build(json::array({object}), error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST_F(LevelLayoutTest, PlacementsCarryTheirPositionAndOverrides) {
    // A property name is "Component.field" for the template's root, or "Path:Component.field" for
    // a child object such as Sprite.
    auto coin = withProps(
        point(1, "templates/coin.json", 64, 96),
        json::array({property("Coin.value", "int", 5), property("Coin.speed", "float", 1.5),
                     property("Coin.spin", "bool", true), property("Coin.label", "string", "gold"),
                     property("Sprite:SpriteRenderer.tint", "color", "#80ff0000"),
                     property("Coin.icon", "file", "../sprites/flag.svg"), property("Coin.noIcon", "file", "")}));
    coin["name"] = "coin";
    auto trap = rect(2, "templates/trap.json", 32, 128, 64, 32, 90);
    trap["visible"] = false;
    auto zone = rect(3, "templates/trap.json", 0, 0, 64, 32);
    zone["ellipse"] = true;
    auto path = polygon(4, "templates/trap.json", 96, 64,
                        json::array({{{"x", 0}, {"y", 0}}, {{"x", 5}, {"y", 0}}, {{"x", 5}, {"y", 5}}}));
    std::string error;
    auto layout = build(json::array({coin, trap, zone, path}), error);
    ASSERT_TRUE(layout) << error;
    const auto& ps = layout->placements();
    ASSERT_EQ(ps.size(), 4u);

    const TemplatePlacement& c = ps[0];
    EXPECT_EQ(c.templatePath, "templates/coin.json");
    // Pixel (64, 96) gives 64 / 32 = 2 and (160 - 96) / 32 = 2.
    EXPECT_EQ(c.position, (Vec2{2, 2}));
    EXPECT_EQ(c.objectId, 1);
    EXPECT_EQ(c.objectName, "coin");
    EXPECT_EQ(c.layer, "Objects");
    EXPECT_TRUE(c.visible);
    // One override for each property. The loop below indexes both lists with the same i, so it
    // also fixes the order to that of the map, and this must stop the test if the count is wrong.
    ASSERT_EQ(c.overrides.size(), 7u);
    struct Expect {
        const char* path;
        const char* component;
        const char* field;
        json value;
    };
    // Two values change on the way: the colour moves its alpha from the front to the back,
    // "#80ff0000" to "#ff000080", and the file path is resolved from the map's folder to a content
    // path.
    const Expect expected[] = {
        {"", "Coin", "value", 5},
        {"", "Coin", "speed", 1.5},
        {"", "Coin", "spin", true},
        {"", "Coin", "label", "gold"},
        {"Sprite", "SpriteRenderer", "tint", "#ff000080"},
        {"", "Coin", "icon", "sprites/flag.svg"},
        {"", "Coin", "noIcon", ""},
    };
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(expected[i].field);
        EXPECT_EQ(c.overrides[i].objectPath, expected[i].path);
        EXPECT_EQ(c.overrides[i].component, expected[i].component);
        EXPECT_EQ(c.overrides[i].field, expected[i].field);
        EXPECT_EQ(c.overrides[i].value, expected[i].value);
        // nlohmann::json treats 5 and 5.0 as equal, so the comparison above would not notice an
        // int that arrived as a float.
        EXPECT_EQ(c.overrides[i].value.type(), expected[i].value.type());
    }

    // A rectangle is placed at its centre: turned 90 degrees clockwise about
    // its top-left corner (pixel 32, 128) it covers pixels x 0..32, y 128..192.
    EXPECT_NEAR(ps[1].position.x, 0.5f, 1e-5);
    // The centre lies (32, 16) pixels from the corner; turned clockwise with y down that is (-16,
    // 32), so it lands on pixel (16, 160), which is world (0.5, 0). The trigonometry involved is
    // why these two checks allow a tolerance.
    EXPECT_NEAR(ps[1].position.y, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(ps[1].rotation, -90.0f);
    // The size is that of the unturned rectangle, 64 x 32 pixels; the turn is carried by rotation
    // alone.
    EXPECT_EQ(ps[1].size, (Vec2{2, 1}));
    // A hidden object is still placed and only carries the flag.
    EXPECT_FALSE(ps[1].visible);
    EXPECT_EQ(ps[2].position, (Vec2{1, 4.5f}));  // an ellipse at its centre
    EXPECT_EQ(ps[3].position, (Vec2{3, 3}));     // a polygon at its origin
}

TEST_F(LevelLayoutTest, BadPlacementsAreRefusedNamingObjectAndProperty) {
    auto named = [](json o) {
        o["name"] = "thing";
        return o;
    };
    // The object reference in the third row points at object 1, which is the object itself. It
    // therefore exists in the map, the parser accepts it, and the refusal has to come from the
    // layout.
    const std::pair<json, const char*> cases[] = {
        {named(withProps(point(1, "templates/coin.json", 0, 0), json::array({property("value", "int", 5)}))),
         "levels/t.json: layer 'Objects', object 1 'thing': property 'value' is not of the form Component.field or "
         "Path:Component.field"},
        {named(withProps(point(1, "templates/coin.json", 0, 0), json::array({property("Coin.", "int", 5)}))),
         "object 1 'thing': property 'Coin.' is not of the form"},
        {named(withProps(point(1, "templates/coin.json", 0, 0), json::array({property("Coin.target", "object", 1)}))),
         "object 1 'thing', property 'Coin.target': an object reference cannot set a template field"},
        {named(point(1, "templates/cion.json", 0, 0)),
         "object 1 'thing': class 'templates/cion.json' is neither Ground, GroundSlide nor a template path: content "
         "file 'templates/cion.json' does not exist"},
        {named(point(1, "../../secret.json", 0, 0)), "object 1 'thing': class '../../secret.json' is neither"},
        {named(point(1, "/etc/passwd", 0, 0)), "must be relative to the content folder"},
    };
    for (const auto& [object, message] : cases) {
        SCOPED_TRACE(message);
        std::string error;
        EXPECT_FALSE(build(json::array({object}), error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST_F(LevelLayoutTest, ObjectsWithoutAClassAreSkippedWithAWarningAndNotesSilently) {
    auto note = rect(2, "", 0, 0, 100, 20);
    // This key makes the rectangle a text object, which is what lets it pass without a warning.
    note["text"] = {{"text", "remember the pit"}};
    std::string error;
    auto layout = build(json::array({point(1, "", 10, 10), note}), error);
    ASSERT_TRUE(layout) << error;
    EXPECT_TRUE(layout->placements().empty());
    EXPECT_TRUE(layout->ground().empty());
    // One warning for two skipped objects: the point without a class is reported, the note is not,
    // and neither makes the build fail.
    ASSERT_EQ(layout->warnings().size(), 1u);
    EXPECT_EQ(
        layout->warnings()[0],
        "levels/t.json: layer 'Objects', object 1: has no class (Ground, GroundSlide or a template path); ignored");
    EXPECT_TRUE(Log::contains("object 1: has no class", LogLevel::Warning));
}

TEST_F(LevelLayoutTest, MapPropertiesAreExposedTyped) {
    // A map with no objects is still a valid layout; only its properties matter here.
    json m = mapWith(json::array());
    m["properties"] = json::array({property("limitStar1.minStar", "int", 10), property("limitStar1.maxStar", "int", 20),
                                   property("limitStar1.reward", "int", 100)});
    std::string error;
    auto map = TiledMap::parse(fixtureContent(), kMapPath, m.dump(), error);
    ASSERT_TRUE(map) << error;
    auto layout = LevelLayout::build(*map, fixtureContent(), error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->mapPath(), kMapPath);
    // The dot is just part of the name: properties are looked up by their full text, not by
    // walking into a "limitStar1" group.
    EXPECT_EQ(layout->properties().getInt("limitStar1.minStar"), 10);
    EXPECT_EQ(layout->properties().getInt("limitStar1.maxStar"), 20);
    EXPECT_EQ(layout->properties().getInt("limitStar1.reward"), 100);
}

TEST_F(LevelLayoutTest, OverridesSetTheTemplateFieldsTheyName) {
    // The whole way: map properties, through the layout, into a real instance.
    auto probe = withProps(
        point(1, "templates/probe.json", 32, 32),
        json::array({property("PlacedProbe.value", "int", 5), property("PlacedProbe.speed", "float", 2.5),
                     property("PlacedProbe.spin", "bool", true), property("PlacedProbe.label", "string", "gold"),
                     property("Child:PlacedProbe.tint", "color", "#40102030"),
                     property("PlacedProbe.icon", "file", "../sprites/flag.svg")}));
    std::string error;
    auto layout = build(json::array({probe}), error);
    ASSERT_TRUE(layout) << error;
    const TemplatePlacement& p = layout->placements().at(0);

    TemplateLibrary library(fixtureContent());
    auto tpl = library.load(p.templatePath, error);
    ASSERT_TRUE(tpl) << error;
    Scene scene;
    // The placement's position and overrides go in unchanged, so this also checks that the layout
    // writes values in the form the template fields accept.
    GameObject* root = tpl->instantiate(scene, p.position, nullptr, p.overrides);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->transform().position(), (Vec2{1, 4}));
    auto* r = root->getComponent<PlacedProbe>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value, 5);
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
    EXPECT_TRUE(r->spin);
    EXPECT_EQ(r->label, "gold");
    EXPECT_EQ(r->icon.path, "sprites/flag.svg");
    // The tint was addressed to "Child:PlacedProbe", so it has to be read from the child's
    // component and not from the root's.
    Transform* child = root->transform().find("Child");
    ASSERT_TRUE(child);
    Color tint = child->gameObject().getComponent<PlacedProbe>()->tint;
    // Tiled writes "#40102030" with alpha first: 0x40 is alpha, 0x10 red, 0x20 green and 0x30
    // blue.
    EXPECT_NEAR(tint.r, 0x10 / 255.0f, 1e-6);
    EXPECT_NEAR(tint.g, 0x20 / 255.0f, 1e-6);
    EXPECT_NEAR(tint.b, 0x30 / 255.0f, 1e-6);
    EXPECT_NEAR(tint.a, 0x40 / 255.0f, 1e-6);
    EXPECT_FALSE(Log::contains("", LogLevel::Error));
}

TEST_F(LevelLayoutTest, TheLevelGuideExampleLoadsAsTheGuideSays) {
    // levels/guide_example.json is the example of docs/levels.md.
    std::string error;
    auto map = TiledMap::load(fixtureContent(), "levels/guide_example.json", error);
    ASSERT_TRUE(map) << error;
    auto layout = LevelLayout::build(*map, fixtureContent(), error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->ground().size(), 2u);
    const GroundShape& floor = layout->ground()[0];
    EXPECT_EQ(floor.kind, GroundShape::Kind::Box);
    // The guide's floor is drawn as two objects, which merge into one box that keeps both ids.
    EXPECT_EQ(floor.objectIds, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(floor.centre.y + floor.size.y / 2, 1.0f);  // the floor's top
    EXPECT_FLOAT_EQ(layout->ground()[1].rotation, 15.0f);      // rising to the right
    ASSERT_EQ(layout->placements().size(), 1u);
    EXPECT_EQ(layout->placements()[0].position, (Vec2{4.6875f, 2.875f}));
    // at(0) throws when there is no override, so a lost property fails the test instead of reading
    // past the end.
    EXPECT_EQ(layout->placements()[0].overrides.at(0).value, 5);
}
