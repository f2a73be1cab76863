// The upgrade screen drawn headless in the game's own scene, at the
// reference size and on a wide 19.5:9 window; the shots are kept for review
// in the build's test-shots folder. The pixel checks catch a screen that is not drawn, level
// marks that do not light, and a list or button pushed off a wide window.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "UpgradeFixture.h"
#include "platform/assets/ContentFolder.h"
#include "platform/render/Renderer.h"
#include "support/TestFolder.h"

namespace upgradetest {
namespace {

namespace fs = std::filesystem;

struct ShotSize {
    const char* name;
    int w, h;
};
void PrintTo(const ShotSize& s, std::ostream* os) { *os << s.name; }

class UpgradeScreenshotTest : public UpgradeFixture, public ::testing::WithParamInterface<ShotSize> {
protected:
    void beforeStart() override {
        prefs.setInt(PrefsKey::Player_Coin, 2480);
        attachRenderer(GetParam().w, GetParam().h);
        if (!renderer) return;
        render->setDrawing(false);  // only the frame looked at is drawn
    }
    void shoot(const std::string& what) {
        render->setDrawing(true);
        frame();
        render->setDrawing(false);
        fs::path shot = testsupport::shotPath("vestro-" + what + "-" + GetParam().name + ".png");
        EXPECT_TRUE(renderer->savePng(shot.string()));
        std::cout << "screenshot: " << shot.string() << "\n";
    }
    engine::Pixel px(engine::Vec2 at) const {
        return renderer->lastFrame().at(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    static engine::Vec2 centre(const engine::GameObject& g) {
        return g.getComponent<engine::RectTransform>()->windowCenter();
    }
    // Whether the element's whole rectangle lies inside the window.
    bool inside(const engine::GameObject& g) const {
        auto r = g.getComponent<engine::RectTransform>()->windowRect();
        return r.x >= 0 && r.y >= 0 && r.x + r.w <= GetParam().w && r.y + r.h <= GetParam().h;
    }
    static void expectNear(engine::Pixel p, int r, int g, int b, const std::string& what, int tol = 24) {
        EXPECT_NEAR(p.r, r, tol) << what;
        EXPECT_NEAR(p.g, g, tol) << what;
        EXPECT_NEAR(p.b, b, tol) << what;
    }
};

TEST_P(UpgradeScreenshotTest, RowsWithMarksPricesAndMax) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    skill(0).level = 3;
    skill(1).level = 5;  // the highest level of four rows
    showScreen();
    ASSERT_EQ(rows().size(), 6u);
    shoot("upgrade");

    for (auto* part : {&panel->btnBack->gameObject(), &panel->btnVideo->gameObject(), &panel->txtCoint->gameObject(),
                       &row(0).btnUpgrade->gameObject(), &row(1).btnUpgrade->gameObject()})
        EXPECT_TRUE(inside(*part)) << part->name() << " lies outside the window";

    // Lit marks are gold (#ffc83d); unlit ones show the slot (#d8cdb6).
    const auto marks0 = row(0).levelMarks();
    for (int k = 0; k < 6; ++k) {
        auto at = centre(*marks0[static_cast<std::size_t>(k)]);
        at.y += 8;  // below the star, on the face
        if (k < 3)
            expectNear(px(at), 255, 200, 61, "row 0 mark " + std::to_string(k + 1) + " lit");
        else
            expectNear(px(at), 216, 205, 182, "row 0 mark " + std::to_string(k + 1) + " unlit");
    }
    // An upgrade button is green while it can buy, grey at "Max".
    // Beside the price text, on the face below its highlight.
    engine::Vec2 buy = centre(row(0).btnUpgrade->gameObject());
    buy.x += 80;
    buy.y += 12;
    engine::Pixel green = px(buy);
    EXPECT_GT(green.g, green.r + 60) << "row 0 button is green";
    EXPECT_GT(green.g, green.b + 60) << "row 0 button is green";
    engine::Vec2 max = centre(row(1).btnUpgrade->gameObject());
    max.x += 80;
    max.y += 12;
    engine::Pixel grey = px(max);
    EXPECT_LT(std::abs(grey.r - grey.g) + std::abs(grey.g - grey.b), 40) << "row 1 button is greyed";
    EXPECT_EQ(price(row(1)), "Max");
    EXPECT_EQ(coinText(), "2480");
}

INSTANTIATE_TEST_SUITE_P(UpgradeShots, UpgradeScreenshotTest,
                         ::testing::Values(ShotSize{"1280x720", 1280, 720}, ShotSize{"1560x720", 1560, 720}),
                         [](const ::testing::TestParamInfo<ShotSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace upgradetest
