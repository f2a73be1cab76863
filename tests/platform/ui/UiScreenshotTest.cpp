/*
 * Draws a small UI screen into an offscreen frame and checks single pixels of the result, so
 * layout, tint, clipping and drawing are tested together. The fixture writes a sprite to a
 * temporary folder, creates the renderer, connects the UiSystem to a RenderSystem and builds the
 * screen. Each test then runs a frame and samples the last image at points worked out from the
 * layout. Window positions are canvas units times 0.5.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScrollView.h"
#include "support/TestFolder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A small screen drawn headless at 640x360 (canvas scale 0.5): a background
// panel, a button with a label, a disabled button, a sprite, and a scroll
// view whose entry runs past its right edge.
class UiScreenshotTest : public UiFixture {
protected:
    // Leaves renderer and ok null when no headless renderer can be made, so each test asserts the
    // renderer before it uses either. The driver variable is set only if the environment has none,
    // and before the renderer is created.
    UiScreenshotTest() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        fs::create_directories(content / "sprites");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the sprite is loaded.
        std::ofstream(content / "sprites/red.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                                                      "<rect width='64' height='64' fill='#e02020'/></svg>";
        renderer = Renderer::createHeadless(640, 360);
        if (!renderer) return;
        renderer->setContentFolder(ContentFolder(content));
        auto& render = scene.addSystem(std::make_unique<RenderSystem>(renderer.get()));
        ui->attachTo(render);
        ui->setScreenSize({});  // follow the renderer
        build();
    }

    void build() {
        Canvas& canvas = makeCanvas();
        // Created first and stretched over the canvas, so the later siblings are drawn on top of
        // it.
        element("Background", canvas, stretch()).gameObject().addComponent<Image>().setColor(kBackground);
        ok = &button("BtnOK", canvas, at({0, 0}, {300, 120}), &okClicks);
        ok->targetGraphic()->setColor(kOrange);
        Text& label = element("Label", *ok, stretch()).gameObject().addComponent<Text>();
        label.setText("OK");
        label.setFontSize(64);
        label.setBold(true);
        Button& video = button("BtnVideo", canvas, at({-400, 0}, {300, 120}));
        video.targetGraphic()->setColor(kOrange);
        video.setInteractable(false);
        // Anchored at the top left, 20 units in and 100 in size, which is 10..60 in both window
        // directions.
        element("Icon", canvas, {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 100}})
            .gameObject()
            .addComponent<Image>()
            .setSprite({"sprites/red.svg"});
        RectTransform& list = element("List", canvas, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {400, 300}});
        list.gameObject().addComponent<Image>().setColor({0.25f, 0.25f, 0.25f, 1});
        auto& scroll = list.gameObject().addComponent<ScrollView>();
        RectTransform& listContent = element("Content", list, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1000, 300}});
        scroll.setContent(&listContent);
        // Starts 300 units into a 400 unit wide view and is 200 wide. In the window it runs from
        // 420 + 150 = 570 to 670, while the view ends at 620.
        element("Entry", listContent, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {300, 0}, {200, 200}})
            .gameObject()
            .addComponent<Image>()
            .setColor({0.125f, 0.75f, 0.25f, 1});
    }

    Pixel px(int x, int y) const { return renderer->lastFrame().at(x, y); }
    static void expectNear(Pixel p, int r, int g, int b, int tol = 3) {
        EXPECT_NEAR(p.r, r, tol);
        EXPECT_NEAR(p.g, g, tol);
        EXPECT_NEAR(p.b, b, tol);
    }
    // Counts over half-open ranges, so x1 and y1 are excluded. The frame is fetched once and not
    // for each pixel.
    int whitePixels(int x0, int y0, int x1, int y1) const {
        FrameImage f = renderer->lastFrame();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Pixel p = f.at(x, y);
                // All three channels must be bright, so the orange body with its blue of 0 never
                // counts, while slightly blended glyph pixels still do.
                n += p.r > 220 && p.g > 220 && p.b > 220;
            }
        return n;
    }

    static constexpr Color kBackground{0.125f, 0.1875f, 0.25f, 1};  // #203040
    static constexpr Color kOrange{1.0f, 0.5f, 0.0f, 1};
    // Must stay above content, whose initial value is read from it.
    testsupport::TestFolder folder;
    fs::path content = folder.path();
    std::unique_ptr<Renderer> renderer;
    Button* ok = nullptr;
    int okClicks = 0;
};

// The sample points keep away from edges and from the label, so small differences in edge
// smoothing do not matter. For the disabled button, red is 255 x 0.55 x 0.5 + 32 x 0.5 = 86.
TEST_F(UiScreenshotTest, DrawsTheScreenInItsPlaces) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    frame();
    fs::path shot = testsupport::shotPath("vestro-ui-screenshot.png");
    ASSERT_TRUE(renderer->savePng(shot.string()));
    std::cout << "screenshot: " << shot.string() << "\n";

    // The canvas follows the 640x360 frame: half the reference size.
    EXPECT_EQ(ui->screenSize(), (Vec2{640, 360}));
    expectNear(px(320, 330), 32, 48, 64);   // background
    expectNear(px(250, 155), 255, 128, 0);  // button body (window 245..395 x 150..210)
    EXPECT_GT(whitePixels(290, 160, 350, 200), 40) << "the label";
    EXPECT_EQ(whitePixels(250, 152, 270, 165), 0) << "the label stays in the middle";
    // Disabled: orange x 0.55 grey at half opacity over the background.
    expectNear(px(50, 155), 86, 59, 32);
    expectNear(px(35, 35), 224, 32, 32);    // the sprite, top-left
    expectNear(px(430, 110), 64, 64, 64);   // scroll view (420..620 x 105..255)
    expectNear(px(600, 180), 32, 191, 64);  // the entry inside the view
    // Without clipping the entry would reach past the right side of the 640 wide image, so green
    // here would mean that the view does not mask its content.
    expectNear(px(630, 180), 32, 48, 64);   // the entry clipped at the view's edge
}

TEST_F(UiScreenshotTest, PressedButtonLooksDarkerAndClicks) {
    ASSERT_NE(renderer, nullptr);
    // The point is the centre of the button. The pressed tint must show in the image of the same
    // frame that received the press.
    frame([&] { input.pointerDown({320, 180}); });
    expectNear(px(250, 155), 184, 92, 0);  // orange x 0.72
    frame([&] { input.pointerUp({320, 180}); });
    expectNear(px(250, 155), 255, 128, 0);
    EXPECT_EQ(okClicks, 1);
}

TEST_F(UiScreenshotTest, InactiveElementsAreNotDrawn) {
    ASSERT_NE(renderer, nullptr);
    ok->gameObject().setActive(false);
    frame();
    // With the button hidden, the point that was orange shows the background. The label is a child
    // of the button and must vanish with it.
    expectNear(px(250, 155), 32, 48, 64);
    EXPECT_EQ(whitePixels(290, 160, 350, 200), 0);
}

}  // namespace
}  // namespace engine::test
