/*
 * Draws small frames and checks the pixels read back, along with the counters of the texture and
 * text caches and the behaviour of a window. The fixture opens a black 200 x 100 headless frame, a
 * test issues its draw calls, and finish() presents the frame and returns its image. Tests that
 * need another size, several frames or a window run the same order of begin, draw and present
 * themselves. Pixel positions count from the top left with y going down, and tolerances are wider
 * where edges or scaling blend colours.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/RenderTestUtil.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"
#include "support/TestFolder.h"

using namespace engine;
using namespace rendertest;

namespace {

class RendererTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests can use r without checking
    // it. The frame is left open, ready for draw calls.
    void SetUp() override {
        r = headless(200, 100);
        ASSERT_TRUE(r);
        r->beginFrame(Color::black());
    }
    // Ends the open frame. Presenting has to come first, since lastFrame() gives the image of a
    // frame that was presented; later drawing needs a new beginFrame().
    FrameImage finish() {
        r->present();
        return r->lastFrame();
    }
    std::unique_ptr<Renderer> r;
};

}  // namespace

TEST_F(RendererTest, HeadlessFrameHasTheRequestedSizeAndClearColour) {
    EXPECT_TRUE(r->headless());
    EXPECT_EQ(r->width(), 200);
    EXPECT_EQ(r->height(), 100);
    // Begins again over the frame that SetUp left open, so this clear colour must replace the
    // black. A channel of 0.5 is 127.5 of 255, hence 128 with a tolerance of 1.
    r->beginFrame({0.0f, 0.5f, 1.0f, 1.0f});
    FrameImage img = finish();
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 100);
    EXPECT_TRUE(pixelIs(img, 0, 0, 0, 128, 255, 1));
    EXPECT_TRUE(pixelIs(img, 199, 99, 0, 128, 255, 1));
}

// The far edges are exclusive: x = 10 with width 20 fills 10 to 29, and y = 10 with height 10
// fills 10 to 19. The checks sit on the last pixel inside and the first outside. White at alpha
// 0.5 over black gives about 128.
TEST_F(RendererTest, FillRectCoversExactlyItsPixelsAndBlendsAlpha) {
    r->fillRect({10, 10, 20, 10}, {1, 0, 0, 1});
    r->fillRect({50, 10, 20, 10}, {1, 1, 1, 0.5f});
    FrameImage img = finish();
    EXPECT_TRUE(pixelIs(img, 10, 10, 255, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 29, 19, 255, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 30, 10, 0, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 10, 20, 0, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 60, 15, 128, 128, 128, 3));
}

TEST_F(RendererTest, ClipRectanglesNestByIntersectionAndReset) {
    r->pushClip({0, 0, 100, 100});
    r->pushClip({50, 0, 100, 50});  // intersection: x 50..100, y 0..50
    EXPECT_EQ(r->clip(), (ScreenRect{50, 0, 50, 50}));
    r->fillRect({0, 0, 200, 100}, {0, 1, 0, 1});
    r->popClip();
    // One pop leaves the 100 x 100 clip in force, and this rectangle lies wholly outside it, so
    // the result is already empty.
    r->pushClip({150, 60, 10, 10});
    r->pushClip({0, 0, 5, 5});  // no overlap: draws nothing at all
    // An empty clip has to mean that nothing is drawn, not that clipping is off: otherwise the red
    // fill would replace the green at (75, 25).
    EXPECT_TRUE(r->clip().empty());
    r->fillRect({0, 0, 200, 100}, {1, 0, 0, 1});
    // Drops all the clips still pushed at once and returns to the whole frame, with no matching
    // pops.
    r->resetClip();
    EXPECT_EQ(r->clip(), (ScreenRect{0, 0, 200, 100}));
    FrameImage img = finish();
    EXPECT_TRUE(pixelIs(img, 75, 25, 0, 255, 0, 1));
    EXPECT_TRUE(pixelIs(img, 25, 25, 0, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 75, 75, 0, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 2, 2, 0, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 155, 65, 0, 0, 0, 1));
}

TEST_F(RendererTest, SvgSpriteDrawsItsColourTintedAndFaded) {
    r->drawSprite("sprites/red.svg", {10, 10, 40, 40});
    SpriteStyle half;
    // Over black, half alpha halves each channel: 0xe0 becomes 0x70 and 0x20 becomes 0x10.
    half.tint = {1, 1, 1, 0.5f};
    r->drawSprite("sprites/red.svg", {60, 10, 40, 40}, half);
    SpriteStyle green;
    // The tint multiplies channel by channel. Red and blue go to 0, but the sprite's own 0x20 of
    // green remains, so the result is a very dark green.
    green.tint = {0, 1, 0, 1};  // red times green is black
    r->drawSprite("sprites/red.svg", {110, 10, 40, 40}, green);
    FrameImage img = finish();
    EXPECT_TRUE(pixelIs(img, 30, 30, 0xe0, 0x20, 0x20));
    EXPECT_TRUE(pixelIs(img, 80, 30, 0x70, 0x10, 0x10, 6));
    EXPECT_TRUE(pixelIs(img, 130, 30, 0, 0x20, 0, 6));
}

TEST_F(RendererTest, RotationIsCounterClockwiseAndFlipsMirror) {
    // wide.svg: left half green, right half yellow.
    SpriteStyle turned;
    turned.rotation = 90;  // the right end goes up
    // The sprite turns about its centre, (40, 40), so the 40 x 20 box comes to cover x 30 to 50
    // and y 20 to 60. The points checked, y = 25 and y = 55, lie outside the unturned box, so they
    // are coloured only if the turn happened.
    r->drawSprite("sprites/wide.svg", {20, 30, 40, 20}, turned);
    SpriteStyle flipped;
    flipped.flipX = true;
    r->drawSprite("sprites/wide.svg", {100, 30, 40, 20}, flipped);
    FrameImage img = finish();
    EXPECT_TRUE(pixelIs(img, 40, 25, 0xf0, 0xd0, 0x20, 20));  // top: yellow
    EXPECT_TRUE(pixelIs(img, 40, 55, 0x20, 0xc0, 0x40, 20));  // bottom: green
    // Mirrored, the yellow half is on the left, five pixels in from each end of the box.
    EXPECT_TRUE(pixelIs(img, 105, 40, 0xf0, 0xd0, 0x20, 20));
    EXPECT_TRUE(pixelIs(img, 135, 40, 0x20, 0xc0, 0x40, 20));
}

TEST_F(RendererTest, NineSliceKeepsBordersWhileStretchingTheCentre) {
    // panel.svg: 24x24, dark with a light 8x8 centre.
    SpriteStyle sliced;
    sliced.slice = {8, 8, 8, 8, 1.0f};
    // With 8-pixel borders, the centre of the 96 x 48 box stretches over x 8 to 88 and y 8 to 40.
    r->drawSprite("sprites/panel.svg", {0, 0, 96, 48}, sliced);
    r->drawSprite("sprites/panel.svg", {100, 0, 96, 48});
    FrameImage img = finish();
    EXPECT_TRUE(pixelIs(img, 4, 24, 0x20, 0x20, 0x20, 8));    // left border stays 8 px
    EXPECT_TRUE(pixelIs(img, 20, 24, 0xf0, 0xf0, 0xf0, 8));   // centre reaches to x = 8
    EXPECT_TRUE(pixelIs(img, 91, 24, 0x20, 0x20, 0x20, 8));   // right border
    EXPECT_TRUE(pixelIs(img, 48, 4, 0x20, 0x20, 0x20, 8));    // top border
    // Unsliced, 24 pixels stretch to 96, a factor of 4, so an 8-pixel border becomes 32. The point
    // 20 pixels in is still dark here, while at the same offset the sliced panel is light.
    EXPECT_TRUE(pixelIs(img, 120, 24, 0x20, 0x20, 0x20, 8));  // plain stretch: the border is 32 px wide
}

// Buckets are powers of 2 in quarter steps, and a scale goes to the next one up. 1.05 gives
// 2^(1/4), about 1.189, and 2.1 gives 2^(5/4), about 2.378. An exact power stays as it is, and
// 0.45 goes up to 0.5, so a raster is not made smaller than it is drawn.
TEST(TextureCacheTest, BucketsAreQuarterOctavesRoundedUp) {
    struct Case {
        float scale, bucket;
    } cases[] = {{1.0f, 1.0f}, {1.05f, 1.189207f}, {2.0f, 2.0f}, {2.1f, 2.378414f}, {0.5f, 0.5f}, {0.45f, 0.5f}};
    for (const auto& c : cases) EXPECT_NEAR(TextureCache::bucketScale(c.scale), c.bucket, 1e-4f) << c.scale;
}

// The file is 16 wide by nature, so drawing it at 100 is a scale of 6.25. The next bucket is
// 2^(11/4), about 6.73, which makes some 108 pixels. The upper limits allow for one whole bucket
// step, about 1.19 times the drawn size, while 16 and 8 fall exactly on a bucket.
TEST(TextureCacheTest, SvgIsRasterisedAtTheDrawnSizeAndCachedPerBucket) {
    auto r = headless();
    ASSERT_TRUE(r);
    TextureCache& cache = r->textures();
    struct Case {
        float drawn;
        int minPixels, maxPixels;
    } cases[] = {{16, 16, 16}, {100, 100, 120}, {300, 300, 357}, {8, 8, 8}};
    for (const auto& c : cases) {
        const Texture& t = cache.get("sprites/red.svg", c.drawn, c.drawn);
        EXPECT_GE(t.width, c.minPixels) << c.drawn;
        EXPECT_LE(t.width, c.maxPixels) << c.drawn;
        EXPECT_FLOAT_EQ(t.naturalWidth, 16.0f);
        EXPECT_FALSE(t.placeholder);
    }
    int made = cache.rasterisations();
    // 101 / 16 is about 6.31, still below the 6.73 bucket, so the raster made for 100 serves
    // again.
    cache.get("sprites/red.svg", 101, 101);  // same bucket as 100
    EXPECT_EQ(cache.rasterisations(), made);
    EXPECT_EQ(r->spriteSize("sprites/wide.svg"), (Vec2{32, 16}));
}

TEST(TextureCacheTest, UnusedRasterisationsAreEvicted) {
    auto r = headless();
    ASSERT_TRUE(r);
    r->textures().get("sprites/red.svg", 200, 200);
    ASSERT_GT(r->textures().textureCount(), 0u);
    // Frames pass without the sprite being used. The 61 beyond the limit leave time for a clean-up
    // that does not come on every frame.
    for (std::uint64_t i = 0; i < TextureCache::kEvictAfterFrames + 61; ++i) {
        r->beginFrame();
        r->present();
    }
    EXPECT_EQ(r->textures().textureCount(), 0u);
    // And it comes back on the next use.
    EXPECT_FALSE(r->textures().get("sprites/red.svg", 200, 200).placeholder);
}

TEST(TextureCacheTest, BadFilesDrawTheMagentaPlaceholderAndLogOnceEach) {
    QuietLog quiet;
    auto r = headless(100, 40);
    ASSERT_TRUE(r);
    // Two paths lie inside the content folder and two point out of it, one by climbing and one by
    // being absolute. All four must end the same way, with a placeholder and one error.
    const char* bad[] = {"sprites/missing.svg", "sprites/broken.svg", "../outside.svg", "/etc/passwd"};
    r->beginFrame(Color::black());
    float x = 0;
    for (const char* path : bad) {
        // Three draws of each path: the failure has to be remembered, or each draw would log
        // again. The loadable() call that follows must not add a line either.
        for (int i = 0; i < 3; ++i) r->drawSprite(path, {x, 0, 20, 20});
        EXPECT_FALSE(r->textures().loadable(path)) << path;
        x += 25;
    }
    r->present();
    FrameImage img = r->lastFrame();
    // The sprites are 20 wide and set 25 apart, so i * 25 + 10 is the centre of each.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pixelIs(img, i * 25 + 10, 10, 255, 0, 255, 1)) << bad[i];
    for (const char* path : bad) {
        int lines = 0;
        // Errors are counted by the path in their text. QuietLog emptied the log at the start, so
        // lines from earlier tests do not count.
        for (const auto& l : Log::lines())
            if (l.level == LogLevel::Error && l.text.find(path) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1) << path;
    }
}

TEST_F(RendererTest, LinesAndPolylinesDrawAtTheirThickness) {
    r->drawLine({10, 20}, {190, 20}, {1, 1, 0, 1});
    // A thickness of 5 is centred on y = 50 and reaches about 48 to 52. The wider tolerance at
    // those two rows allows for blended edges; y = 56 must be untouched.
    r->drawLine({10, 50}, {190, 50}, {0, 1, 1, 1}, 5.0f);
    Vec2 square[] = {{20, 70}, {60, 70}, {60, 95}, {20, 95}};
    // The last argument closes the shape, adding the edge from (20, 95) back to (20, 70).
    r->drawPolyline(square, {1, 0, 1, 1}, true);
    FrameImage img = finish();
    EXPECT_TRUE(pixelIs(img, 100, 20, 255, 255, 0, 1));
    EXPECT_TRUE(pixelIs(img, 100, 22, 0, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 100, 48, 0, 255, 255, 40));
    EXPECT_TRUE(pixelIs(img, 100, 52, 0, 255, 255, 40));
    EXPECT_TRUE(pixelIs(img, 100, 56, 0, 0, 0, 1));
    EXPECT_TRUE(pixelIs(img, 20, 80, 255, 0, 255, 1));  // the closing edge
    EXPECT_TRUE(pixelIs(img, 40, 80, 0, 0, 0, 1));      // an outline, not a fill
}

TEST_F(RendererTest, TextIsDrawnInsideItsBoxByAlignment) {
    TextStyle left;
    left.size = 14;
    left.color = {1, 0.2f, 0.2f, 1};
    r->drawText("Hi", {0, 0, 100, 30}, left);
    TextStyle right = left;
    right.hAlign = HAlign::Right;
    right.vAlign = VAlign::Bottom;
    // This box ends at the frame's bottom right corner, so the text must fall in the last 30 x 20
    // pixels and leave the left of the box black.
    r->drawText("Hi", {100, 40, 100, 60}, right);
    FrameImage img = finish();
    EXPECT_GT(pixelsUnlike(img, 0, 0, 30, 20, 0, 0, 0), 10);  // left text at the top left
    EXPECT_EQ(pixelsUnlike(img, 30, 0, 70, 30, 0, 0, 0), 0);
    EXPECT_GT(pixelsUnlike(img, 170, 80, 30, 20, 0, 0, 0), 10);  // right text at the bottom right
    EXPECT_EQ(pixelsUnlike(img, 100, 40, 60, 60, 0, 0, 0), 0);
    // The colour is the style's: the brightest pixel is red-dominant.
    Pixel best{};
    // Glyph edges are blended with the black behind them, so only the strongest pixel shows the
    // true colour. The style's green of 0.2 is about 51, below the limit of 80, while its red is
    // full.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            if (img.at(x, y).r > best.r) best = img.at(x, y);
    EXPECT_GT(best.r, 200);
    EXPECT_LT(best.g, 80);
}

TEST_F(RendererTest, MeasureTextGrowsWithTextSizeAndWraps) {
    TextStyle s;
    s.size = 16;
    Vec2 one = r->measureText("Coin", s);
    Vec2 longer = r->measureText("Coins collected", s);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(longer.x, one.x);
    // More text on one line changes the width only, not the height.
    EXPECT_FLOAT_EQ(longer.y, one.y);
    TextStyle big = s;
    big.size = 32;
    EXPECT_GT(r->measureText("Coin", big).y, one.y * 1.5f);
    // A limit of 0.6 of the single-line width forces a break between the words. The extra pixel of
    // width and the two pixels of height taken off below allow for rounding.
    Vec2 wrapped = r->measureText("Coins collected", s, longer.x * 0.6f);
    EXPECT_LE(wrapped.x, longer.x * 0.6f + 1);
    EXPECT_GE(wrapped.y, one.y * 2 - 2);
    // Empty text measures nothing at all, not the height of one line.
    EXPECT_EQ(r->measureText("", s), (Vec2{0, 0}));
    // A newline breaks the text even when no width limit is given.
    Vec2 twoLines = r->measureText("a\nb", s);
    EXPECT_GE(twoLines.y, one.y * 2 - 2);
}

TEST_F(RendererTest, TextTexturesAreSharedAcrossColoursAndEvictedWhenUnused) {
    TextStyle s;
    int before = r->texts().renders();
    for (Color c : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}}) {
        s.color = c;
        r->drawText("Score 10", {0, 0, 200, 30}, s);
    }
    // Three colours of the same text cost one render, so colour is applied when drawing. Changing
    // a single character needs a new texture.
    EXPECT_EQ(r->texts().renders(), before + 1);
    r->drawText("Score 11", {0, 0, 200, 30}, s);
    EXPECT_EQ(r->texts().renders(), before + 2);
    r->present();
    // "Score 11" is drawn in each frame and "Score 10" in none, so after the limit only the first
    // is left. The frame from SetUp was presented just before, which keeps each begin paired with
    // one present.
    for (std::uint64_t i = 0; i < TextCache::kEvictAfterFrames + 31; ++i) {
        r->beginFrame();
        r->drawText("Score 11", {0, 0, 200, 30}, s);  // kept alive by use
        r->present();
    }
    EXPECT_EQ(r->texts().size(), 1u);
}

TEST_F(RendererTest, SavePngWritesTheFrameAndReportsAnUnwritablePath) {
    QuietLog quiet;
    r->fillRect({0, 0, 100, 100}, {0, 0, 1, 1});
    r->present();
    testsupport::TestFolder folder;
    std::string file = (folder / "save.png").string();
    ASSERT_TRUE(r->savePng(file));
    // Reading the file back with SDL_image shows that it is a real image of the frame's size. The
    // loaded surface belongs to the test, which frees it.
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 100);
    SDL_FreeSurface(s);
    // A path that cannot be written gives false and an error naming it.
    EXPECT_FALSE(r->savePng("/nonexistent-dir/x.png"));
    EXPECT_TRUE(Log::contains("/nonexistent-dir/x.png", LogLevel::Error));
}

TEST(RendererWindowTest, WindowModeWorksUnderTheDummyDriverAndKeepsFramesOnRequest) {
    // CTest runs with SDL_VIDEODRIVER=dummy, whose windows never reach a display.
    auto r = Renderer::createWindowed("Vestro test", 160, 90);
    ASSERT_TRUE(r) << "no window under this video driver";
    EXPECT_FALSE(r->headless());
    EXPECT_EQ(r->width(), 160);
    EXPECT_EQ(r->height(), 90);
    EXPECT_FLOAT_EQ(r->pixelsPerPoint(), 1.0f);
    r->setContentFolder(ContentFolder(fixtures()));
    r->beginFrame({0, 0, 1, 1});
    r->present();
    // A headless renderer hands back its frame without being asked, but a window does so only
    // after setKeepFrames(true).
    EXPECT_TRUE(r->lastFrame().empty());  // not kept unless asked
    r->setKeepFrames(true);
    r->beginFrame({0, 0, 1, 1});
    r->drawSprite("sprites/red.svg", {0, 0, 40, 40});
    r->present();
    FrameImage img = r->lastFrame();
    ASSERT_EQ(img.width, 160);
    EXPECT_TRUE(pixelIs(img, 20, 20, 0xe0, 0x20, 0x20));
    EXPECT_TRUE(pixelIs(img, 100, 60, 0, 0, 255, 1));
    // The fullscreen toggle flips state and back without losing the renderer.
    bool before = r->fullscreen();
    r->toggleFullscreen();
    r->toggleFullscreen();
    EXPECT_EQ(r->fullscreen(), before);
    // A whole frame after the two toggles shows that the renderer can still draw.
    r->beginFrame();
    r->present();
}

TEST(RendererWindowTest, FullscreenResizesTheWindowItselfAndGivesItsPlaceBack) {
    auto r = Renderer::createWindowed("Vestro test", 160, 90);
    ASSERT_TRUE(r) << "no window under this video driver";
    SDL_Rect display{};
    // Asked for after the window is made, because SDL needs its video system started before it can
    // describe a display.
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    r->setFullscreen(true);
    EXPECT_TRUE(r->fullscreen());
    // What the layout reads is the window's own size, the display's.
    EXPECT_EQ(r->windowSize(), Vec2(static_cast<float>(display.w), static_cast<float>(display.h)));
    // The window's size is checked straight after the switch, but width() and height() only once a
    // new frame has begun. The same order is kept on the way back, where the old 160 x 90 must
    // return.
    r->beginFrame();
    EXPECT_EQ(r->width(), display.w);
    EXPECT_EQ(r->height(), display.h);
    r->present();
    r->setFullscreen(false);
    EXPECT_FALSE(r->fullscreen());
    EXPECT_EQ(r->windowSize(), Vec2(160, 90));
    r->beginFrame();
    EXPECT_EQ(r->width(), 160);
    r->present();
}

TEST(TextureCacheTest, PngSpritesLoadAtTheirOwnSize) {
    // Make a PNG with the renderer itself: a 20 x 10 frame, left half blue.
    auto maker = Renderer::createHeadless(20, 10);
    ASSERT_TRUE(maker);
    maker->beginFrame({1, 1, 1, 1});
    maker->fillRect({0, 0, 10, 10}, {0, 0, 1, 1});
    maker->present();
    testsupport::TestFolder folder;
    const std::filesystem::path& root = folder.path();
    std::filesystem::create_directories(root / "sprites");
    ASSERT_TRUE(maker->savePng((root / "sprites/half.png").string()));

    // A second renderer, with caches of its own, so the sprite has to come from the saved file.
    auto r = Renderer::createHeadless(100, 50);
    ASSERT_TRUE(r);
    r->setContentFolder(ContentFolder(root));
    EXPECT_EQ(r->spriteSize("sprites/half.png"), (Vec2{20, 10}));
    const Texture& small = r->textures().get("sprites/half.png", 20, 10);
    const Texture& big = r->textures().get("sprites/half.png", 400, 200);
    // The addresses are compared, not just the sizes: a PNG has fixed pixels, so there are no
    // buckets and the second get() must return the same entry, still 20 wide.
    EXPECT_EQ(&small, &big);  // one texture, whatever the drawn size
    EXPECT_EQ(big.width, 20);
    r->beginFrame(Color::black());
    r->drawSprite("sprites/half.png", {0, 0, 100, 50});
    r->present();
    FrameImage img = r->lastFrame();
    // Drawn five times larger, the seam between blue and white falls at x = 50. The points at 20
    // and 80 keep clear of the blending around it.
    EXPECT_TRUE(pixelIs(img, 20, 25, 0, 0, 255, 8));
    EXPECT_TRUE(pixelIs(img, 80, 25, 255, 255, 255, 8));
}
