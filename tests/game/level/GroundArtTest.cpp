// The pictures TiledLevel lays over ground rectangles: caps where a run stops,
// none where it runs on, every piece inside its rectangle and the rectangle
// covered, grass and undersides hidden where other ground lies on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "LevelFixture.h"
#include "level/TiledLevel.h"
#include "platform/assets/Template.h"
#include "platform/render/SpriteRenderer.h"

namespace leveltest {
namespace {

using nlohmann::json;
using Vestro::Game::Controller::TiledLevel;

// One unit a 32 px tile; the map is 10 tiles high, so world y = 10 - pixel y / 32.
json rect(int id, const char* cls, double x, double top, double w, double h, double rotation = 0) {
    // Makes a Tiled object from world units, with x and top naming its upper left corner. Tiled
    // counts y downwards, so top 4 becomes (10 - 4) * 32 = 192 pixels. Rotation is in degrees
    // around that corner, clockwise, so a negative angle raises the right end.
    return {{"id", id},        {"type", cls},      {"x", x * 32},         {"y", (10 - top) * 32},
            {"width", w * 32}, {"height", h * 32}, {"rotation", rotation}};
}

// Wraps the rectangles in a minimal map, 60 by 10 tiles, with one object layer named Ground. The
// height of 10 must match the one rect() uses to flip y.
json map(json ground) {
    json props = json::array({{{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", 32}}});
    // The band names are taken from TiledLevel itself, so a band added there is also set here.
    for (const auto& name : TiledLevel::bandProperties())
        props.push_back({{"name", name}, {"type", "int"}, {"value", 1}});
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", 60},
            {"height", 10},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"properties", props},
            {"layers", {{{"type", "objectgroup"}, {"name", "Ground"}, {"objects", ground}}}}};
}

// A copy of what the tests need from one art tile, so they can compare plain values without going
// back to the scene objects.
struct Tile {
    std::string sprite;  // file name without folder and extension: "top", "fill", ...
    engine::Bounds bounds;
    bool flipX;
    int order;
    std::string sortingLayer;
};

// The base classes are built in the order listed. OwnContentFolder has to come first, because the
// GameFixture constructor is given the path of the folder it provides.
class GroundArtTest : private OwnContentFolder, public gametest::GameFixture {
protected:
    GroundArtTest() : GameFixture(contentFolder.string()) {}

    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
        // Blank pictures are enough: the tests read paths, bounds, flips and drawing order, never
        // pixels.
        for (const char* name : {"top", "fill", "end", "side", "bottom", "bend", "ice", "iceend"})
            writeFile(templates->content().root() / "art" / (std::string(name) + ".svg"),
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
    }
    // Builds the map with every art piece named; `fill` false leaves groundFillSprite out.
    engine::GameObject* build(const json& ground, bool fill = true) {
        // Writes the map and a level that refers to it, then loads the level as a template and
        // places it at the origin, so rectangle coordinates are also world coordinates. The result
        // is null when the template does not load, which callers check first.
        auto root = templates->content().root();
        writeFile(root / "maps/t.json", map(ground).dump());
        json level = {{"type", "TiledLevel"},
                      {"map", "maps/t.json"},
                      {"groundSprite", "art/top.svg"},
                      {"slideSprite", "art/ice.svg"},
                      {"groundEndSprite", "art/end.svg"},
                      {"groundSideSprite", "art/side.svg"},
                      {"groundBottomSprite", "art/bottom.svg"},
                      {"groundBottomEndSprite", "art/bend.svg"},
                      {"slideEndSprite", "art/iceend.svg"},
                      {"artTileWidth", 2}};
        if (fill) level["groundFillSprite"] = "art/fill.svg";
        writeFile(root / "levels/t.json", json{{"name", "Tiled"}, {"components", {level}}}.dump());
        auto tpl = templates->load("levels/t.json");
        return tpl ? tpl->instantiate(*scene, {0, 0}) : nullptr;
    }

    // The tiles of each strip, in map order of the rectangles.
    static std::vector<std::vector<Tile>> strips(engine::GameObject& level) {
        // Walks GroundArt, then its strips, then the tiles in each strip. Every tile must have a
        // SpriteRenderer, and the level must have a GroundArt child; neither is checked here.
        std::vector<std::vector<Tile>> out;
        auto& art = level.transform().find("GroundArt")->gameObject().transform();
        for (std::size_t i = 0; i < art.childCount(); ++i) {
            auto& strip = art.child(i);
            out.emplace_back();
            for (std::size_t j = 0; j < strip.childCount(); ++j) {
                auto* r = strip.child(j).gameObject().getComponent<engine::SpriteRenderer>();
                // Reduces a path such as art/top.svg to top, the short name the tests compare
                // with.
                std::string name = std::filesystem::path(r->sprite().path).stem().string();
                out.back().push_back(
                    {name, r->bounds(), r->flipX(), r->orderInLayer(), engine::SortingLayers::name(r->sortingLayer())});
            }
        }
        return out;
    }
};

std::vector<Tile> named(const std::vector<Tile>& tiles, const std::string& sprite) {
    std::vector<Tile> out;
    std::copy_if(tiles.begin(), tiles.end(), std::back_inserter(out),
                 [&](const Tile& t) { return t.sprite == sprite; });
    return out;
}

// Slack for comparing positions that went through pixel conversion and float arithmetic.
constexpr float kEps = 1e-3f;

// Whether the strip has its grass cap at the left (unflipped) and right (flipped) end, each
// lying at that end of the rectangle [x0, x1].
void expectCaps(const std::vector<Tile>& tiles, float x0, float x1, bool left, bool right, const std::string& what) {
    // The flags are compared after the loop, so a missing cap fails as well as one that should not
    // be there. A cap that is found must also touch its end of the rectangle.
    bool seenLeft = false, seenRight = false;
    for (const Tile& t : tiles) {
        if (t.sprite != "end") continue;
        if (!t.flipX) {
            seenLeft = true;
            EXPECT_NEAR(t.bounds.min.x, x0, kEps) << what;
        } else {
            seenRight = true;
            EXPECT_NEAR(t.bounds.max.x, x1, kEps) << what;
        }
    }
    EXPECT_EQ(seenLeft, left) << what << ": left cap";
    EXPECT_EQ(seenRight, right) << what << ": right cap";
    // Earth sides go with the caps: at least one side piece when either end is capped, none when
    // both ends run on.
    EXPECT_EQ(!named(tiles, "side").empty(), left || right) << what << ": a capped end has its earth side";
}

// A ground layout and the caps it should get. Entry i of expected belongs to rectangle i of
// ground, as strips come in map order.
struct EndsCase {
    const char* name;
    json ground;
    // Per rectangle: x0, x1, left cap, right cap.
    std::vector<std::tuple<float, float, bool, bool>> expected;
};

void PrintTo(const EndsCase& c, std::ostream* os) { *os << c.name; }

class GroundArtEndsTest : public GroundArtTest, public ::testing::WithParamInterface<EndsCase> {};

TEST_P(GroundArtEndsTest, RunsAreCappedWhereTheyStopAndNotWhereTheyGoOn) {
    engine::GameObject* level = build(GetParam().ground);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(engine::Log::contains("", engine::LogLevel::Error));
    auto all = strips(*level);
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(all.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto [x0, x1, left, right] = GetParam().expected[i];
        expectCaps(all[i], x0, x1, left, right, "rectangle " + std::to_string(i));
    }
}

// The cases differ in what lies beside an end. A gap from 10 to 13 caps both sides of it, and
// equal tops meeting at 10 cap neither. With tops 4 and 5 the lower run ends against the higher
// one and gets no cap, while the higher one shows a bare face one unit tall and does.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundArtEndsTest,
    ::testing::Values(EndsCase{"PitBetweenRuns",
                               json::array({rect(1, "Ground", 0, 4, 10, 4), rect(2, "Ground", 13, 4, 8, 4)}),
                               {{0, 10, true, true}, {13, 21, true, true}}},
                      EndsCase{"TouchingRunsShareNoCap",
                               json::array({rect(1, "Ground", 0, 4, 10, 4), rect(2, "Ground", 10, 4, 8, 4)}),
                               {{0, 10, true, false}, {10, 18, false, true}}},
                      EndsCase{"StepUpCapsOnlyTheHigherFace",
                               json::array({rect(1, "Ground", 0, 4, 10, 4), rect(2, "Ground", 10, 5, 8, 5)}),
                               {{0, 10, true, false}, {10, 18, true, true}}},
                      EndsCase{"FloatingPlatform", json::array({rect(1, "Ground", 4, 6, 3, 1)}), {{4, 7, true, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One rectangle and the exact set of pictures its strip may use. The order of the names does not
// matter, since both lists are sorted before they are compared.
struct AreaCase {
    const char* name;
    json ground;
    bool fill;
    std::vector<std::string> sprites;  // the pictures the strip is made of
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class GroundArtAreaTest : public GroundArtTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(GroundArtAreaTest, ArtCoversItsRectangleAndStaysInside) {
    const AreaCase& c = GetParam();
    engine::GameObject* level = build(c.ground, c.fill);
    ASSERT_NE(level, nullptr);
    auto all = strips(*level);
    ASSERT_EQ(all.size(), 1u);
    // Undoes the conversion made by rect(). For DeepGround, x 32 and width 416 give 1 to 14, and y
    // 128 with height 192 gives 6 down to 0.
    const json& g = c.ground[0];
    const float x0 = g["x"].get<float>() / 32, x1 = x0 + g["width"].get<float>() / 32;
    const float y1 = 10 - g["y"].get<float>() / 32, y0 = y1 - g["height"].get<float>() / 32;
    std::vector<std::string> seen;
    for (const Tile& t : all[0]) {
        EXPECT_GE(t.bounds.min.x, x0 - kEps) << t.sprite;
        EXPECT_LE(t.bounds.max.x, x1 + kEps) << t.sprite;
        EXPECT_GE(t.bounds.min.y, y0 - kEps) << t.sprite;
        EXPECT_LE(t.bounds.max.y, y1 + kEps) << t.sprite;
        EXPECT_LT(t.order, 0) << "under everything the map places";
        EXPECT_EQ(t.sortingLayer, "Level");
        // Each name is kept once, however many tiles use it, so the comparison is about which
        // pictures appear and not how often.
        if (std::find(seen.begin(), seen.end(), t.sprite) == seen.end()) seen.push_back(t.sprite);
    }
    std::sort(seen.begin(), seen.end());
    auto want = c.sprites;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(seen, want);
    // No holes: every point of a fine grid lies in some tile.
    for (float x = x0 + 0.01f; x < x1; x += 0.07f)
        for (float y = y0 + 0.01f; y < y1; y += 0.07f) {
            // Edges count as covered, so two tiles that merely share a border leave no hole
            // between them.
            bool covered = std::any_of(all[0].begin(), all[0].end(), [&](const Tile& t) {
                return x >= t.bounds.min.x && x <= t.bounds.max.x && y >= t.bounds.min.y && y <= t.bounds.max.y;
            });
            // An ASSERT stops at the first hole; otherwise one missing tile would report a failure
            // for every grid point in it.
            ASSERT_TRUE(covered) << "hole at " << x << ", " << y;
        }
}

// ThinPlatform, 0.5 high, and NarrowPillar, 0.6 wide, must still show all six ground pictures
// without leaving their small rectangles. A slide uses only its own two pictures, even with a fill
// named. Without a fill, the top alone covers the rectangle and the end, side and bottom pictures
// stay unused.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundArtAreaTest,
    ::testing::Values(AreaCase{"DeepGround",
                               json::array({rect(1, "Ground", 1, 6, 13, 6)}),
                               true,
                               {"top", "fill", "end", "side", "bottom", "bend"}},
                      AreaCase{"ThinPlatform",
                               json::array({rect(1, "Ground", 2, 5, 3, 0.5)}),
                               true,
                               {"top", "fill", "end", "side", "bottom", "bend"}},
                      AreaCase{"NarrowPillar",
                               json::array({rect(1, "Ground", 2, 5, 0.6, 4)}),
                               true,
                               {"top", "fill", "end", "side", "bottom", "bend"}},
                      AreaCase{"Slide", json::array({rect(1, "GroundSlide", 2, 5, 5, 0.8)}), true, {"ice", "iceend"}},
                      AreaCase{
                          "WithoutFillTheTopStretches", json::array({rect(1, "Ground", 2, 5, 5, 2)}), false, {"top"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundArtTest, LedgeOnAFloorHidesTheFloorsGrassAndItsOwnUnderside) {
    // A floor from x 0 to 20 (top 3) with a ledge from 6 to 12 standing on it (3 to 4).
    engine::GameObject* level = build(json::array({rect(1, "Ground", 0, 3, 20, 3), rect(2, "Ground", 6, 4, 6, 1)}));
    ASSERT_NE(level, nullptr);
    auto all = strips(*level);
    ASSERT_EQ(all.size(), 2u);
    // Along the floor's top: grass (or its end caps) everywhere but under the ledge.
    auto grassAt = [&](float x) {
        // Samples at height 2.95, just below the floor's top at 3, where both plain grass and the
        // end caps count. At x 3 a tile should be found, at x 9 none, because the ledge stands
        // there.
        return std::any_of(all[0].begin(), all[0].end(), [&](const Tile& t) {
            return (t.sprite == "top" || t.sprite == "end") && x >= t.bounds.min.x && x <= t.bounds.max.x &&
                   t.bounds.min.y <= 2.95f && t.bounds.max.y >= 2.95f;
        });
    };
    for (float x = 0.02f; x < 20; x += 0.1f) {
        if (std::fabs(x - 6) < 0.06f || std::fabs(x - 12) < 0.06f) continue;  // art follows a cover to 0.05
        bool underLedge = x > 6 && x < 12;
        EXPECT_EQ(grassAt(x), !underLedge) << "floor grass at x " << x;
    }
    EXPECT_TRUE(named(all[1], "bottom").empty()) << "the ledge sits on the floor: no underside";
    EXPECT_TRUE(named(all[1], "bend").empty());
    // One cap for each end: the ledge rises from the middle of the floor, so nothing continues it
    // on either side.
    EXPECT_EQ(named(all[1], "end").size(), 2u) << "but its ends are cliffs";
}

TEST_F(GroundArtTest, ASlopesArtStaysInsideItsRectangleAtTheJoin) {
    // Flat to x 10 (top 4), then a slope from its top-right corner rising 15 degrees.
    engine::GameObject* level =
        build(json::array({rect(1, "Ground", 0, 4, 10, 4), rect(2, "Ground", 10, 4, 6, 1, -15)}));
    ASSERT_NE(level, nullptr);
    auto all = strips(*level);
    ASSERT_EQ(all.size(), 2u);
    // The slope starts at the flat's top right corner and carries the ground on, so only the left
    // end is capped.
    expectCaps(all[0], 0, 10, true, false, "flat");
    float flatRight = -1e9f;
    for (const Tile& t : all[0]) flatRight = std::max(flatRight, t.bounds.max.x);
    // Only its earth reaches a hair into the slope, against a hairline at the joint.
    EXPECT_NEAR(flatRight, 10.02f, kEps) << "flat ground stays inside its rectangle";
    // Reaching past the joint would stick the slope's outline out over the flat ground.
    auto& strip = level->transform().find("GroundArt")->gameObject().transform().child(1);
    // Measured in the strip's own frame. World bounds of a tile turned by 15 degrees form an
    // upright box larger than the tile, so they would not show where the tile really ends.
    float leftmost = 1e9f;
    bool rightCap = false;
    for (std::size_t j = 0; j < strip.childCount(); ++j) {
        auto& tile = strip.child(j);
        auto* r = tile.gameObject().getComponent<engine::SpriteRenderer>();
        leftmost = std::min(leftmost, tile.localPosition().x - r->size().x / 2);
        // The same cap picture serves both ends, so only the flipped one marks the right end.
        rightCap = rightCap || (r->sprite().path == "art/end.svg" && r->flipX());
    }
    // The rectangle is 6 wide and centred on its strip, so its left edge is at -3. The art may
    // pass it by kSlopeReach plus the same 0.02 overlap, and by no more.
    EXPECT_NEAR(leftmost, -3 - TiledLevel::kSlopeReach - 0.02f, kEps);
    EXPECT_TRUE(rightCap) << "the slope's top end runs into nothing";
}

// The strips of turned rectangles, by their tag's strip name.
std::vector<engine::Transform*> turnedStrips(engine::GameObject& level, const std::string& name) {
    // Collects strips that have the given name and a clear rotation, which leaves out flat ground.
    // The pointers belong to the level and are valid only while it exists.
    std::vector<engine::Transform*> out;
    auto& art = level.transform().find("GroundArt")->gameObject().transform();
    for (std::size_t i = 0; i < art.childCount(); ++i)
        if (art.child(i).gameObject().name() == name && std::fabs(art.child(i).localRotation()) > 0.1f)
            out.push_back(&art.child(i));
    return out;
}

TEST_F(GroundArtTest, ASlopeBetweenTwoGroundsFillsTheHoleBeneathIt) {
    // A floor to x 15.80 (top 4); a slope rising 15 degrees from x 10 onto a
    // plateau whose top-left corner is the slope's top end.
    const double rise = 6 * std::sin(15 * 3.14159265358979 / 180), run = 6 * std::cos(15 * 3.14159265358979 / 180);
    // With 15 degrees over a length of 6, the rise is about 1.55 and the run about 5.80. The floor
    // therefore ends at 15.80, where the plateau begins with its top at 5.55.
    engine::GameObject* level =
        build(json::array({rect(1, "Ground", 0, 4, 10 + run, 4), rect(2, "Ground", 10 + run, 4 + rise, 10, 4 + rise),
                           rect(3, "Ground", 10, 4, 6, 1, -15)}));
    ASSERT_NE(level, nullptr);
    auto slopes = turnedStrips(*level, "GroundArt");
    ASSERT_EQ(slopes.size(), 1u);
    float lowest = 1e9f;
    std::optional<int> slopeBand, floorBand;
    for (std::size_t j = 0; j < slopes[0]->childCount(); ++j) {
        auto* r = slopes[0]->child(j).gameObject().getComponent<engine::SpriteRenderer>();
        const std::string sprite = std::filesystem::path(r->sprite().path).stem().string();
        EXPECT_NE(sprite, "bottom") << "a slope over ground shows no underside";
        // Keeps the lowest edge of all earth tiles, to show how deep the slope's fill goes.
        if (sprite == "fill") lowest = std::min(lowest, r->bounds().min.y);
        if (sprite == "top") slopeBand = r->orderInLayer();
    }
    // The slope's rectangle alone, one unit thick, gets no lower than about 3.03 near its foot (4
    // minus the cosine of 15 degrees). An edge below 2.5 proves that the earth was extended down
    // into the floor.
    EXPECT_LT(lowest, 2.5f) << "the slope's earth does not reach down into the floor";
    // No floor grass floats in the hole beneath the slope.
    for (const auto& strip : strips(*level))
        for (const Tile& t : strip)
            if (t.sprite == "top" && t.bounds.max.y < 4.1f && t.bounds.min.y > 3.0f) {
                // The height window selects grass near the floor's top at 4 and leaves out the
                // plateau's at 5.55.
                floorBand = t.order;
                // The slope's foot is at x 10. The limit of 10.6 lets a last piece of floor grass
                // begin slightly beyond it, but none further in.
                EXPECT_LT(t.bounds.min.x, 10.6f) << "floor grass under the slope at x " << t.bounds.min.x;
            }
    // Both bands must have been found before they are dereferenced below. This also keeps the
    // grass check above from passing on a floor with no grass at all.
    ASSERT_TRUE(floorBand.has_value()) << "the floor before the slope has its grass";
    ASSERT_TRUE(slopeBand.has_value());
    EXPECT_GT(*slopeBand, *floorBand) << "the slope's grass lies over the floor's at the foot";
}

TEST_F(GroundArtTest, NoGrassGrowsOnABankUnderASlide) {
    // A slide falling 15 degrees and, 0.85 under its top, the bank it lies on.
    engine::GameObject* level =
        build(json::array({rect(1, "Ground", 0, 3, 20, 3), rect(2, "GroundSlide", 4, 6.5, 8, 0.5, 15),
                           rect(3, "Ground", 4, 5.65, 8, 1.5, 15)}));
    // Both turned rectangles start at x 4 and fall at the same angle, so the distance between
    // their tops stays at 0.85. The slide is 0.5 thick, which leaves a gap of about 0.33 between
    // them: the bank must lose its grass without being touched.
    ASSERT_NE(level, nullptr);
    // The slide is turned by the same angle, so it is the strip name that leaves only the bank in
    // this list.
    auto banks = turnedStrips(*level, "GroundArt");
    ASSERT_EQ(banks.size(), 1u);
    int fill = 0;
    for (std::size_t j = 0; j < banks[0]->childCount(); ++j) {
        auto* r = banks[0]->child(j).gameObject().getComponent<engine::SpriteRenderer>();
        const std::string sprite = std::filesystem::path(r->sprite().path).stem().string();
        EXPECT_NE(sprite, "top") << "grass under the slide";
        EXPECT_NE(sprite, "end") << "a grass cap pokes out under the slide";
        // The comparison adds 1 for each earth tile and 0 for any other.
        fill += sprite == "fill";
    }
    // Without this count, a bank with no art at all would pass the two checks in the loop.
    EXPECT_GT(fill, 0) << "the bank is drawn as earth";
}

}  // namespace
}  // namespace leveltest
