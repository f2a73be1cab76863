// Renders a small fixture scene headlessly through the whole frame (scene
// step, RenderSystem, software renderer) and checks named regions of the
// picture, not file bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestFolder.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr int kBgR = 0x20, kBgG = 0x30, kBgB = 0x40;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = headless(320, 180);
        ASSERT_TRUE(renderer);
        system = &scene.addSystem(std::make_unique<RenderSystem>(renderer.get()));

        // 180 px for 10 world units: 18 px a unit, the origin at (160, 90).
        GameObject& camObj = scene.createObject("Main Camera");
        camObj.setTag("MainCamera");
        Camera& cam = camObj.addComponent<Camera>();
        cam.setOrthographicSize(5);
        cam.setBackgroundColor({kBgR / 255.0f, kBgG / 255.0f, kBgB / 255.0f, 1});

        // Blue is created first but sits on a later layer, so it covers red.
        blue = &sprite("Blue", "sprites/blue.svg", {-3, 1}, {2, 2});
        blue->setSortingLayer("Foreground");
        red = &sprite("Red", "sprites/red.svg", {-4, 0}, {3, 3});
        SpriteRenderer& wide = sprite("Wide", "sprites/wide.svg", {4, 0}, {4, 2});
        wide.transform().setLocalRotation(90);  // green end down, yellow end up

        GameObject& fx = scene.createObject("Sparks");
        fx.transform().setPosition({0, -3});
        ParticleSystem& p = fx.addComponent<ParticleSystem>();
        p.startColor = {1, 0.9f, 0.3f, 1};
        p.spread = 360;
        p.bursts = {{0, 30}};

        // Overlays added out of order: they must still draw by order.
        system->addOverlay(RenderSystem::kOverlayAds, [](Renderer& r) {
            r.fillRect({250, 140, 60, 30}, {0, 1, 0, 1});
        });
        system->addOverlay(RenderSystem::kOverlayDebug, [](Renderer& r) {
            r.fillRect({270, 150, 50, 30}, {1, 1, 1, 1});
        });
        system->addOverlay(RenderSystem::kOverlayUi, [](Renderer& r) {
            TextStyle s;
            s.size = 16;
            s.face = FontFace::Bold;
            r.drawText("Vestro 123", {8, 8, 200, 30}, s);
        });
    }

    SpriteRenderer& sprite(const std::string& name, const std::string& path, Vec2 pos, Vec2 size) {
        GameObject& o = scene.createObject(name);
        o.transform().setPosition(pos);
        auto& s = o.addComponent<SpriteRenderer>();
        s.setSprite({path});
        s.setSize(size);
        return s;
    }

    FrameImage frame() {
        scene.step(1.0f / 60.0f);
        return renderer->lastFrame();
    }

    std::unique_ptr<Renderer> renderer;
    Scene scene;
    RenderSystem* system = nullptr;
    SpriteRenderer* red = nullptr;
    SpriteRenderer* blue = nullptr;
};

}  // namespace

TEST_F(ScreenshotTest, FixtureSceneLooksRight) {
    for (int i = 0; i < 6; ++i) scene.step(1.0f / 60.0f);  // let the sparks spread
    FrameImage img = frame();
    std::string file = testsupport::shotPath("vestro-render-fixture.png").string();
    ASSERT_TRUE(renderer->savePng(file));
    std::cout << "screenshot: " << file << "\n";

    // Background.
    EXPECT_TRUE(pixelIs(img, 300, 20, kBgR, kBgG, kBgB, 2));
    // Red's centre (-4, 0) -> (88, 90), and a part of it that blue does not cover.
    EXPECT_TRUE(pixelIs(img, 88, 100, 0xe0, 0x20, 0x20));
    EXPECT_TRUE(pixelIs(img, 70, 108, 0xe0, 0x20, 0x20));
    // Where the two overlap, blue (Foreground) is on top: world (-3.25, 0.75) -> (101, 76).
    EXPECT_TRUE(pixelIs(img, 101, 76, 0x20, 0x40, 0xe0));
    // Just outside red's right edge at world x = -2.5 (pixel 115) below blue: background.
    EXPECT_TRUE(pixelIs(img, 117, 100, kBgR, kBgG, kBgB, 2));
    // The turned wide sprite at (4, 0) -> (232, 90): yellow above, green below.
    EXPECT_TRUE(pixelIs(img, 232, 70, 0xf0, 0xd0, 0x20, 20));
    EXPECT_TRUE(pixelIs(img, 232, 110, 0x20, 0xc0, 0x40, 20));
    // Sparks around (0, -3) -> (160, 144): light, yellowish pixels.
    EXPECT_GT(pixelsUnlike(img, 140, 124, 40, 40, kBgR, kBgG, kBgB, 40), 20);
    // The text is in its box, and nothing is drawn right of it.
    EXPECT_GT(pixelsUnlike(img, 8, 8, 110, 22, kBgR, kBgG, kBgB), 40);
    EXPECT_EQ(pixelsUnlike(img, 130, 4, 60, 30, kBgR, kBgG, kBgB, 4), 0);
    // Overlays by order: the ads rectangle (300) covers the debug one (200).
    EXPECT_TRUE(pixelIs(img, 290, 160, 0, 255, 0, 1));
    EXPECT_TRUE(pixelIs(img, 315, 175, 255, 255, 255, 1));
}

TEST_F(ScreenshotTest, HiddenAndMovedSpritesFollowTheirState) {
    red->setVisibleFlag(false);
    blue->transform().setPosition({100, 0});  // out of view: not drawn
    FrameImage img = frame();
    EXPECT_TRUE(pixelIs(img, 88, 100, kBgR, kBgG, kBgB, 2));
    EXPECT_TRUE(pixelIs(img, 101, 76, kBgR, kBgG, kBgB, 2));
    EXPECT_EQ(system->lastDrawCount(), 2u);  // the wide sprite and the sparks
}

TEST_F(ScreenshotTest, ColliderDebugViewDrawsWorldPolylinesWhenShown) {
    // A square around red's box, world units.
    system->setDebugShapeProvider([] {
        return std::vector<DebugShape>{
            {{{-5.5f, -1.5f}, {-2.5f, -1.5f}, {-2.5f, 1.5f}, {-5.5f, 1.5f}}, true, {1, 0, 1, 1}}};
    });
    red->setVisibleFlag(false);
    blue->setVisibleFlag(false);
    FrameImage off = frame();
    EXPECT_TRUE(pixelIs(off, 88, 117, kBgR, kBgG, kBgB, 2));
    system->toggleDebugShapes();
    EXPECT_TRUE(system->debugShapesShown());
    FrameImage on = frame();
    // World y = -1.5 is screen row 117; x = -5.5 is column 61.
    EXPECT_TRUE(pixelIs(on, 88, 117, 255, 0, 255, 1));
    EXPECT_TRUE(pixelIs(on, 61, 90, 255, 0, 255, 1));
    EXPECT_TRUE(pixelIs(on, 88, 90, kBgR, kBgG, kBgB, 2));  // an outline only
    // Drawn under the ads overlay and over the world.
    EXPECT_TRUE(pixelIs(on, 290, 160, 0, 255, 0, 1));
}

TEST_F(ScreenshotTest, WithoutACameraTheFrameIsBlackAndOverlaysStillDraw) {
    Camera::main(scene)->gameObject().setActive(false);
    FrameImage img = frame();
    EXPECT_TRUE(pixelIs(img, 88, 100, 0, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 290, 160, 0, 255, 0, 1));
    EXPECT_GT(pixelsUnlike(img, 8, 8, 110, 22, 0, 0, 0), 40);
}

TEST_F(ScreenshotTest, RemovedOverlaysStopDrawingAndAForgottenClipDoesNotLeak) {
    int id = system->addOverlay(RenderSystem::kOverlayUi + 1, [](Renderer& r) {
        r.pushClip({0, 0, 10, 10});  // never popped
        r.fillRect({0, 0, 320, 180}, {1, 0, 0, 1});
    });
    FrameImage img = frame();
    EXPECT_TRUE(pixelIs(img, 5, 5, 255, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 290, 160, 0, 255, 0, 1));  // later overlays are not clipped
    system->removeOverlay(id);
    img = frame();
    EXPECT_FALSE(pixelIs(img, 5, 5, 255, 0, 0, 1));
}

TEST(RenderSystemTest, WithoutARendererNothingIsDrawnAndNothingBreaks) {
    Scene scene;
    auto& system = scene.addSystem(std::make_unique<RenderSystem>(nullptr));
    int calls = 0;
    system.addOverlay(0, [&calls](Renderer&) { ++calls; });
    scene.createObject("Camera").addComponent<Camera>();
    scene.step(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
}
