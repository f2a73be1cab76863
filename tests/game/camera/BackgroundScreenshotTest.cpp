// Renders the camera part of the scene headlessly with the world-0 layers and
// checks the picture: every layer draws, nothing is a placeholder, and the
// joins between tiles do not show. The frames are written to the build's
// test-shots folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "game/GameFixture.h"
#include "level/CameraFollow.h"
#include "level/ScrollingBackground.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameImage.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestFolder.h"

using Vestro::Game::Controller::CameraFollow;

namespace {

constexpr int kW = 1280, kH = 720;

int channelDiff(engine::Pixel a, engine::Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Mean difference between columns x and x + 1 over rows [y0, y1).
double columnStep(const engine::FrameImage& img, int x, int y0, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y) sum += channelDiff(img.at(x, y), img.at(x + 1, y));
    return sum / std::max(1, y1 - y0);
}

class BackgroundScreenshotTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        attachRenderer(kW, kH, false);
        ASSERT_TRUE(renderer);
        auto tpl = templates->load("scene/camera.json");
        ASSERT_TRUE(tpl);
        ASSERT_NE(tpl->instantiate(*scene, {0, 0}), nullptr);
        camera = CameraFollow::instance->gameObject().getComponent<engine::Camera>();
        layers = scene->findComponents<ScrollingBackground>();
        ASSERT_EQ(layers.size(), 4u);
        scene->find("Camera/CameraSize")->setActive(false);  // the size label is not part of the art
    }

    engine::FrameImage shoot(const std::string& name) {
        frame();
        std::string file = testsupport::shotPath("vestro-bg-" + name + ".png").string();
        EXPECT_TRUE(renderer->savePng(file));
        std::cout << "screenshot: " << file << "\n";
        return renderer->lastFrame();
    }
    void showOnly(std::size_t layer) {
        for (std::size_t i = 0; i < layers.size(); ++i)
            layers[i]->transform().parent()->gameObject().setActive(i == layer);
    }
    // The colour step across the right edge of `tile` and the largest step just inside the tiles on
    // either side, over the rows the tile covers. False when that edge is not in the frame.
    bool joinSteps(const engine::FrameImage& img, engine::GameObject& tile, double& across, double& inside) const {
        engine::Bounds b = tile.getComponent<engine::SpriteRenderer>()->bounds();
        int x = static_cast<int>(std::floor(camera->worldToScreenPoint({b.max.x, 0}).x));
        if (x < 6 || x > kW - 8) return false;
        int y0 = std::max(0, static_cast<int>(camera->worldToScreenPoint({0, b.max.y}).y) + 2);
        int y1 = std::min(kH, static_cast<int>(camera->worldToScreenPoint({0, b.min.y}).y) - 2);
        if (y0 >= y1) return false;
        across = std::max({columnStep(img, x - 1, y0, y1), columnStep(img, x, y0, y1), columnStep(img, x + 1, y0, y1)});
        inside = std::max(columnStep(img, x - 5, y0, y1), columnStep(img, x + 4, y0, y1));
        return true;
    }
    static bool shows(double across, double inside) { return across > 2.0 * inside + 3.0; }

    int magentaPixels(const engine::FrameImage& img) const {
        int n = 0;
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) {
                engine::Pixel p = img.at(x, y);
                if (p.r > 230 && p.g < 40 && p.b > 230) ++n;
            }
        return n;
    }

    engine::Camera* camera = nullptr;
    std::vector<ScrollingBackground*> layers;
};

TEST_F(BackgroundScreenshotTest, TheFourLayersDrawWithoutPlaceholdersOrErrors) {
    seconds(2.3f);  // scrolled to an arbitrary place
    engine::FrameImage img = shoot("composite");
    EXPECT_EQ(magentaPixels(img), 0);
    EXPECT_FALSE(engine::Log::contains("sprites/backgrounds", engine::LogLevel::Warning));
    // Sky blue along the top (clouds aside), greens at the bottom.
    int blueColumns = 0;
    for (int x = 0; x < kW; x += 8) {
        engine::Pixel p = img.at(x, 4);
        if (p.b > p.r + 60) ++blueColumns;
    }
    EXPECT_GT(blueColumns, kW / 8 / 2);
    engine::Pixel bottom = img.at(kW / 2, kH - 4);
    EXPECT_GT(bottom.g, bottom.r + 40);
    EXPECT_GT(bottom.g, bottom.b + 20);

    for (std::size_t i = 0; i < layers.size(); ++i) {
        showOnly(i);
        engine::FrameImage one = shoot("layer" + std::to_string(i + 1));
        EXPECT_EQ(magentaPixels(one), 0) << "layer " << i + 1;
        EXPECT_GT(renderer != nullptr ? render->lastDrawCount() : 0u, 0u) << "layer " << i + 1;
    }
}

TEST_F(BackgroundScreenshotTest, TheJoinsBetweenTilesDoNotShow) {
    frame();  // the strips are built
    int joinsChecked = 0;
    // Each layer is slid so that one join falls at these places of the view (world units from its centre).
    for (float joinAt : {-5.3f, 0.37f, 6.1f}) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            showOnly(i);
            engine::Transform& strip = layers[i]->transform();
            auto tiles = layers[i]->tiles();
            float join = tiles[1]->getComponent<engine::SpriteRenderer>()->bounds().max.x;
            strip.translate({camera->transform().position().x + joinAt - join, 0});
            engine::FrameImage img = shoot("join-layer" + std::to_string(i + 1));
            tiles = layers[i]->tiles();
            for (std::size_t k = 0; k + 1 < tiles.size(); ++k) {
                double across = 0, inside = 0;
                if (!joinSteps(img, *tiles[k], across, inside)) continue;
                EXPECT_FALSE(shows(across, inside)) << "layer " << i + 1 << ": the join after " << tiles[k]->name()
                                                    << " shows (" << across << " against " << inside << " inside)";
                ++joinsChecked;
            }
        }
    }
    EXPECT_GE(joinsChecked, 12);  // every layer, every place
}

TEST_F(BackgroundScreenshotTest, AJoinLeftOpenByATenthOfAUnitWouldShow) {
    // The join check itself: a hairline gap between two tiles must be caught.
    frame();
    for (std::size_t i : {1u, 2u, 3u}) {  // the hill layers, where the sky shows through a gap
        showOnly(i);
        auto tiles = layers[i]->tiles();
        float join = tiles[1]->getComponent<engine::SpriteRenderer>()->bounds().max.x;
        layers[i]->transform().translate({camera->transform().position().x + 1.3f - join, 0});
        tiles[2]->transform().translate({0.1f, 0});
        engine::FrameImage img = shoot("gap-layer" + std::to_string(i + 1));
        double across = 0, inside = 0;
        ASSERT_TRUE(joinSteps(img, *tiles[1], across, inside));
        EXPECT_TRUE(shows(across, inside)) << "layer " << i + 1 << ": " << across << " against " << inside;
    }
}

TEST_F(BackgroundScreenshotTest, ZoomedFullyOutTheLayersStillFillTheView) {
    camera->setOrthographicSize(10);
    // ZoomoutZoomIn keeps the size within its range; 10 is its top.
    seconds(1.0f);
    ASSERT_FLOAT_EQ(camera->orthographicSize(), 10.0f);
    engine::FrameImage img = shoot("zoom10");
    EXPECT_EQ(magentaPixels(img), 0);
    engine::Bounds view = camera->viewBounds();
    for (auto* layer : layers) {
        auto tiles = layer->tiles();
        EXPECT_LE(tiles.front()->getComponent<engine::SpriteRenderer>()->bounds().min.x, view.min.x);
        EXPECT_GE(tiles.back()->getComponent<engine::SpriteRenderer>()->bounds().max.x, view.max.x);
        for (auto* t : tiles) {
            engine::Bounds b = t->getComponent<engine::SpriteRenderer>()->bounds();
            EXPECT_LE(b.min.y, view.min.y) << "layers reach below the view";
        }
    }
    engine::Pixel bottom = img.at(kW / 3, kH - 2);
    EXPECT_GT(bottom.g, bottom.r + 30);
}

}  // namespace
