// The character screen drawn headless at 16:9 and at a wide 19.5:9, with the
// game's own content: the shots go to the temporary folder for a look.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "ChoseCharacterFixture.h"
#include "platform/assets/ContentFolder.h"
#include "platform/render/Renderer.h"

namespace chosetest {
namespace {

namespace fs = std::filesystem;

class ChoseCharacterScreenshotTest : public ChoseCharacterFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ChoseCharacterFixture::SetUp();
        renderer = engine::Renderer::createHeadless(GetParam(), 720);
        if (!renderer) return;
        renderer->setContentFolder(engine::ContentFolder(VESTRO_BUILT_CONTENT));
        render->setRenderer(renderer.get());
        ui->attachTo(*render);
        frame();
    }
    void TearDown() override {
        render->setRenderer(nullptr);
        ChoseCharacterFixture::TearDown();
        renderer.reset();
    }
    std::string save(const std::string& name) const {
        fs::path shot = fs::temp_directory_path() / (name + "-" + std::to_string(GetParam()) + ".png");
        EXPECT_TRUE(renderer->savePng(shot.string()));
        std::cout << "screenshot: " << shot.string() << "\n";
        return shot.string();
    }
    engine::Pixel px(int x, int y) const { return renderer->lastFrame().at(x, y); }
    // Pixels in the box within `tol` of a colour.
    int count(int x0, int y0, int x1, int y1, int r, int g, int b, int tol = 40) const {
        engine::FrameImage f = renderer->lastFrame();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                engine::Pixel p = f.at(x, y);
                n += std::abs(p.r - r) < tol && std::abs(p.g - g) < tol && std::abs(p.b - b) < tol;
            }
        return n;
    }

    std::unique_ptr<engine::Renderer> renderer;
};

TEST_P(ChoseCharacterScreenshotTest, TheScreenWithTheFoxOnShow) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    prefs.setInt(PrefsKey::Player_Coin, 120);
    showScreen();
    save("vestro-chosecharacter");
    const int w = GetParam();
    const int mid = w / 2;
    // The fox (#ff8a3d) stands on the left, where the slide-in left it.
    EXPECT_GT(count(mid - 600, 220, mid - 280, 520, 255, 138, 61, 30), 4000) << "the large picture";
    EXPECT_LT(count(mid - 280, 220, mid + 40, 520, 255, 138, 61, 30), 100) << "the picture overshot";
    // Play (#58d46a face) hugs the right edge at the bottom.
    EXPECT_GT(count(w - 370, 585, w - 80, 690, 88, 212, 106, 30), 6000) << "the Play button";
    // The list: Pip's card shows the pale panel through its portrait, Nova's
    // is dimmed by its lock.
    const int paleInPip = count(w - 380, 170, w - 240, 320, 232, 243, 255, 10);
    const int paleInNova = count(w - 206, 170, w - 66, 320, 232, 243, 255, 10);
    EXPECT_GT(paleInPip, 8000) << "Pip's card";
    EXPECT_LT(paleInNova, 500) << "Nova's lock";
    // Nothing of the list runs off the screen on the right.
    EXPECT_EQ(count(w - 12, 120, w, 560, 232, 243, 255, 10), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, ChoseCharacterScreenshotTest, ::testing::Values(1280, 1560));

}  // namespace
}  // namespace chosetest
