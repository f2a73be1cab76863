// levels/editor_level.tmx was written by hand and exported to JSON by the
// Tiled editor itself (see docs/levels.md): editor_level.json keeps its
// object templates, editor_level_detached.json has them merged by Tiled.
// The expectations below are the values written in the .tmx.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/tiled/LevelLayout.h"
#include "platform/assets/tiled/TiledMap.h"
#include "platform/assets/tiled/TiledTestMaps.h"
#include "platform/core/Log.h"

using namespace engine;
using namespace tiledtest;

namespace {

// With 64 pixels to a world unit, 1e-4 is under a hundredth of a pixel: it forgives float and sine
// rounding, while an error of one pixel (about 0.0156 units) still fails.
constexpr float kEps = 1e-4f;

// Each axis is checked on its own and both use EXPECT, so one failure shows the whole wrong point.
// The text in `what` matters because failures are reported at these lines, not at the caller.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

class EditorFixtureTest : public ::testing::Test {
protected:
    // Log is reached through static calls, so its state outlives a test: it has to be cleared here
    // so that a test doesn't start with entries from the one before.
    void SetUp() override {
        Log::clear();
        Log::setPrinting(false);
    }
    // GoogleTest runs this even after an ASSERT has ended the test early, so printing can't stay
    // off for the tests that follow.
    void TearDown() override { Log::setPrinting(true); }

    // ASSERT macros return without a value and so can't be used in a function returning a map. On
    // failure this records the loader's error and hands back an empty map, and the test goes on:
    // callers must guard what they look up in it.
    TiledMap load(const char* path) {
        std::string error;
        auto map = TiledMap::load(fixtureContent(), path, error);
        EXPECT_TRUE(map) << error;
        return map ? *map : TiledMap{};
    }
};

}  // namespace

TEST_F(EditorFixtureTest, TheMapAndItsPropertiesMatchTheSource) {
    TiledMap map = load("levels/editor_level.json");
    EXPECT_EQ(map.version(), "1.8.2");
    EXPECT_EQ(map.width(), 40);
    EXPECT_EQ(map.height(), 12);
    EXPECT_EQ(map.tileWidth(), 32);
    EXPECT_EQ(map.tileHeight(), 32);
    EXPECT_FLOAT_EQ(map.pixelsPerUnit(), 64.0f);
    const TiledProperties& p = map.properties();
    EXPECT_EQ(p.size(), 10u);
    EXPECT_EQ(p.getFloat("gravityScale"), 1.25);
    // Members of a grouped property are looked up by one dotted name, not through a nested object.
    EXPECT_EQ(p.getInt("limitStar1.minStar"), 0);
    EXPECT_EQ(p.getInt("limitStar1.maxStar"), 10);
    EXPECT_EQ(p.getInt("limitStar1.reward"), 5);
    EXPECT_EQ(p.find("music")->type, TiledPropertyType::File);
    EXPECT_EQ(p.getString("music"), "sprites/flag.svg");
    EXPECT_EQ(p.getBool("night"), true);
    // The text keeps the colour as written, alpha first: #80336699 has alpha 0x80 (128/255, about
    // 0.5) and red 0x33 (51/255 = 0.2). Reading it as red first would give red 0.5, so the two
    // checks below fix the byte order.
    EXPECT_EQ(p.find("skyTint")->text, "#80336699");
    EXPECT_NEAR(p.getColor("skyTint")->a, 0x80 / 255.0f, 1e-6);
    EXPECT_NEAR(p.getColor("skyTint")->r, 0x33 / 255.0f, 1e-6);
    EXPECT_EQ(p.getObject("startAt"), 7);
    EXPECT_EQ(p.getString("title"), "Editor test");
    // The tile layer is skipped with a warning; the group is flattened.
    ASSERT_EQ(map.warnings().size(), 1u);
    EXPECT_NE(map.warnings()[0].find("layer 'Backdrop': tile layers are not part of a level"), std::string::npos);
    ASSERT_EQ(map.layers().size(), 2u);
    // Flattening joins the names of the group and its layer with a slash and leaves the group's
    // offset on the layer, so nothing of the nesting is lost.
    EXPECT_EQ(map.layers()[0].name, "Terrain/Solid");
    EXPECT_EQ(map.layers()[0].pixelOffset, (Vec2{32, -64}));
    EXPECT_EQ(map.layers()[1].name, "Items");
}

TEST_F(EditorFixtureTest, ObjectsMatchTheSourceInPixelsAndWorldUnits) {
    TiledMap map = load("levels/editor_level.json");
    // The group's offset (32, -64) is included; the map is 384 pixels high.
    const TiledObject* ramp = map.findObject(3);
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->name, "ramp");
    EXPECT_EQ(ramp->type, "GroundSlide");
    EXPECT_EQ(ramp->pixelPosition, (Vec2{416, 256}));
    EXPECT_EQ(ramp->pixelSize, (Vec2{256, 32}));
    // Pixel space has y pointing down and turns clockwise, world space has y pointing up and turns
    // counter-clockwise, so the sign of the angle flips between the two.
    EXPECT_FLOAT_EQ(ramp->pixelRotation, -15.0f);
    EXPECT_FLOAT_EQ(ramp->worldRotation, 15.0f);
    // The pixel corner (416, 256) becomes 416 / 64 = 6.5 across and (384 - 256) / 64 = 2 up.
    expectNear(ramp->worldPosition, {6.5f, 2}, "ramp corner");
    // The ramp turns about its top left corner, not its centre. It measures 256 x 32 pixels, or 4
    // x 0.5 units, so the unturned centre lies at (2, -0.25) from that corner; turning this by 15
    // degrees gives (2c + 0.25s, 2s - 0.25c).
    const float c = std::cos(15 * kDegToRad), s = std::sin(15 * kDegToRad);
    expectNear(ramp->worldCentre, Vec2{6.5f, 2} + Vec2{2 * c + 0.25f * s, 2 * s - 0.25f * c}, "ramp centre");

    const TiledObject* hill = map.findObject(4);
    ASSERT_TRUE(hill);
    EXPECT_EQ(hill->shape, TiledShape::Polygon);
    // Pixel points are relative to the object's position, whereas the world points below are
    // absolute. The step of 160 pixels from the first point to the second is 2.5 units, from 13 to
    // 15.5, and 84 pixels down is 1.3125 units, from 2.3125 to 1.
    EXPECT_EQ(hill->pixelPoints, (std::vector<Vec2>{{0, 0}, {160, 0}, {160, 84}, {-40, 84}}));
    ASSERT_EQ(hill->worldPoints.size(), 4u);
    const Vec2 hillWorld[] = {{13, 2.3125f}, {15.5f, 2.3125f}, {15.5f, 1}, {12.375f, 1}};
    for (int i = 0; i < 4; ++i) expectNear(hill->worldPoints[i], hillWorld[i], "hill point");

    const TiledObject* pit = map.findObject(9);
    ASSERT_TRUE(pit);
    EXPECT_FLOAT_EQ(pit->pixelRotation, 30.0f);
    EXPECT_EQ(pit->properties.getInt("Trap.damage"), 1);

    const TiledObject* coin = map.findObject(8);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->shape, TiledShape::Point);
    const TiledProperties& cp = coin->properties;
    // The same six properties return as six overrides on the coin's placement in the layout test.
    EXPECT_EQ(cp.size(), 6u);
    EXPECT_EQ(cp.getString("Coin.icon"), "sprites/flag.svg");
    EXPECT_EQ(cp.find("Coin.icon")->type, TiledPropertyType::File);
    EXPECT_EQ(cp.getString("Coin.label"), "gold");
    EXPECT_EQ(cp.getFloat("Coin.speed"), 1.5);
    EXPECT_EQ(cp.getBool("Coin.spin"), true);
    EXPECT_EQ(cp.getInt("Coin.value"), 5);
    EXPECT_EQ(*cp.getColor("Sprite:SpriteRenderer.tint"), (Color{0, 1, 0, 1}));

    EXPECT_EQ(map.findObject(12)->shape, TiledShape::Ellipse);
    EXPECT_EQ(map.findObject(13)->shape, TiledShape::Text);
}

// The export merged by Tiled serves as the reference for this loader's own merging of templates.
// Layers, objects and properties are paired by index, so a difference in order fails as well as a
// difference in value.
TEST_F(EditorFixtureTest, ObjectTemplatesMergeAsTiledItselfMergesThem) {
    TiledMap kept = load("levels/editor_level.json");
    TiledMap detached = load("levels/editor_level_detached.json");
    ASSERT_EQ(kept.layers().size(), detached.layers().size());
    for (std::size_t l = 0; l < kept.layers().size(); ++l) {
        const auto& a = kept.layers()[l].objects;
        const auto& b = detached.layers()[l].objects;
        // Sizes are asserted before each indexed loop, since the loops index both sides by the
        // length of the first.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE("object " + std::to_string(a[i].id));
            EXPECT_EQ(a[i].id, b[i].id);
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].type, b[i].type);
            EXPECT_EQ(a[i].shape, b[i].shape);
            EXPECT_EQ(a[i].pixelPosition, b[i].pixelPosition);
            EXPECT_EQ(a[i].pixelSize, b[i].pixelSize);
            EXPECT_EQ(a[i].pixelRotation, b[i].pixelRotation);
            // Exact equality is fair here, unlike in the tests against handwritten numbers: both
            // maps go through the same arithmetic, so equal input must give equal floats.
            EXPECT_EQ(a[i].worldCentre, b[i].worldCentre);
            ASSERT_EQ(a[i].properties.size(), b[i].properties.size());
            for (std::size_t k = 0; k < a[i].properties.size(); ++k) {
                const auto& pa = a[i].properties.list()[k];
                const auto& pb = b[i].properties.list()[k];
                EXPECT_EQ(pa.name, pb.name);
                EXPECT_EQ(pa.type, pb.type);
                // The JSON form lets values of every property type be compared in one way; the
                // type is checked separately above.
                EXPECT_EQ(pa.toFieldJson(), pb.toFieldJson()) << pa.name;
            }
        }
    }
    const TiledObject* spring = kept.findObject(10);
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->tiledTemplate, "tiled/templates/spring.tj");
    EXPECT_EQ(spring->name, "spring");
    // The object's type holds the path of the engine template, which becomes the placement's
    // templatePath in the layout test. The Tiled template is a different file, kept in
    // tiledTemplate.
    EXPECT_EQ(spring->type, "templates/spring.json");
    EXPECT_EQ(spring->properties.getFloat("Spring.force"), 3.0);
    EXPECT_EQ(kept.findObject(11)->properties.getFloat("Spring.force"), 12.5);
    // Written relative to the template, two folders down.
    EXPECT_EQ(spring->properties.getString("Spring.sprite"), "sprites/flag.svg");
}

TEST_F(EditorFixtureTest, TheLayoutHasMergedGroundAndEveryPlacement) {
    TiledMap map = load("levels/editor_level.json");
    std::string error;
    auto layout = LevelLayout::build(map, fixtureContent(), error);
    ASSERT_TRUE(layout) << error;

    const auto& ground = layout->ground();
    ASSERT_EQ(ground.size(), 5u);
    // Objects 1 and 2 share a top and touch: one outline with a stepped bottom.
    EXPECT_EQ(ground[0].kind, GroundShape::Kind::Polygon);
    EXPECT_EQ(ground[0].objectIds, (std::vector<int>{1, 2}));
    // Outlines start at the top left corner and run counter-clockwise. The step at x = 4.5 is
    // where the bottom drops from 1 to 0.5, while the top stays at 2 throughout.
    const Vec2 run[] = {{0.5f, 2}, {0.5f, 1}, {4.5f, 1}, {4.5f, 0.5f}, {6.5f, 0.5f}, {6.5f, 2}};
    ASSERT_EQ(ground[0].outline.size(), 6u);
    for (int i = 0; i < 6; ++i) expectNear(ground[0].outline[i], run[i], "run outline");
    // Object 5 is past a gap, on its own.
    EXPECT_EQ(ground[1].objectIds, (std::vector<int>{5}));
    expectNear(ground[1].centre, {18.6875f, 1.5f}, "lone box");
    // Object 6 touches 5 but is GroundSlide.
    EXPECT_EQ(ground[2].tag, "GroundSlide");
    EXPECT_EQ(ground[2].objectIds, (std::vector<int>{6}));
    // The ramp stays a rotated box, the hill a polygon.
    EXPECT_EQ(ground[3].objectIds, (std::vector<int>{3}));
    EXPECT_FLOAT_EQ(ground[3].rotation, 15.0f);
    EXPECT_EQ(ground[4].objectIds, (std::vector<int>{4}));
    EXPECT_EQ(ground[4].kind, GroundShape::Kind::Polygon);

    const auto& ps = layout->placements();
    ASSERT_EQ(ps.size(), 6u);  // the text note is no placement
    std::vector<int> ids;
    for (const auto& p : ps) ids.push_back(p.objectId);
    // Placements keep this id order, and the checks below index by it: ps[0] is object 7, ps[2]
    // the pit and ps[5] object 12, the ellipse.
    EXPECT_EQ(ids, (std::vector<int>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(ps[0].templatePath, "templates/checkpoint.json");
    expectNear(ps[0].position, {1, 2}, "spawn");
    // An override whose value is 0 still counts as an override and isn't dropped as empty.
    ASSERT_EQ(ps[0].overrides.size(), 1u);
    EXPECT_EQ(ps[0].overrides[0].component, "PointStartNext");
    EXPECT_EQ(ps[0].overrides[0].field, "numberPoint");
    EXPECT_EQ(ps[0].overrides[0].value, 0);
    expectNear(ps[1].position, {4.6875f, 2.875f}, "coin");
    EXPECT_EQ(ps[1].overrides.size(), 6u);
    // The pit: 96 x 32 pixels at (640, 352), turned 30 degrees clockwise.
    const float c = std::cos(30 * kDegToRad);
    // A placement's position is the centre, so the corner (10, 0.5) is moved by the half size
    // (0.75, -0.25) turned by -30 degrees. With c about 0.866 the centre comes to roughly (10.52,
    // -0.09).
    expectNear(ps[2].position, Vec2{10, 0.5f} + Vec2{0.75f * c - 0.125f, -0.375f - 0.25f * c}, "pit centre");
    EXPECT_FLOAT_EQ(ps[2].rotation, -30.0f);
    expectNear(ps[2].size, {1.5f, 0.5f}, "pit size");
    EXPECT_EQ(ps[3].templatePath, "templates/spring.json");
    expectNear(ps[3].position, {14.3125f, 2.75f}, "spring");
    expectNear(ps[5].position, {20.8125f, 4.1875f}, "zone");
}

TEST_F(EditorFixtureTest, DamagingAnyValueOfTheMapGivesAnErrorOrAMapNeverACrash) {
    // Every value of the editor's map replaced in turn by values of every
    // other kind: each result either loads or is refused with the file named.
    std::string error;
    auto text = fixtureContent().readText("levels/editor_level.json", error);
    ASSERT_TRUE(text) << error;
    const nlohmann::json original = nlohmann::json::parse(*text);
    // One value of each JSON kind except a boolean, with numbers that tend to break conversions: a
    // negative, a fraction, and 3000000000, which doesn't fit a signed 32-bit int.
    const nlohmann::json damage[] = {
        nullptr, "x", -1, 0.5, 3000000000LL, nlohmann::json::array(), nlohmann::json::object()};
    std::vector<nlohmann::json::json_pointer> places;
    // Flattening turns the document into a list of pointers to its leaves, so objects and lists
    // aren't in it themselves and have to be reached through their children.
    const nlohmann::json flat = original.flatten();
    for (const auto& [pointer, value] : flat.items()) {
        if (pointer.find("/data/") != std::string::npos) continue;  // the tile layer's cells
        nlohmann::json::json_pointer p(pointer);
        // The value and each object or list holding it.
        for (; !p.empty(); p = p.parent_pointer())
            if (std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
    }
    int refused = 0, loaded = 0;
    for (const auto& place : places) {
        for (const auto& bad : damage) {
            // Each round starts from a fresh copy, so exactly one place is damaged and the trace
            // names the sole cause of a failure.
            nlohmann::json m = original;
            m[place] = bad;
            SCOPED_TRACE(place.to_string() + " = " + bad.dump());
            std::string err;
            std::optional<TiledMap> map;
            // The result is assigned inside the macro to an optional declared outside it, so it
            // can still be examined afterwards.
            EXPECT_NO_THROW(map = TiledMap::parse(fixtureContent(), "levels/editor_level.json", m.dump(), err));
            if (map) {
                ++loaded;
                // The layout may be refused too, as its result is ignored; the only demand is that
                // a map which loaded doesn't make it throw.
                EXPECT_NO_THROW(LevelLayout::build(*map, fixtureContent(), err));
            } else {
                ++refused;
                // Searching backwards from position 0 can match only at the very start, so this
                // checks that the error begins with the file's path.
                EXPECT_EQ(err.rfind("levels/editor_level.json", 0), 0u) << err;
            }
        }
    }
    // Both outcomes happen: ignored keys load, required ones are refused.
    EXPECT_GT(refused, 100);
    // These floors keep the test meaningful: a parser that refused everything, or accepted
    // everything, would pass the loop above.
    EXPECT_GT(loaded, 100);
}
