// Levels built from Tiled maps: ground, placed templates, star bands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LevelFixture.h"
#include "ShippedStages.h"
#include "data/MapDetail.h"
#include "level/GameLayers.h"
#include "level/PointStartNext.h"
#include "level/TiledLevel.h"
#include "platform/assets/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace leveltest {
namespace {

using nlohmann::json;
using Vestro::Game::Controller::MapDetail;
using Vestro::Game::Controller::TiledLevel;

// Builds a Tiled object in pixels: x and y are the top left corner, y grows downwards, and a
// positive rotation turns clockwise in degrees about that corner. Here cls is either a ground tag
// or the file name of the template to place.
json rect(int id, const char* cls, double x, double y, double w, double h, double rotation = 0) {
    return {{"id", id}, {"type", cls}, {"x", x}, {"y", y}, {"width", w}, {"height", h}, {"rotation", rotation}};
}
// A point has no width or height, so its template keeps its own size; compare the zone, which is
// placed by a rectangle.
json point(int id, const char* cls, double x, double y) {
    return {{"id", id}, {"type", cls}, {"x", x}, {"y", y}, {"point", true}};
}
json intProp(const std::string& name, int v) { return {{"name", name}, {"type", "int"}, {"value", v}}; }

// The nine values are three triples of minStar, maxStar and reward, paired by index with
// bandProperties(), so the two orders must agree. Each band starts where the one before it ends: 0
// to 3, 3 to 6, 6 to 9. As pixelsPerUnit goes in first, band value i sits at index i + 1 of the
// array.
json bands() {
    json props = json::array({{{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", 32}}});
    int values[] = {0, 3, 10, 3, 6, 20, 6, 9, 40};
    for (std::size_t i = 0; i < 9; ++i) props.push_back(intProp(TiledLevel::bandProperties()[i], values[i]));
    return props;
}

// 30 x 10 tiles of 32 px, one unit a tile; world y = 10 - pixel y / 32.
json map(json ground, json items, json properties = bands()) {
    // nlohmann reads a brace list as an object only when each element is a pair that starts with a
    // string. The layers list holds whole objects instead, so it becomes the array Tiled's format
    // asks for.
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", 30},
            {"height", 10},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"properties", properties},
            {"layers",
             {{{"type", "objectgroup"}, {"name", "Ground"}, {"objects", ground}},
              {{"type", "objectgroup"}, {"name", "Items"}, {"objects", items}}}}};
}

// In world units, rectangles 1 and 2 span x 0 to 10 and 10 to 15 with the same top at 2 and bottom
// at 0, so they can join into one box. Rectangles 5 and 6 also touch and share the top at 2, but
// their bottoms are at 0 and -2, so no single box covers them exactly. The counts in the merge
// test depend on this layout.
json standardGround() {
    return json::array({rect(1, "Ground", 0, 256, 320, 64), rect(2, "Ground", 320, 256, 160, 64),     // one box
                        rect(3, "Ground", 480, 256, 128, 32, -15),                                    // a slope
                        rect(4, "GroundSlide", 640, 288, 96, 32),                                     // slide
                        rect(5, "Ground", 800, 256, 64, 64), rect(6, "Ground", 864, 256, 64, 128)});  // stepped
}

// The order matters: badOverride() edits the respawn point by its index, 1. Converted to world
// units, the start is at (2, 3), the respawn point at (3, 4), and the zone is 30 by 1 around (15,
// 0.5).
json standardItems() {
    json respawn = point(7, "respawn.json", 96, 192);
    respawn["properties"] = json::array({intProp("PointStartNext.numberPoint", 4)});
    return json::array({point(8, "start.json", 64, 224), respawn, rect(9, "zone.json", 0, 288, 960, 32)});
}

class LevelTiledTest : public RunFixture {
protected:
    // The base has to run first, since the files are written to the content root of its template
    // library. The templates hold values that differ from the map's, numberPoint 0 against 4 and
    // width 4 against 30, so a test can tell an applied override from a template default.
    void SetUp() override {
        RunFixture::SetUp();
        write("art/g.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
        write("start.json", R"({"name": "PointStart", "tag": "PointStart"})");
        write("respawn.json", R"({"name": "Respawn", "tag": "PointStartNext",
                                  "components": [{"type": "PointStartNext", "numberPoint": 0}]})");
        write("zone.json", R"({"name": "Zone", "components": [{"type": "TrapDieAll"},
                               {"type": "BoxCollider", "isTrigger": true, "size": [4, 1]}, {"type": "ZoneSize"}]})");
    }

    // Writes the map and a level template that points to it, then loads and instantiates the
    // template at the origin, which keeps world positions equal to map positions. Any
    // rootComponents are spliced in after TiledLevel as further entries of the same JSON array, so
    // they must be written as bare objects without a leading comma. Returns null when the template
    // does not load, hence the ASSERT_NE in the callers.
    engine::GameObject* build(const json& m, const std::string& rootComponents = "") {
        write("maps/t.json", m.dump());
        std::string extra = rootComponents.empty() ? "" : ", " + rootComponents;
        write("levels/t.json", R"({"name": "Tiled", "components": [{"type": "TiledLevel", "map": "maps/t.json",
                                   "groundSprite": "art/g.svg", "slideSprite": "art/g.svg", "artTileWidth": 1})" +
                                   extra + "]}");
        auto tpl = templates->load("levels/t.json");
        return tpl ? tpl->instantiate(*scene, {0, 0}) : nullptr;
    }
    // The path must name a child that exists, because the result of find() is dereferenced
    // straight away.
    static engine::GameObject& child(engine::GameObject& o, const char* path) {
        return o.transform().find(path)->gameObject();
    }
};

TEST_F(LevelTiledTest, GroundBecomesMergedCollidersOnTheFlatformLayer) {
    engine::GameObject* level = build(map(standardGround(), standardItems()));
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(engine::Log::contains("", engine::LogLevel::Error));

    auto& ground = child(*level, "Ground").transform();
    ASSERT_EQ(ground.childCount(), 4u) << "two touching boxes join; the stepped pair becomes one outline";
    // The counts overlap: the slope and the slide also carry box colliders. Three boxes (joined,
    // slope, slide) and one outline make up the four children.
    int boxes = 0, slides = 0, outlines = 0, slopes = 0;
    for (std::size_t i = 0; i < ground.childCount(); ++i) {
        auto& g = ground.child(i).gameObject();
        EXPECT_EQ(g.layer(), Vestro::Game::GameLayers::kFlatform);
        EXPECT_TRUE(g.compareTag("Ground") || g.compareTag("GroundSlide"));
        if (g.compareTag("GroundSlide")) ++slides;
        if (auto* box = g.getComponent<engine::BoxCollider>()) {
            ++boxes;
            if (g.transform().rotation() != 0.0f) {
                ++slopes;
                // The sign flips because Tiled's y axis points down and the world's points up: a
                // clockwise angle there is a negative one here.
                EXPECT_NEAR(g.transform().rotation(), 15.0f, 1e-4f) << "Tiled's -15 rises to the right";
            }
            // Only the joined box is 15 wide, 10 from object 1 plus 5 from object 2; the slope is
            // 4 wide and the slide 3. Its centre is therefore at x 7.5, and at y 1 between 0 and
            // 2.
            if (box->size().x == 15.0f) {
                EXPECT_EQ(box->size(), (engine::Vec2{15, 2}));
                EXPECT_EQ(g.transform().position(), (engine::Vec2{7.5f, 1}));
            }
        }
        if (auto* edge = g.getComponent<engine::EdgeCollider>()) {
            ++outlines;
            EXPECT_TRUE(edge->loop());
            // The union of rectangles 5 and 6 is an L with corners (25, 2), (29, 2), (29, -2),
            // (27, -2), (27, 0) and (25, 0). The check asks for at least six points, so extra ones
            // along an edge do not fail it.
            EXPECT_GE(edge->points().size(), 6u) << "a stepped bottom";
        }
    }
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(slopes, 1);
    EXPECT_EQ(slides, 1);
    EXPECT_EQ(outlines, 1);
    // Art is not merged as the colliders are: all six ground rectangles, joined or not, keep a
    // strip of their own.
    EXPECT_EQ(child(*level, "GroundArt").transform().childCount(), 6u) << "one art strip per authored rectangle";
}

// A point puts the template at its own position, but a rectangle puts it at its centre: the zone's
// corner is at pixel (0, 288), its centre at (480, 304), which gives (15, 0.5).
TEST_F(LevelTiledTest, PlacedTemplatesGetTheirPlaceOverridesAndSize) {
    engine::GameObject* level = build(map(standardGround(), standardItems()));
    ASSERT_NE(level, nullptr);
    auto& start = child(*level, "PointStart");
    EXPECT_EQ(start.transform().position(), (engine::Vec2{2, 3}));
    auto& respawn = child(*level, "Respawn");
    EXPECT_EQ(respawn.transform().position(), (engine::Vec2{3, 4}));
    EXPECT_EQ(respawn.getComponent<PointStartNext>()->numberPoint, 4) << "the map's property overrides the template";
    auto& zone = child(*level, "Zone");
    EXPECT_EQ(zone.transform().position(), (engine::Vec2{15, 0.5f}));
    EXPECT_EQ(zone.getComponent<engine::BoxCollider>()->size(), (engine::Vec2{30, 1}))
        << "ZoneSize takes the rectangle";
    EXPECT_EQ(scene->findWithTag("PointStart"), &start);
}

// No MapDetail is passed to build() here, so the component found on the root comes from building
// the level, filled from the values in bands().
TEST_F(LevelTiledTest, StarBandsComeFromTheMapProperties) {
    engine::GameObject* level = build(map(standardGround(), standardItems()));
    ASSERT_NE(level, nullptr);
    auto* detail = level->getComponent<MapDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->limitStar1.minStar, 0);
    EXPECT_EQ(detail->limitStar1.maxStar, 3);
    EXPECT_EQ(detail->limitStar1.reward, 10);
    EXPECT_EQ(detail->limitStar2.maxStar, 6);
    EXPECT_EQ(detail->limitStar3.minStar, 6);
    EXPECT_EQ(detail->limitStar3.reward, 40);
}

// The map sets one band value and the template's MapDetail supplies others, so both sources must
// end up in the same component. The eight band properties the map leaves out are no error here,
// whereas noBands(), with no MapDetail on the root, expects one to be reported missing.
TEST_F(LevelTiledTest, TemplateBandsStandWhereTheMapHasNone) {
    json props =
        json::array({{{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", 32}}, intProp("limitStar3.reward", 77)});
    engine::GameObject* level =
        build(map(standardGround(), standardItems(), props),
              R"({"type": "MapDetail", "limitStar2": {"minStar": 2, "maxStar": 4, "reward": 9}})");
    ASSERT_NE(level, nullptr);
    auto* detail = level->getComponent<MapDetail>();
    EXPECT_EQ(detail->limitStar2.reward, 9);
    EXPECT_EQ(detail->limitStar2.maxStar, 4);
    EXPECT_EQ(detail->limitStar3.reward, 77);
    EXPECT_FALSE(engine::Log::contains("", engine::LogLevel::Error));
}

// Holds a function rather than a finished map, so the JSON is built inside the test that uses it
// and not while the cases are registered. The logged text is a fragment to search for, not the
// whole message.
struct BrokenMap {
    const char* name;
    json (*make)();
    const char* logged;
};
void PrintTo(const BrokenMap& m, std::ostream* os) { *os << m.name; }

// Index 0 is pixelsPerUnit, so index 1 is the first band value, limitStar1.minStar. It is replaced
// in place, which leaves the other eight valid.
json floatBand() {
    json props = bands();
    props[1] = {{"name", "limitStar1.minStar"}, {"type", "float"}, {"value", 1.5}};
    return map(standardGround(), standardItems(), props);
}
// The scale stays in so that the bands are the only thing the map lacks.
json noBands() {
    return map(standardGround(), standardItems(),
               json::array({{{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", 32}}}));
}
// Item 1 is the respawn point, object 7. The component does have numberPoint but not number, so
// the template loads and only the override fails.
json badOverride() {
    json items = standardItems();
    items[1]["properties"] = json::array({intProp("PointStartNext.number", 4)});
    return map(standardGround(), items);
}
// SetUp() writes no file of this name, while the other items still point to templates that exist.
json missingTemplate() {
    json items = standardItems();
    items.push_back(point(20, "nowhere.json", 10, 10));
    return map(standardGround(), items);
}
// Tiled stores an ellipse as an ordinary rectangle with an extra flag, so a reader that skips the
// flag would take this for valid ground.
json ellipseGround() {
    json ground = standardGround();
    ground.push_back(rect(21, "Ground", 10, 10, 30, 30));
    ground.back()["ellipse"] = true;
    return map(ground, standardItems());
}

// LevelTiledTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class LevelTiledBrokenTest : public LevelTiledTest, public ::testing::WithParamInterface<BrokenMap> {};

// What build() returns is left open: the test asks only that the log holds the expected fragment
// and the map's path, both at error level.
TEST_P(LevelTiledBrokenTest, ProblemIsLoggedWithTheMapAndWhereInIt) {
    build(GetParam().make());
    EXPECT_TRUE(engine::Log::contains(GetParam().logged, engine::LogLevel::Error)) << GetParam().logged;
    EXPECT_TRUE(engine::Log::contains("maps/t.json", engine::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTiledBrokenTest,
    ::testing::Values(
        BrokenMap{"FloatBand", floatBand, "property 'limitStar1.minStar': must be an int, not float"},
        BrokenMap{"NoBands", noBands, "property 'limitStar2.reward': missing"},
        BrokenMap{"BadOverride", badOverride,
                  "layer 'Items', object 7: respawn.json: (root) (override): PointStartNext.number: unknown field"},
        BrokenMap{"MissingTemplate", missingTemplate, "nowhere.json"},
        BrokenMap{"EllipseGround", ellipseGround,
                  "object 21: ground must be a rectangle or a polygon, not an ellipse"}),
    [](const auto& info) { return std::string(info.param.name); });

// The map has to exist while the template loads and is deleted before instantiate(), so the error
// under test is the one raised when the level is built. The root object is still created, only
// without children.
TEST_F(LevelTiledTest, MissingMapIsAnErrorNamingIt) {
    write("levels/gone.json", R"({"name": "Gone", "components": [{"type": "TiledLevel", "map": "maps/t.json"}]})");
    write("maps/t.json", map(standardGround(), standardItems()).dump());
    auto tpl = templates->load("levels/gone.json");
    ASSERT_TRUE(tpl);
    std::filesystem::remove(templates->content().root() / "maps/t.json");
    engine::GameObject* level = tpl->instantiate(*scene, {0, 0});
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(engine::Log::contains("maps/t.json", engine::LogLevel::Error));
    EXPECT_EQ(level->transform().childCount(), 0u);
}

// The template's instantiation has already built the level, so this direct call is the second one.
// It must report success and add no children, or ground and items would be doubled.
TEST_F(LevelTiledTest, BuildingTwiceBuildsOnce) {
    engine::GameObject* level = build(map(standardGround(), standardItems()));
    ASSERT_NE(level, nullptr);
    auto count = level->transform().childCount();
    std::vector<std::string> errors, warnings;
    EXPECT_TRUE(level->getComponent<TiledLevel>()->buildLevel(*templates, errors, warnings));
    EXPECT_EQ(level->transform().childCount(), count);
}

// The tests over every shipped stage would pass with none.
TEST(ShippedStagesTest, TheCatalogueListsStages) {
    engine::Log::setPrinting(false);
    EXPECT_FALSE(shippedStages().empty()) << "the built catalogue does not load or lists no stage";
}

// Every stage the built content's catalogue lists holds together: one start,
// coins, a respawn point after each checkpoint, and star bands that follow its
// coins (three stars reachable, but only with nearly all of them).
class LevelShippedStageTest : public gametest::GameFixture, public ::testing::WithParamInterface<ShippedStage> {};

// Instantiates the stage at the origin and counts by tag what the finished level holds, so objects
// placed from the map and those from the template are counted alike.
TEST_P(LevelShippedStageTest, HasOneStartCoinsRespawnsAndBandsThatFollowItsCoins) {
    engine::Log::setPrinting(false);
    const std::string path = GetParam().level;
    auto tpl = templates->load(path);
    ASSERT_TRUE(tpl) << path;
    engine::GameObject* level = tpl->instantiate(*scene, {0, 0});
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(engine::Log::contains("", engine::LogLevel::Error)) << path;
    EXPECT_EQ(scene->findAllWithTag("PointStart").size(), 1u) << path;
    const int coins = static_cast<int>(scene->findAllWithTag("Coint").size());
    EXPECT_GE(coins, 20) << path;
    EXPECT_GE(scene->findAllWithTag("PointStartNext").size(), 1u) << path;
    auto* detail = level->getComponent<MapDetail>();
    ASSERT_NE(detail, nullptr);
    // Together with the two equalities below, this makes the bands run on without a gap or
    // overlap: each maxStar is the next band's minStar.
    EXPECT_LT(detail->limitStar1.minStar, detail->limitStar1.maxStar) << path;
    EXPECT_EQ(detail->limitStar1.maxStar, detail->limitStar2.minStar) << path << ": a gap between bands 1 and 2";
    EXPECT_EQ(detail->limitStar2.maxStar, detail->limitStar3.minStar) << path << ": a gap between bands 2 and 3";
    EXPECT_LT(detail->limitStar3.minStar, coins) << path << ": three stars out of reach";
    // Integer arithmetic rounds the bound down, and multiplying first keeps 8 / 10 from becoming
    // 0. With 27 coins the bound is 216 / 10 = 21, so the third band may start anywhere from 21 to
    // 26.
    EXPECT_GE(detail->limitStar3.minStar, coins * 8 / 10) << path << ": three stars too cheap";
}

// The stage list is read while googletest registers its tests, before any fixture exists, which is
// why shippedStages() opens a template library of its own.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelShippedStageTest, ::testing::ValuesIn(shippedStages()), shippedStageName);

}  // namespace
}  // namespace leveltest
