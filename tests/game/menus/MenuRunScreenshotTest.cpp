// A run started the way a player starts it: main menu, a while on the world
// map, a stage, a character, Play. The background layers must fill the view
// from the first frames of the run however long the menus took, and again on
// a second run begun after going back to the map. The frames are written to
// the build's test-shots folder for a look.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "game/GameFixture.h"
#include "game/GameHooks.h"
#include "level/CameraFollow.h"
#include "level/GameController.h"
#include "level/ScreenSlots.h"
#include "level/ScrollingBackground.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestFolder.h"

namespace menustest {
namespace {

namespace ScreenSlots = Vestro::Game::ScreenSlots;
using Vestro::Game::Controller::CameraFollow;
using Vestro::Game::Controller::GameController;

class MenuRunScreenshotTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
        attachRenderer(1280, 720);
        ASSERT_TRUE(renderer);
        render->setDrawing(false);  // only the frames looked at are drawn
        ASSERT_TRUE(Vestro::Game::startGame(*scene, {}));
        seconds(1.0f);
    }
    void startStageOne() {
        press("StageButton1");
        seconds(0.5f);
        press("BtnPlay");
        seconds(0.5f);
        ASSERT_EQ(shownSlot(), ScreenSlots::kHud) << "the run did not start";
    }
    void shoot(const std::string& name) {
        render->setDrawing(true);
        frame();
        render->setDrawing(false);
        auto file = testsupport::shotPath("vestro-menu-run-" + name + ".png");
        EXPECT_TRUE(renderer->savePng(file.string()));
        std::cout << "screenshot: " << file.string() << "\n";
    }
    // Every looping layer's tiles cover the main camera's view from side to side.
    void expectLayersFillTheView(const std::string& when) {
        ASSERT_NE(CameraFollow::instance.get(), nullptr);
        auto* cam = CameraFollow::instance->gameObject().getComponent<engine::Camera>();
        ASSERT_NE(cam, nullptr);
        const engine::Bounds view = cam->viewBounds();
        int layers = 0;
        for (ScrollingBackground* layer : scene->findComponents<ScrollingBackground>()) {
            std::vector<std::pair<float, float>> spans;
            for (engine::GameObject* tile : layer->tiles())
                if (auto* r = tile->getComponent<engine::SpriteRenderer>())
                    spans.emplace_back(r->bounds().min.x, r->bounds().max.x);
            if (spans.empty()) continue;
            ++layers;
            std::sort(spans.begin(), spans.end());
            float reached = view.min.x;
            for (auto [lo, hi] : spans)
                if (lo <= reached + 0.01f) reached = std::max(reached, hi);
            EXPECT_GE(reached, view.max.x) << when << ": layer '" << layer->gameObject().name()
                                           << "' leaves the view open from x " << reached << " to " << view.max.x;
        }
        EXPECT_GE(layers, 1) << "no looping background layer";
    }
};

TEST_F(MenuRunScreenshotTest, TheBackgroundFillsTheViewOnRunsStartedFromTheMenus) {
    press("BtnPlay");
    seconds(8.0f);  // a player looks at the map a while
    ASSERT_EQ(shownSlot(), ScreenSlots::kWorldMap);
    startStageOne();
    expectLayersFillTheView("first run, at its start");
    seconds(3.0f);
    expectLayersFillTheView("first run, 4 s in");
    shoot("first");

    // Back to the map by the pause screen, some time there, and a second run.
    press("BtnPause");
    seconds(0.5f);
    press("BtnMap");
    seconds(5.0f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kWorldMap);
    startStageOne();
    seconds(3.0f);
    expectLayersFillTheView("second run, 4 s in");
    shoot("second");
}

}  // namespace
}  // namespace menustest
