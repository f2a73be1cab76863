// The HUD and the pause screen drawn headless at the reference size with the
// game's own art, over a plain sky; the shots are kept for review.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "HudFixture.h"
#include "platform/assets/ContentFolder.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestFolder.h"

namespace hudtest {
namespace {

namespace fs = std::filesystem;

// Draws both screens at 1280 by 720, saves a picture of each and samples a few pixels whose
// colours tell whether the expected art is there.
class HudScreenshotTest : public HudFixture {
protected:
    // Returns early when no renderer could be attached. The tests therefore assert on renderer
    // before they touch a pixel.
    void SetUp() override {
        HudFixture::SetUp();
        attachRenderer(1280, 720);
        if (!renderer) return;
        // A sky behind every screen of the canvas.
        engine::Transform& canvas = *hudObj->transform().parent();
        // Anchors from (0, 0) to (1, 1) with no size delta stretch the sky over the whole canvas,
        // whatever its size.
        engine::GameObject& sky = scene->createObject("Sky", &canvas);
        auto& rt = sky.addComponent<engine::RectTransform>();
        rt.setAnchors({0, 0}, {1, 1});
        rt.setSizeDelta({0, 0});
        // This is about (128, 212, 255) in bytes, far from the (54, 80, 112) expected in the
        // dimmed corner, so that check fails if the pause screen's dimming is not drawn.
        sky.addComponent<engine::Image>().setColor({0.5f, 0.83f, 1.0f, 1});
        // Siblings are drawn in order; left as the last child, the sky would cover the screens.
        sky.transform().setAsFirstSibling();
        // The balance is saved before the HUD is shown and the row is built, as both read it for
        // the coin text.
        prefs.setInt("Coin", 120);
        showHud();
        hud->CreateNewMap(3);
        // One of three hearts is lost, which leaves hearts 0 and 1 full and heart 2 empty for the
        // pixel checks.
        hud->LostHeathUI(1);
        frame();
    }
    // Reads the last drawn frame, so a frame() must follow a change before it can be seen here.
    engine::Pixel px(int x, int y) const { return renderer->lastFrame().at(x, y); }
    // Compares channel by channel: with the usual tolerance of 12, an expected 109 accepts 97 to
    // 121.
    static void expectNear(engine::Pixel p, int r, int g, int b, const char* what, int tol = 12) {
        EXPECT_NEAR(p.r, r, tol) << what;
        EXPECT_NEAR(p.g, g, tol) << what;
        EXPECT_NEAR(p.b, b, tol) << what;
    }
    void save(const std::string& name) const {
        fs::path shot = testsupport::shotPath(name);
        EXPECT_TRUE(renderer->savePng(shot.string()));
        std::cout << "screenshot: " << shot.string() << "\n";
    }
    // Gives the middle in window pixels, the same coordinates px() takes. The object must have a
    // RectTransform.
    engine::Vec2 centre(engine::GameObject& g) const { return g.getComponent<engine::RectTransform>()->windowCenter(); }
};

TEST_F(HudScreenshotTest, HeartsCoinsAndPause) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    save("vestro-hud.png");
    const auto& hearts = hud->hearts();
    // Stops here on a wrong count, since hearts[2] is indexed below.
    ASSERT_EQ(hearts.size(), 3u);
    engine::Vec2 first = centre(*hearts[0]);
    engine::Vec2 third = centre(*hearts[2]);
    expectNear(px(static_cast<int>(first.x), static_cast<int>(first.y) + 6), 255, 79, 109, "a full heart");
    expectNear(px(static_cast<int>(third.x), static_cast<int>(third.y) + 6), 138, 132, 163, "the empty heart");
    engine::Vec2 pauseAt = centre(*part(hudObj, "BtnPause"));
    // Sampled off the centre, to hit the button's face and not the symbol in its middle.
    expectNear(px(static_cast<int>(pauseAt.x) - 20, static_cast<int>(pauseAt.y) + 22), 63, 134, 240, "pause button");
}

TEST_F(HudScreenshotTest, PauseScreen) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    controller->ChoseUIActive(4);
    frame();
    save("vestro-pause.png");
    // Dimmed sky in the corner; the panel's cream body beside the buttons.
    expectNear(px(20, 700), 54, 80, 112, "dimmed corner");
    engine::Vec2 resume = centre(*part(pauseObj, "Box/BtnResume"));
    // The wider tolerance of 30 accepts a green from 124 to 184, which still tells the button from
    // the cream panel around it.
    expectNear(px(static_cast<int>(resume.x) - 40, static_cast<int>(resume.y) + 30), 47, 154, 68, "resume face", 30);
}

}  // namespace
}  // namespace hudtest
