// The two result screens drawn headless in the game's own scene, at the
// reference size and on a wide 19.5:9 window; the shots are kept for review
// in the build's test-shots folder. The pixel checks catch a screen that is not drawn, a
// star that does not light, or a panel pushed off a wide window.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "ResultsFixture.h"
#include "platform/assets/ContentFolder.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "support/TestFolder.h"

namespace resultstest {
namespace {

namespace fs = std::filesystem;

struct ShotSize {
    const char* name;
    int w, h;
};
void PrintTo(const ShotSize& s, std::ostream* os) { *os << s.name; }

class ResultsScreenshotTest : public ResultsFixture, public ::testing::WithParamInterface<ShotSize> {
protected:
    void beforeStart() override {
        attachRenderer(GetParam().w, GetParam().h);
        if (!renderer) return;
        // Only the frame looked at is drawn.
        render->setDrawing(false);
    }
    void shoot(const std::string& what) {
        render->setDrawing(true);
        frame();
        render->setDrawing(false);
        save(what);
    }
    engine::Pixel px(engine::Vec2 at) const {
        return renderer->lastFrame().at(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    engine::Vec2 centre(engine::GameObject& root, const std::string& path) const {
        engine::GameObject* g = find(root, path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->getComponent<engine::RectTransform>()->windowCenter() : engine::Vec2{};
    }
    void save(const std::string& what) const {
        fs::path shot = testsupport::shotPath("vestro-" + what + "-" + GetParam().name + ".png");
        EXPECT_TRUE(renderer->savePng(shot.string()));
        std::cout << "screenshot: " << shot.string() << "\n";
    }
    // The whole box lies inside the window.
    void expectOnScreen(engine::GameObject& root) const {
        engine::GameObject* box = find(root, "Box");
        ASSERT_NE(box, nullptr);
        engine::Vec2 c = box->getComponent<engine::RectTransform>()->windowCenter();
        float f = std::min(GetParam().w / 1280.0f, GetParam().h / 720.0f);
        EXPECT_NEAR(c.x, GetParam().w / 2.0f, 1.0f) << "the panel stays centred";
        EXPECT_NEAR(c.y, GetParam().h / 2.0f, 30.0f * f);
    }
};

TEST_P(ResultsScreenshotTest, FinishScreenWithTwoStarsLit) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    useBands({5, 15, 20}, {15, 30, 40}, {30, 0, 60});
    finishRun(24, 37.4f, 0);
    frame();
    closeInterstitial();
    // Into the second star's burst, with every count done.
    seconds(1.5f + 0.35f + 0.9f + 0.15f);
    shoot("finish");
    expectOnScreen(finish->gameObject());
    EXPECT_EQ(coinsText(), "24");
    EXPECT_EQ(rewardText(), "40");
    EXPECT_EQ(timeText(), "37");
    // Lit stars are gold; the third is still the pale unlit one.
    engine::Pixel s1 = px(centre(finish->gameObject(), "Box/StarSlot1"));
    engine::Pixel s3 = px(centre(finish->gameObject(), "Box/StarSlot3"));
    EXPECT_GT(s1.r, 230);
    EXPECT_GT(s1.g, 170);
    EXPECT_LT(s1.b, 110) << "star 1 is lit";
    EXPECT_GT(s3.b, 170) << "star 3 is not lit";
}

TEST_P(ResultsScreenshotTest, LostScreen) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    gc->currWorldIndex = 0;
    gc->currMapIndex = 0;
    controller->ChoseUIActive(kSlotLost);
    frame();
    closeInterstitial();
    shoot("lost");
    expectOnScreen(lost->gameObject());
    // The continue button is the green one, enabled.
    engine::Vec2 c = centre(lost->gameObject(), "Box/BtnReveice");
    engine::Pixel p = px(c + engine::Vec2{0.0f, 26.0f});
    EXPECT_GT(p.g, 140);
    EXPECT_LT(p.r, 100);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResultsScreenshotTest,
                         ::testing::Values(ShotSize{"1280x720", 1280, 720}, ShotSize{"1560x720", 1560, 720},
                                           ShotSize{"1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace resultstest
