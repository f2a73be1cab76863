// Sprites are rasterised for the whole pixels they are drawn over, so that
// drawing them copies without scaling: at every size they are drawn, made
// ahead or on demand alike, and in a window without holding up a frame.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"

using namespace engine;
using namespace rendertest;

namespace {

FrameImage drawOne(Renderer& r, const char* path, const ScreenRect& dst, const SpriteStyle& style = {}) {
    r.beginFrame(Color::black());
    r.drawSprite(path, dst, style);
    r.present();
    return r.lastFrame();
}

}  // namespace

TEST(ExactRaster, DrawnSizesRoundUpToWholePixels) {
    struct Case {
        float size;
        int pixels;
    } cases[] = {{20.0f, 20}, {20.0004f, 20}, {20.4f, 21}, {0.2f, 1}, {-12.0f, 12}, {9000.0f, 4096}};
    for (const Case& c : cases) EXPECT_EQ(TextureCache::exactPixels(c.size), c.pixels) << c.size;
}

TEST(ExactRaster, ASpriteCoversTheWholePixelsItStartsInAndCopiesOneToOne) {
    auto r = headless(64, 32);
    ASSERT_TRUE(r);
    // 20.4 x 10 from (10.5, 4.25): pixels 10..30 and 4..13, the red square stretched once to 21 x 10.
    FrameImage img = drawOne(*r, "sprites/red.svg", {10.5f, 4.25f, 20.4f, 10.0f});
    EXPECT_TRUE(pixelIs(img, 10, 4, 0xe0, 0x20, 0x20));
    EXPECT_TRUE(pixelIs(img, 30, 13, 0xe0, 0x20, 0x20));
    EXPECT_TRUE(pixelIs(img, 9, 8, 0, 0, 0));
    EXPECT_TRUE(pixelIs(img, 31, 8, 0, 0, 0));
    EXPECT_TRUE(pixelIs(img, 20, 14, 0, 0, 0));
    const Texture& t = r->textures().exact("sprites/red.svg", 21, 10);
    EXPECT_EQ(t.width, 21);
    EXPECT_EQ(t.height, 10);
}

TEST(ExactRaster, AnImageDrawnOutOfItsProportionsFillsTheRectangle) {
    auto r = headless(64, 64);
    ASSERT_TRUE(r);
    // wide.svg is 32 x 16: green left half, yellow right half.
    FrameImage img = drawOne(*r, "sprites/wide.svg", {0, 0, 40, 40});
    EXPECT_TRUE(pixelIs(img, 5, 1, 0x20, 0xc0, 0x40));
    EXPECT_TRUE(pixelIs(img, 5, 38, 0x20, 0xc0, 0x40));
    EXPECT_TRUE(pixelIs(img, 35, 20, 0xf0, 0xd0, 0x20));
    EXPECT_TRUE(pixelIs(img, 41, 20, 0, 0, 0));
}

TEST(ExactRaster, AfterAZoomTheSpriteIsRasterisedAgainNotStretched) {
    auto zoomed = headless(96, 96);
    auto fresh = headless(96, 96);
    ASSERT_TRUE(zoomed && fresh);
    drawOne(*zoomed, "sprites/dot.svg", {4, 4, 24, 24});
    FrameImage after = drawOne(*zoomed, "sprites/dot.svg", {4, 4, 72, 72});
    FrameImage direct = drawOne(*fresh, "sprites/dot.svg", {4, 4, 72, 72});
    EXPECT_EQ(zoomed->textures().exact("sprites/dot.svg", 72, 72).width, 72);
    EXPECT_EQ(after.rgba, direct.rgba);
    // And the smaller size is still there for a zoom back.
    EXPECT_EQ(zoomed->textures().textureCount(), 2u);
}

TEST(ExactRaster, APrefetchedSpriteIsTheSameAsOneMadeOnDemand) {
    auto ahead = headless(96, 64);
    auto plain = headless(96, 64);
    ASSERT_TRUE(ahead && plain);
    std::vector<TextureCache::Request> requests{{"sprites/dot.svg", 50, 50, true},
                                                {"sprites/wide.svg", 40.5f, 30, true}};
    ahead->textures().prefetch(requests);
    int made = ahead->textures().rasterisations();
    EXPECT_EQ(made, 2);
    auto draw = [](Renderer& r) {
        r.beginFrame(Color::black());
        r.drawSprite("sprites/dot.svg", {0, 0, 50, 50});
        r.drawSprite("sprites/wide.svg", {50.25f, 10, 40.5f, 30});
        r.present();
        return r.lastFrame();
    };
    EXPECT_EQ(draw(*ahead).rgba, draw(*plain).rgba);
    EXPECT_EQ(ahead->textures().rasterisations(), made);
}

TEST(ExactRaster, InTheBackgroundANewSizeStandsInUntilItIsMade) {
    auto r = headless(64, 64);
    ASSERT_TRUE(r);
    TextureCache& cache = r->textures();
    cache.setBackground(true);
    // Nothing to stand in for the first size: it is waited for.
    EXPECT_EQ(cache.exact("sprites/dot.svg", 30, 30).width, 30);
    const Texture& soon = cache.exact("sprites/dot.svg", 60, 60);
    EXPECT_TRUE(soon.width == 30 || soon.width == 60) << soon.width;
    EXPECT_FALSE(soon.placeholder);
    cache.finishPending();
    EXPECT_EQ(cache.pending(), 0u);
    EXPECT_EQ(cache.exact("sprites/dot.svg", 60, 60).width, 60);
    EXPECT_EQ(cache.rasterisations(), 2);
}

TEST(ExactRaster, OpaqueImagesAreMarkedAndStillFadeOverWhatIsBehind) {
    auto r = headless(32, 32);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->textures().exact("sprites/red.svg", 16, 16).opaque);
    EXPECT_FALSE(r->textures().exact("sprites/dot.svg", 16, 16).opaque);
    r->beginFrame(Color::black());
    r->drawSprite("sprites/blue.svg", {0, 0, 32, 32});
    SpriteStyle half;
    half.tint.a = 0.5f;
    r->drawSprite("sprites/red.svg", {0, 0, 16, 16}, half);
    SpriteStyle turned;
    turned.rotation = 45.0f;
    r->drawSprite("sprites/red.svg", {16, 16, 16, 16}, turned);
    r->present();
    FrameImage img = r->lastFrame();
    EXPECT_TRUE(pixelIs(img, 8, 8, 0x80, 0x30, 0x80, 16));  // half red over blue
    EXPECT_TRUE(pixelIs(img, 17, 17, 0x20, 0x40, 0xe0));    // a turned square's corner shows what is behind
    EXPECT_TRUE(pixelIs(img, 24, 24, 0xe0, 0x20, 0x20));
}

TEST(ExactRaster, InAWindowABuiltStageIsRasterisedBeforeItIsSeen) {
    auto r = headless(320, 180);
    ASSERT_TRUE(r);
    r->textures().setBackground(true);
    Scene scene;
    scene.addSystem(std::make_unique<RenderSystem>(r.get()));
    GameObject& camObj = scene.createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.addComponent<Camera>().setOrthographicSize(5);
    // Far to the right, out of view: 18 x 18 pixels each once the camera gets there.
    for (int i = 0; i < 20; ++i) {
        GameObject& o = scene.createObject("ahead");
        o.transform().setPosition({40.0f + static_cast<float>(i), 0});
        o.addComponent<SpriteRenderer>().setSprite({"sprites/blue.svg"});
    }
    scene.step(1.0f / 60.0f);
    r->textures().finishPending();
    int made = r->textures().rasterisations();
    EXPECT_EQ(made, 1);
    camObj.transform().setPosition({45, 0});
    scene.step(1.0f / 60.0f);
    EXPECT_EQ(r->textures().rasterisations(), made);
    EXPECT_TRUE(pixelIs(r->lastFrame(), 160, 90, 0x20, 0x40, 0xe0));
}

TEST(ExactRaster, SizesOnScreenAreKeptHoweverManyAFileIsDrawnAt) {
    auto r = headless(320, 64);
    ASSERT_TRUE(r);
    r->textures().setBackground(true);  // as in a window: sizes arrive between frames
    // More sizes of one file at once than a file keeps when its size keeps changing.
    const int sizes = static_cast<int>(TextureCache::kMaxExactSizes) + 4;
    auto frame = [&](int firstSize) {
        r->beginFrame(Color::black());
        for (int i = 0; i < sizes; ++i)
            r->drawSprite("sprites/dot.svg", {static_cast<float>(i * 24), 0, static_cast<float>(firstSize + i), 20});
        r->present();
        r->textures().finishPending();
    };
    for (int f = 0; f < 6; ++f) frame(10);
    EXPECT_EQ(r->textures().rasterisations(), sizes);  // made once each, not again every frame
    // A zoom: the sizes it leaves behind are dropped as new ones come.
    for (int f = 0; f < 6; ++f) frame(40 + f * sizes);
    EXPECT_EQ(r->textures().rasterisations(), 7 * sizes);
    EXPECT_LE(r->textures().textureCount(), (TextureCache::kInUseFrames + 1) * sizes);
}
