/*
 * Renders the alert dialog off screen over a small painted menu and checks the picture by sampling
 * single pixels and by counting pixels of one colour inside a box. Set-up attaches the renderer,
 * builds the menu in slot 8 and runs a frame; a test then shows a message, waits for the dialog to
 * settle and reads the last frame. Coordinates are window pixels at 1280 x 720 with y growing
 * downwards, so a change to the dialog's layout, colours or font means checking these numbers
 * again.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "ScreensFixture.h"
#include "data/AlertMessages.h"
#include "platform/assets/ContentFolder.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestFolder.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

// The dialog drawn headless at the reference size over a stand-in main menu
// (sky, ground, a title and a play button), with the game's own content.
class AlertScreenshotTest : public ScreensFixture {
protected:
    // Returns early without a renderer, which is why the tests begin by asserting on it. The menu
    // goes in before the first frame, since that frame is what makes slot 8 the active screen.
    void SetUp() override {
        ScreensFixture::SetUp();
        attachRenderer(1280, 720);
        if (!renderer) return;
        buildMenu(slot(8));
        frame();
    }

    // Anchors are fractions of the parent with y upwards, and the size is added to the span
    // between them. Anchors {0, 0} to {1, 1} with an empty size therefore fill the parent, while
    // two equal anchors give an element of exactly `size`.
    engine::RectTransform& element(const char* name, engine::GameObject& parent, engine::Vec2 anchorMin,
                                   engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size) {
        engine::GameObject& g = scene->createObject(name, &parent.transform());
        auto& rt = g.addComponent<engine::RectTransform>();
        rt.setAnchors(anchorMin, anchorMax);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        return rt;
    }
    void buildMenu(engine::GameObject& menu) {
        element("Sky", menu, {0, 0}, {1, 1}, {}, {}).gameObject().addComponent<engine::Image>().setColor(kSky);
        element("Ground", menu, {0, 0}, {1, 0.22f}, {}, {})
            .gameObject()
            .addComponent<engine::Image>()
            .setColor({0.42f, 0.76f, 0.29f, 1});
        auto& title = element("Title", menu, {0.5f, 1}, {0.5f, 1}, {0, -120}, {900, 160}).gameObject();
        auto& t = title.addComponent<engine::Text>();
        t.setText("VESTRO");
        t.setFontSize(120);
        t.setBold(true);
        auto& play = element("BtnPlay", menu, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {230, 92}).gameObject();
        play.addComponent<engine::Image>().setSprite({"sprites/ui/button_ok.svg"});
        play.addComponent<engine::Button>();
        auto& label = element("Label", play, {0, 0}, {1, 1}, {}, {}).gameObject().addComponent<engine::Text>();
        label.setText("PLAY");
        label.setFontSize(40);
        label.setBold(true);
    }

    engine::Pixel px(int x, int y) const { return renderer->lastFrame().at(x, y); }
    // The tolerance is inclusive here, while count() accepts only differences strictly below its
    // own.
    static void expectNear(engine::Pixel p, int r, int g, int b, const char* what, int tol = 6) {
        EXPECT_NEAR(p.r, r, tol) << what;
        EXPECT_NEAR(p.g, g, tol) << what;
        EXPECT_NEAR(p.b, b, tol) << what;
    }
    // Pixels in the box within `tol` of a colour.
    int count(int x0, int y0, int x1, int y1, int r, int g, int b, int tol = 40) const {
        engine::FrameImage f = renderer->lastFrame();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                engine::Pixel p = f.at(x, y);
                // A pixel adds 1 only when its three channels are all close enough; the box leaves
                // out column x1 and row y1.
                n += std::abs(p.r - r) < tol && std::abs(p.g - g) < tol && std::abs(p.b - b) < tol;
            }
        return n;
    }
    std::string save(const std::string& name) const {
        fs::path shot = testsupport::shotPath(name);
        EXPECT_TRUE(renderer->savePng(shot.string()));
        std::cout << "screenshot: " << shot.string() << "\n";
        return shot.string();
    }

    static constexpr engine::Color kSky{0.5f, 0.83f, 1.0f, 1};  // #7fd4ff
};

TEST_F(AlertScreenshotTest, QuestionOverTheMainMenu) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    expectNear(px(20, 20), 128, 212, 255, "the menu's sky before the dialog");

    alert->ShowText(AlertMessages::UnlockCharacterQuestion(500), nullptr, true);
    // Half a second lets the pop-in reach full size and full dimming, which the samples below rely
    // on. In the corner, for example, red becomes 0.65 * 14 + 0.35 * 128, about 54.
    seconds(0.5f);
    save("vestro-alert-question.png");

    // Dimmed sky: #0e0a24 at 65% over it.
    expectNear(px(20, 20), 54, 80, 112, "dimmed corner");
    // Box (window 290..990 x 160..580): cream body beside the text, bold outline.
    expectNear(px(330, 370), 255, 247, 232, "panel body");
    expectNear(px(298, 370), 59, 42, 120, "panel outline", 10);
    // Buttons (window y 430..522): Cancel on the left, OK on the right.
    expectNear(px(405, 476), 255, 124, 92, "Cancel face");
    expectNear(px(685, 476), 88, 212, 106, "OK face");
    // The panel's cream (255, 247, 232) is itself within 30 of white, so the counted box has to
    // stay inside the button's face or the panel would count as label.
    EXPECT_GT(count(720, 450, 840, 505, 255, 255, 255, 30), 150) << "the OK label";
    EXPECT_GT(count(420, 450, 580, 505, 255, 255, 255, 30), 150) << "the Cancel label";
    // The message in the panel's dark ink, on two lines inside its box (x 340..940, y 235..405).
    EXPECT_GT(count(340, 235, 940, 320, 59, 42, 120), 400) << "first line";
    EXPECT_GT(count(340, 320, 940, 405, 59, 42, 120), 200) << "second line";
    // This strip lies between the outline sampled at x 298 and the text box starting at x 340, so
    // ink in it means a line too wide for its box.
    EXPECT_EQ(count(310, 235, 338, 405, 59, 42, 120), 0) << "the text wraps inside its box";
    EXPECT_EQ(count(340, 406, 940, 428, 59, 42, 120), 0) << "nothing runs into the buttons";
    // The badge sits on the box's top edge.
    expectNear(px(612, 178), 255, 201, 60, "badge", 12);
}

TEST_F(AlertScreenshotTest, MessageWithOneButton) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    alert->ShowText(AlertMessages::kNotEnoughCoinShop, nullptr);
    seconds(0.5f);
    save("vestro-alert-message.png");
    expectNear(px(545, 476), 88, 212, 106, "the one OK button in the middle");
    // The same point was the Cancel face in the two-button form; here the bare panel shows
    // through.
    expectNear(px(405, 476), 255, 247, 232, "no Cancel button");
    EXPECT_GT(count(340, 235, 940, 405, 59, 42, 120), 300) << "the message";
}

TEST_F(AlertScreenshotTest, PressedButtonIsDarker) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    alert->ShowText(AlertMessages::kLevelUpSuccess, nullptr);
    seconds(0.5f);
    // Sampled well to the left of the press point at x 640, so the label in the middle does not
    // disturb the colour.
    engine::Pixel before = px(545, 476);
    input.pointerDown({640, 476});
    frame();
    engine::Pixel held = px(545, 476);
    save("vestro-alert-pressed.png");
    // Green starts near 212, so it has to fall below about 172 while held.
    EXPECT_LT(held.g + 40, before.g) << "held down, the button is tinted darker";
    input.pointerUp({640, 476});
    frame();
    EXPECT_FALSE(alert->isShowing());
    expectNear(px(20, 20), 128, 212, 255, "closed: the menu again");
}

}  // namespace
}  // namespace uitest
