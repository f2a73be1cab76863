// Each runner drawn headless mid-jump over a ground strip, with the game's
// own content, written to a PNG for a look and checked for what must show.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "game/character/CharacterFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ParamText.h"
#include "support/TestFolder.h"

namespace charactertest {
namespace {

constexpr int kW = 640, kH = 360;
constexpr int kSkyR = 0x8e, kSkyG = 0xd3, kSkyB = 0xf5;

class CharacterScreenshotTest : public CharacterFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        attachRenderer(kW, kH, false);
        if (!renderer) return;
    }

    // A strip of ground tiles on a box of ground, top at y = 0.
    void groundStrip(float x0, float x1) {
        ground(x0, x1);
        for (float x = x0; x < x1; x += 1.0f) {
            engine::GameObject& tile = scene->createObject("Tile");
            tile.transform().setPosition({x + 0.5f, -0.5f});
            auto& s = tile.addComponent<engine::SpriteRenderer>();
            s.setSprite({"levels/art/ground.svg"});
            s.setSize({1.0f, 1.0f});
            s.setSortingLayer("Level");
        }
    }
};

TEST_P(CharacterScreenshotTest, TheRunnerMidJumpOverAGroundStrip) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    groundStrip(-12.0f, 40.0f);
    engine::GameObject& camObj = scene->createObject("Main Camera");
    camObj.setTag("MainCamera");
    auto& cam = camObj.addComponent<engine::Camera>();
    cam.setOrthographicSize(3.0f);  // 6 units high: 60 px a unit at 360 px
    cam.setBackgroundColor({kSkyR / 255.0f, kSkyG / 255.0f, kSkyB / 255.0f, 1});

    spawn(GetParam(), {0.0f, 0.0f});
    frames(20);
    tap();
    ASSERT_TRUE(frameUntil([&] { return !runner->grounded(); }, 30));
    frames(14);  // near the top of the jump
    ASSERT_GT(pos().y, 1.8f);
    camObj.transform().setPosition({pos().x + 1.0f, 1.6f});
    frame();

    std::string name = std::filesystem::path(GetParam()).stem().string();
    std::string file = testsupport::shotPath("vestro-runner-" + name + ".png").string();
    ASSERT_TRUE(renderer->savePng(file));
    std::cout << "screenshot: " << file << "\n";

    engine::FrameImage img = renderer->lastFrame();
    auto unlikeSky = [&](int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                engine::Pixel p = img.at(x, y);
                if (std::abs(p.r - kSkyR) + std::abs(p.g - kSkyG) + std::abs(p.b - kSkyB) > 40) ++n;
            }
        return n;
    };
    engine::Vec2 at = cam.worldToScreenPoint(pos());
    int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
    // The runner fills much of its box, and the air between it and the ground is sky.
    EXPECT_GT(unlikeSky(cx - 30, cy - 30, 60, 60), 60 * 60 / 3);
    int groundTop = static_cast<int>(cam.worldToScreenPoint({0, 0}).y);
    EXPECT_LT(unlikeSky(cx - 30, cy + 60, 60, groundTop - (cy + 60) - 2), 20);
    // The ground strip spans the picture.
    EXPECT_GT(unlikeSky(0, groundTop + 2, kW, 10), kW * 10 * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterScreenshotTest,
                         ::testing::Values("characters/pip.json", "characters/nova.json"),
                         [](const auto& info) { return testsupport::stemOf(info.param); });

}  // namespace
}  // namespace charactertest
