// The three pickups drawn headless over the sky, and the coin's burst just
// after a touch, written to PNGs for a look and checked for what must show.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "game/pickups/PickupFixture.h"
#include "hazards/Coint.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "support/TestFolder.h"

namespace pickuptest {
namespace {

constexpr int kW = 640, kH = 360;
constexpr int kSkyR = 0x8e, kSkyG = 0xd3, kSkyB = 0xf5;

class PickupScreenshotTest : public PickupFixture {
protected:
    void SetUp() override {
        PickupFixture::SetUp();
        attachRenderer(kW, kH, false);
        if (!renderer) return;
        engine::GameObject& camObj = scene->createObject("Main Camera");
        camObj.setTag("MainCamera");
        camObj.transform().setPosition({0.0f, 20.0f});
        auto& cam = camObj.addComponent<engine::Camera>();
        cam.setOrthographicSize(1.5f);  // 3 units high: 120 px a unit
        cam.setBackgroundColor({kSkyR / 255.0f, kSkyG / 255.0f, kSkyB / 255.0f, 1});
    }
    std::string save(const char* name) {
        std::string file = testsupport::shotPath(name).string();
        EXPECT_TRUE(renderer->savePng(file));
        std::cout << "screenshot: " << file << "\n";
        return file;
    }
    // Pixels in the box (screen pixels) that are not sky.
    int unlikeSky(int cx, int cy, int half) const {
        engine::FrameImage img = renderer->lastFrame();
        int n = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = cx - half; x < cx + half; ++x) {
                engine::Pixel p = img.at(x, y);
                if (std::abs(p.r - kSkyR) + std::abs(p.g - kSkyG) + std::abs(p.b - kSkyB) > 40) ++n;
            }
        return n;
    }
};

TEST_F(PickupScreenshotTest, TheThreePickupsShowWhereTheyArePlaced) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    place("templates/level/coin.json", {-1.5f, 20.0f});
    place("templates/pickups/health.json", {0.0f, 20.0f});
    place("templates/pickups/immortal.json", {1.5f, 20.0f});
    frame();
    save("vestro-pickups.png");
    // 1.5 units apart at 120 px a unit, centred on the screen.
    for (int cx : {320 - 180, 320, 320 + 180}) EXPECT_GT(unlikeSky(cx, 180, 25), 1000) << "at x = " << cx;
    EXPECT_EQ(unlikeSky(320 - 90, 180, 15), 0) << "nothing between them";
}

TEST_F(PickupScreenshotTest, ACollectedCoinBurstsWhereItWas) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    spawnRunner();
    auto* c = place("templates/level/coin.json", {0.0f, 20.0f}).getComponent<Vestro::Game::Coin::Coint>();
    ASSERT_NE(c, nullptr);
    c->onTriggerBegin(runnerCollider());
    frames(8);
    save("vestro-pickup-coin-burst.png");
    EXPECT_GT(unlikeSky(320, 180, 90), 200) << "the burst shows around the coin's place";
    EXPECT_EQ(unlikeSky(60, 60, 40), 0) << "and not far from it";
}

}  // namespace
}  // namespace pickuptest
