// The menu screens drawn headless at the reference size with the game's own
// art; the shots are kept for review. A few pixels prove the art is drawn
// where the buttons are.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "MenusFixture.h"
#include "platform/assets/ContentFolder.h"
#include "platform/render/Renderer.h"
#include "support/TestFolder.h"

namespace menustest {
namespace {

namespace fs = std::filesystem;

class MenusScreenshotTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // Attached after the scene is built. If no renderer can be had, `renderer` stays null and
        // the skip keeps the test body from running, which is why at() and save() use it without a
        // check.
        attachRenderer(1280, 720);
        if (!renderer) GTEST_SKIP() << "no headless renderer here";
    }
    // Adds the offset to the spot where the named object is located and cuts the sum to whole
    // pixels. An unknown name fails the expectation but does not stop the test: reading goes on
    // from (0, 0) plus the offset.
    engine::Pixel at(const std::string& name, engine::Vec2 offset) {
        auto where = ui->locate(*scene, name);
        EXPECT_TRUE(where.has_value()) << name;
        engine::Vec2 p = where.value_or(engine::Vec2{}) + offset;
        return renderer->lastFrame().at(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void save(const std::string& name) const {
        fs::path shot = testsupport::shotPath(name);
        EXPECT_TRUE(renderer->savePng(shot.string()));
        std::cout << "screenshot: " << shot.string() << "\n";
    }
    // Green must lead both other channels by more than 40, so (60, 120, 50) passes and (100, 130,
    // 50) does not, since 130 is below 140.
    static bool green(engine::Pixel p) { return p.g > p.r + 40 && p.g > p.b + 40; }
    static bool gold(engine::Pixel p) { return p.r > 200 && p.g > 150 && p.b < 120; }
};

TEST_F(MenusScreenshotTest, MainMenu) {
    start();
    save("vestro-menus-main.png");
    EXPECT_TRUE(green(at("BtnPlay", {-150.0f, 20.0f}))) << "the Play button is drawn green";
}

TEST_F(MenusScreenshotTest, WorldMap) {
    openMap();
    save("vestro-menus-worldmap.png");
    EXPECT_TRUE(gold(at("StageButton1", {-55.0f, 0.0f}))) << "the first stage tile is drawn";
}

TEST_F(MenusScreenshotTest, MapView) {
    start();
    controller->ChoseUIActive(0);
    frames(2);
    save("vestro-menus-mapview.png");
    EXPECT_TRUE(green(at("BtnLevel1", {-40.0f, -30.0f}))) << "the level tile is drawn";
}

}  // namespace
}  // namespace menustest
