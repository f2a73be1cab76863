// The daily spin window drawn headless at 16:9 and at a wide 19.5:9, with the
// game's own content: the shots go to the temporary folder for a look.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "SpinFixture.h"
#include "platform/assets/ContentFolder.h"
#include "platform/render/Renderer.h"

namespace spintest {
namespace {

namespace fs = std::filesystem;

class SpinScreenshotTest : public SpinFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        SpinFixture::SetUp();
        renderer = engine::Renderer::createHeadless(GetParam(), 720);
        if (!renderer) return;
        renderer->setContentFolder(engine::ContentFolder(VESTRO_BUILT_CONTENT));
        render->setRenderer(renderer.get());
        ui->attachTo(*render);
        frame();
    }
    void TearDown() override {
        render->setRenderer(nullptr);
        SpinFixture::TearDown();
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

TEST_P(SpinScreenshotTest, TheWindowBeforeDuringAndAfterASpin) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    open();
    seconds(0.5f);
    save("vestro-spin-preview");
    spin->Spin();
    seconds(1.2f);
    save("vestro-spin-flight");
    seconds(1.6f);
    save("vestro-spin-landed");
    const int mid = GetParam() / 2;
    ASSERT_FALSE(spin->isSpinning);
    // The popup's gold (#ffc83d) right of the Spin button, the button's own
    // gold below the count, and the prize card's cream face on the finish mark.
    EXPECT_GT(count(mid + 170, 500, mid + 380, 600, 255, 200, 61, 20), 5000) << "the gold popup";
    EXPECT_GT(count(mid - 120, 530, mid + 120, 560, 255, 200, 61, 20), 2000) << "the Spin button";
    EXPECT_GT(count(mid - 66, 225, mid + 66, 340, 255, 247, 232, 6), 3000) << "the prize card";
    // Every filler card is gone: the track is bare either side of it.
    EXPECT_EQ(count(mid - 370, 240, mid - 100, 330, 255, 247, 232, 6), 0);
    EXPECT_EQ(count(mid + 100, 240, mid + 370, 330, 255, 247, 232, 6), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, SpinScreenshotTest, ::testing::Values(1280, 1560));

}  // namespace
}  // namespace spintest
