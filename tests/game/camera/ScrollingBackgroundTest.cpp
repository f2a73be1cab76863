// Background layers: constant scrolling on game time and tile recycling once
// a tile has left the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "level/ScrollingBackground.h"
#include "platform/assets/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ParamText.h"

namespace {

// Wider than the 16 units of the view, so two neighbouring tiles are enough to cover it wherever
// it stands.
constexpr float kTileW = 24.0f;

class ScrollingBackgroundTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        camObj = &scene->createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = &camObj->addComponent<engine::Camera>();
        // The view is 9 units high and 9 * 1280 / 720 = 16 wide. The recycling positions in the
        // tests below are worked out from this.
        cam->setPixelSize({1280, 720});
        cam->setOrthographicSize(4.5f);  // 16 x 9 units: the view is camera x +- 8
    }

    // A layer with tiles at these local x (pivots centred, 24 x 10 units each).
    ScrollingBackground& layer(std::vector<float> xs, bool looping = true, bool scrolling = true) {
        // Inactive until the tiles are attached, because the strip is collected from the children
        // when the layer starts.
        layerObj = &scene->createObject("Layer", nullptr, false);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            engine::GameObject& t = scene->createObject("Tile" + std::to_string(i + 1), &layerObj->transform());
            t.transform().setLocalPosition({xs[i], 0});
            auto& s = t.addComponent<engine::SpriteRenderer>();
            s.setSprite({"sprites/backgrounds/bg1_sky.svg"});
            // An explicit size, so the bounds used for recycling do not depend on the dimensions
            // of the image.
            s.setSize({kTileW, 10});
        }
        auto& bg = layerObj->addComponent<ScrollingBackground>();
        bg.isLooping = looping;
        // The same name sets the flag with an argument and reads it without one.
        bg.Scroll(scrolling);
        // The default speed is not zero and would shift the strip. With it cleared, tiles change
        // place through recycling alone unless a test sets a speed.
        bg.speed = {0, 0};
        layerObj->setActive(true);
        return bg;
    }
    std::vector<std::string> order(const ScrollingBackground& bg) const {
        std::vector<std::string> names;
        for (auto* t : bg.tiles()) names.push_back(t->name());
        return names;
    }
    // World x, not the local x the tile was given. The tile must exist under the layer, as the
    // result of the search is used directly.
    float xOf(const std::string& tile) const { return scene->find("Layer/" + tile)->transform().position().x; }

    engine::GameObject* camObj = nullptr;
    engine::Camera* cam = nullptr;
    engine::GameObject* layerObj = nullptr;
};

TEST_F(ScrollingBackgroundTest, ANewLayerHasTheAuthoredDefaultsAndDoesNotScroll) {
    ScrollingBackground bg;
    EXPECT_EQ(bg.speed, (engine::Vec2{10, 10}));
    // Speed and direction are multiplied axis by axis, so the defaults give 10 units per second to
    // the left and no vertical motion.
    EXPECT_EQ(bg.direction, (engine::Vec2{-1, 0}));
    EXPECT_FALSE(bg.isLinkedToCamera);
    EXPECT_FALSE(bg.isLooping);
    EXPECT_FALSE(bg.Scroll());
}

TEST_F(ScrollingBackgroundTest, ALayerThatIsNotScrollingNeverMovesNorRecycles) {
    // Looping is on and a speed is set below, so the scrolling flag alone is what holds the layer
    // still.
    auto& bg = layer({-24, 0, 24}, true, false);
    bg.speed = {10, 10};
    bg.direction = {-1, 1};
    camObj->transform().setPosition({200, 0});  // every tile left of the camera and out of view
    frames(30);
    EXPECT_EQ(layerObj->transform().position(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(xOf("Tile1"), -24);
    EXPECT_EQ(order(bg), (std::vector<std::string>{"Tile1", "Tile2", "Tile3"}));
}

TEST_F(ScrollingBackgroundTest, AScrollingLayerMovesBySpeedTimesDirectionOnGameTime) {
    auto& bg = layer({-24, 0, 24}, false);
    bg.speed = {3, 2};
    bg.direction = {-1, 0.5f};
    frames(60);
    // One second at 3 * -1 and 2 * 0.5 moves the layer by (-3, 1).
    EXPECT_NEAR(layerObj->transform().position().x, -3.0f, 1e-3f);
    EXPECT_NEAR(layerObj->transform().position().y, 1.0f, 1e-3f);
    EXPECT_EQ(camObj->transform().position(), (engine::Vec2{0, 0}));  // not linked

    scene->time().setTimeScale(0.0f);
    frames(60);
    EXPECT_NEAR(layerObj->transform().position().x, -3.0f, 1e-3f);
    scene->time().setTimeScale(2.0f);
    frames(30);
    // 30 frames at double speed are one more second of game time, three more units to the left.
    // The frozen 60 frames in between added nothing.
    EXPECT_NEAR(layerObj->transform().position().x, -6.0f, 1e-3f);
}

TEST_F(ScrollingBackgroundTest, MovesAlongItsOwnAxesAndDragsALinkedCameraAlongItsAxes) {
    auto& bg = layer({0}, false);
    layerObj->transform().setLocalRotation(90);  // its x axis points up
    bg.speed = {2, 0};
    bg.direction = {1, 0};
    bg.isLinkedToCamera = true;
    frames(60);
    EXPECT_NEAR(layerObj->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(layerObj->transform().position().y, 2.0f, 1e-3f);
    // The camera receives the same motion of two units but along its own axes, so it goes right
    // while the turned layer goes up.
    EXPECT_NEAR(camObj->transform().position().x, 2.0f, 1e-3f);  // the camera is not turned
    EXPECT_NEAR(camObj->transform().position().y, 0.0f, 1e-3f);
}

TEST_F(ScrollingBackgroundTest, TheStripIsTheDirectChildrenWithARendererOrderedByWorldX) {
    engine::GameObject& holder = scene->createObject("Layer", nullptr, false);
    layerObj = &holder;
    // Created out of order, so the result must come from sorting. B and B2 share the same x and
    // must keep the order in which they were created.
    for (auto [name, x] : std::vector<std::pair<std::string, float>>{{"C", 24}, {"A", -24}, {"B", 0}, {"B2", 0}}) {
        auto& t = scene->createObject(name, &holder.transform());
        t.transform().setLocalPosition({x, 0});
        t.addComponent<engine::SpriteRenderer>().setSprite({"sprites/backgrounds/bg1_sky.svg"});
    }
    // Neither this child, which has no renderer, nor the nested one, which has a renderer but sits
    // a level deeper, may appear in the strip.
    scene->createObject("NoRenderer", &holder.transform());
    auto& grandChild = scene->createObject("Nested", holder.transform().find("A"));
    grandChild.addComponent<engine::SpriteRenderer>();
    auto& bg = holder.addComponent<ScrollingBackground>();
    bg.isLooping = true;
    holder.setActive(true);
    frame();
    EXPECT_EQ(order(bg), (std::vector<std::string>{"A", "B", "B2", "C"}));

    // Not looping: nothing is prepared.
    auto& other = scene->createObject("Other", nullptr, false);
    scene->createObject("T", &other.transform()).addComponent<engine::SpriteRenderer>();
    auto& plain = other.addComponent<ScrollingBackground>();
    other.setActive(true);
    frame();
    // The child does have a renderer, so the strip is empty because looping is off and not for
    // want of tiles.
    EXPECT_TRUE(plain.tiles().empty());
}

struct RecycleCase {
    float cameraX;
    bool recycled;
    const char* why;
};
void PrintTo(const RecycleCase& c, std::ostream* os) { *os << "camera at x = " << c.cameraX << ": " << c.why; }

class RecycleTest : public ScrollingBackgroundTest, public ::testing::WithParamInterface<RecycleCase> {};

// Tile1 spans x in [-36, -12] with its pivot at -24; the view is camera x +- 8.
TEST_P(RecycleTest, TheFirstTileMovesToTheEndOnlyOnceItIsLeftOfTheCameraAndOutOfView) {
    const RecycleCase c = GetParam();
    // With the camera at -3.5 the view starts at -11.5, just right of the tile's edge at -12, and
    // the tile moves. At -4 the view starts at -12, and touching still counts as seen. At -60 the
    // tile is out of view but on the right, so it stays.
    camObj->transform().setPosition({c.cameraX, 0});
    auto& bg = layer({-24, 0, 24});
    frame();
    if (c.recycled) {
        // The last tile's pivot at 24 plus its width of 24. The list is reordered along with the
        // position.
        EXPECT_FLOAT_EQ(xOf("Tile1"), 48.0f) << c.why;
        EXPECT_EQ(order(bg), (std::vector<std::string>{"Tile2", "Tile3", "Tile1"})) << c.why;
    } else {
        EXPECT_FLOAT_EQ(xOf("Tile1"), -24.0f) << c.why;
        EXPECT_EQ(order(bg), (std::vector<std::string>{"Tile1", "Tile2", "Tile3"})) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(CameraPositions, RecycleTest,
                         ::testing::Values(RecycleCase{0.0f, true, "left of the camera and out of view"},
                                           RecycleCase{-3.5f, true, "the view begins half a unit right of its edge"},
                                           RecycleCase{-4.0f, false, "its right edge lies on the view's left edge"},
                                           RecycleCase{-20.0f, false, "left of the camera but still in view"},
                                           RecycleCase{-24.0f, false, "level with the camera, not left of it"},
                                           RecycleCase{-60.0f, false, "right of the camera and out of view"}),
                         [](const auto& info) {
                             return "CameraAt" + testsupport::nameOf(testsupport::numberText(info.param.cameraX));
                         });

TEST_F(ScrollingBackgroundTest, AnyCameraThatStillSeesTheTileHoldsItBack) {
    camObj->transform().setPosition({0, 0});
    auto& second = scene->createObject("Minimap");
    // This camera is centred on Tile1, so the tile is in its view whatever its size, while the
    // main camera at 0 no longer sees it.
    second.transform().setPosition({-24, 0});
    second.addComponent<engine::Camera>().setPixelSize({1280, 720});
    layer({-24, 0, 24});
    frame();
    EXPECT_FLOAT_EQ(xOf("Tile1"), -24.0f);
    // A camera whose object is inactive has no say, so one more frame is enough for the tile to
    // move.
    second.setActive(false);
    frame();
    EXPECT_FLOAT_EQ(xOf("Tile1"), 48.0f);
}

TEST_F(ScrollingBackgroundTest, AtMostOneTileMovesEachFrame) {
    auto& bg = layer({-24, 0, 24});
    // All three tiles qualify at once, so one move per frame is a limit of the layer and not a
    // result of the positions.
    camObj->transform().setPosition({500, 0});  // every tile is behind the camera and out of view
    frame();
    EXPECT_EQ(order(bg), (std::vector<std::string>{"Tile2", "Tile3", "Tile1"}));
    EXPECT_FLOAT_EQ(xOf("Tile1"), 48.0f);
    EXPECT_FLOAT_EQ(xOf("Tile2"), 0.0f);
    frame();
    EXPECT_EQ(order(bg), (std::vector<std::string>{"Tile3", "Tile1", "Tile2"}));
    // Measured from Tile1, which became the last tile in the frame before: 48 + 24.
    EXPECT_FLOAT_EQ(xOf("Tile2"), 72.0f);
}

TEST_F(ScrollingBackgroundTest, ARecycledTileKeepsItsHeightAndStepsByTheLastTilesWidth) {
    auto& bg = layer({-24, 0, 24});
    scene->find("Layer/Tile1")->transform().setLocalPosition({-24, 3});
    // The last tile is made wider than the one that moves, so the two widths can be told apart:
    // the step must be 30 and not 24.
    scene->find("Layer/Tile3")->getComponent<engine::SpriteRenderer>()->setSize({30, 10});
    frame();
    EXPECT_EQ(order(bg).back(), "Tile1");
    EXPECT_FLOAT_EQ(xOf("Tile1"), 24.0f + 30.0f);
    EXPECT_FLOAT_EQ(scene->find("Layer/Tile1")->transform().position().y, 3.0f);
}

TEST_F(ScrollingBackgroundTest, AScrollingStripUnderTheCameraStaysUnbrokenAndCoversTheView) {
    // Tiles under the camera, as the scene builds them: the view never shows a gap.
    auto& bg = layer({-24, 0, 24});
    // Under the camera the strip travels with it, so the camera's own motion cancels out and the
    // layer's 9 units per second are what moves tiles through the view.
    layerObj->transform().setParent(&camObj->transform(), false);
    bg.speed = {9, 0};
    frame();  // the strip is built when the layer starts
    ASSERT_EQ(bg.tiles().size(), 3u);
    int recycled = 0;
    // Tile1 has gone to the end already in the start frame, since its right edge at -12 is left of
    // the view's edge at -8. Counting therefore begins with Tile2 in front, whose right edge at 12
    // has 20 units to go.
    std::string firstBefore = order(bg).front();
    for (int f = 0; f < 600; ++f) {
        camObj->transform().translate({5.0f / 60.0f, 0.0f});  // the runner's camera moves too
        frame();
        // Read again after the frame, because recycling changes the order of the list.
        auto tiles = bg.tiles();
        ASSERT_EQ(tiles.size(), 3u);
        for (std::size_t i = 1; i < tiles.size(); ++i)
            ASSERT_NEAR(tiles[i]->transform().position().x - tiles[i - 1]->transform().position().x, kTileW, 1e-3f)
                << "frame " << f;
        float left = tiles.front()->transform().position().x - kTileW / 2;
        float right = tiles.back()->transform().position().x + kTileW / 2;
        float camX = camObj->transform().position().x;
        ASSERT_LE(left, camX - 8.0f) << "frame " << f;
        ASSERT_GE(right, camX + 8.0f) << "frame " << f;
        // At most one tile moves per frame, so a change of the front tile stands for exactly one
        // recycling.
        if (order(bg).front() != firstBefore) ++recycled, firstBefore = order(bg).front();
    }
    // 90 units went by: the first tile leaves after 20 units, the next ones every 24.
    EXPECT_EQ(recycled, 3);
}

TEST_F(ScrollingBackgroundTest, ADestroyedTileLeavesTheStrip) {
    auto& bg = layer({-24, 0, 24});
    // From here the view is -38 to -22 and still shows Tile1, so the strip is built without
    // anything being recycled yet.
    camObj->transform().setPosition({-30, 0});
    frame();
    scene->destroy(*scene->find("Layer/Tile2"));
    frame();
    camObj->transform().setPosition({500, 0});
    frame();
    frame();
    // Two frames at 500 recycle twice: Tile1 goes behind Tile3, then Tile3 behind Tile1. The
    // original order is back, with Tile2 gone from it.
    EXPECT_EQ(order(bg), (std::vector<std::string>{"Tile1", "Tile3"}));
}

TEST_F(ScrollingBackgroundTest, TheLayerIsAuthoredByTemplateWithItsCamera) {
    nlohmann::json j = R"({
      "name": "Root",
      "children": [
        {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 4.5}]},
        {"name": "Layer", "components": [{"type": "ScrollingBackground", "camera": "Cam", "speed": [4, 0],
                                          "direction": [-1, 0], "isLinkedToCamera": false, "isLooping": true,
                                          "isScrolling": true}],
         "children": [{"name": "T1", "position": [0, 0], "components": [{"type": "SpriteRenderer", "size": [24, 10],
                                                                       "sprite": "sprites/backgrounds/bg1_sky.svg"}]}]}
      ]
    })"_json;
    engine::Template tpl(*templates, "test/layer.json", j);
    engine::GameObject* root = tpl.instantiate(*scene, {0, 0});
    ASSERT_NE(root, nullptr);
    auto* bg = scene->find("Root/Layer")->getComponent<ScrollingBackground>();
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->Scroll());
    EXPECT_EQ(bg->speed, (engine::Vec2{4, 0}));
    frames(60);
    // The sign comes from the direction: 4 * -1 over one second.
    EXPECT_NEAR(scene->find("Root/Layer")->transform().position().x, -4.0f, 1e-3f);
    EXPECT_EQ(bg->tiles().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ScrollingBackgroundTest, ACameraThatDrawsNothingStillKeepsTheStripAroundItsView) {
    // As in the scene: the layer names its camera, and a menu covering the
    // world stops that camera drawing while the layer goes on scrolling.
    nlohmann::json tile = {
        {"components",
         {{{"type", "SpriteRenderer"}, {"sprite", "sprites/backgrounds/bg1_sky.svg"}, {"size", {24, 10}}}}}};
    nlohmann::json j = {{"name", "Root"},
                        {"children",
                         {{{"name", "View"}, {"components", {{{"type", "Camera"}, {"orthographicSize", 4.5}}}}},
                          {{"name", "Strip"},
                           {"components",
                            {{{"type", "ScrollingBackground"},
                              {"camera", "View"},
                              {"speed", {2, 0}},
                              {"isLooping", true},
                              {"isScrolling", true}}}},
                           {"children", {tile, tile, tile}}}}}};
    // The three children are copies of one tile, so they are told apart here. B is given no
    // position of its own and sits at the strip's origin.
    j["children"][1]["children"][0]["name"] = "A";
    j["children"][1]["children"][0]["position"] = {-24, 0};
    j["children"][1]["children"][1]["name"] = "B";
    j["children"][1]["children"][2]["name"] = "C";
    j["children"][1]["children"][2]["position"] = {24, 0};
    engine::Template tpl(*templates, "test/strip.json", j);
    // Placing the root at x = 100 puts the tiles at 76, 100 and 124 in world space and the view
    // between 92 and 108.
    engine::GameObject* root = tpl.instantiate(*scene, {100, 0});
    ASSERT_NE(root, nullptr);
    auto* view = root->transform().find("View")->gameObject().getComponent<engine::Camera>();
    view->setPixelSize({1280, 720});
    camObj->setActive(false);  // only the layer's own camera
    auto* bg = root->transform().find("Strip")->gameObject().getComponent<ScrollingBackground>();
    frame();

    view->setEnabled(false);
    // At 2 units per second to the left this is 60 units, more than two tile widths, so the strip
    // must recycle several times while the camera is disabled.
    seconds(30.0f);
    view->setEnabled(true);
    frames(2);
    // The view, x 92 to 108, is covered by tiles from end to end.
    float covered = 92.0f;
    // Walks the tiles from left to right and extends the covered stretch when a tile begins no
    // later than where it ends so far; a gap stops it growing. With tiles near 88, 112 and 136 it
    // goes from 92 to about 100, 124 and 148.
    for (auto* t : bg->tiles()) {
        const float x = t->transform().position().x;
        if (x - kTileW / 2 <= covered + 1e-3f) covered = std::max(covered, x + kTileW / 2);
    }
    EXPECT_GE(covered, 108.0f) << "the strip was sent off to the right while the camera drew nothing";
}

}  // namespace
