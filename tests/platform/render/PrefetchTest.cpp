// Prefetching makes, ahead and side by side, exactly the textures the draw
// calls would have made one by one, and leaves failures to them.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

using namespace engine;
using namespace rendertest;

namespace {

struct Drawn {
    const char* path;
    float w, h;
};
// The second red at 40 repeats the first. The red at 160 is four times larger and needs a raster
// of its own, so five requests make four textures.
constexpr Drawn kDrawn[] = {{"sprites/red.svg", 40, 40},
                            {"sprites/wide.svg", 96, 48},
                            {"sprites/blue.svg", 7, 7},
                            {"sprites/red.svg", 40, 40},
                            {"sprites/red.svg", 160, 160}};

}  // namespace

// The two renderers have separate caches. The plain one never prefetches and so shows what get()
// makes by itself.
TEST(Prefetch, MakesTheTexturesGetWouldMakeSoThatGetOnlyLooksThemUp) {
    auto plain = headless(64, 64);
    auto ahead = headless(64, 64);
    ASSERT_TRUE(plain && ahead);
    std::vector<TextureCache::Request> requests;
    for (const Drawn& d : kDrawn) requests.push_back({d.path, d.w, d.h});
    ahead->textures().prefetch(requests);
    int made = ahead->textures().rasterisations();
    EXPECT_EQ(made, 4);  // one per file and bucket, the repeated request once
    for (const Drawn& d : kDrawn) {
        const Texture& a = ahead->textures().get(d.path, d.w, d.h);
        const Texture& b = plain->textures().get(d.path, d.w, d.h);
        EXPECT_EQ(a.width, b.width) << d.path << " at " << d.w;
        EXPECT_EQ(a.height, b.height) << d.path << " at " << d.w;
        EXPECT_FALSE(a.placeholder);
    }
    // The counter has not moved since the prefetch, so every get() above was a lookup. Equal
    // texture counts then show that nothing extra was made either.
    EXPECT_EQ(ahead->textures().rasterisations(), made);
    EXPECT_EQ(ahead->textures().textureCount(), plain->textures().textureCount());
}

// The broken file comes first in the list, so its failure must not keep the red one from being
// made. The log is read only after the get() calls, which must report both bad paths.
TEST(Prefetch, AFileThatCannotBeMadeIsLeftToGetWhichReportsIt) {
    QuietLog quiet;
    auto r = headless(64, 64);
    ASSERT_TRUE(r);
    std::vector<TextureCache::Request> requests{
        {"sprites/broken.svg", 32, 32}, {"sprites/red.svg", 32, 32}, {"sprites/missing.svg", 32, 32}};
    r->textures().prefetch(requests);
    EXPECT_TRUE(r->textures().get("sprites/broken.svg", 32, 32).placeholder);
    EXPECT_TRUE(r->textures().get("sprites/missing.svg", 32, 32).placeholder);
    EXPECT_FALSE(r->textures().get("sprites/red.svg", 32, 32).placeholder);
    EXPECT_TRUE(Log::contains("sprites/broken.svg"));
    EXPECT_TRUE(Log::contains("sprites/missing.svg"));
}

TEST(Prefetch, TheFirstFramesSpritesAreMadeOnceAndDrawnAsBefore) {
    auto r = headless(320, 180);
    ASSERT_TRUE(r);
    Scene scene;
    // The system is given a plain pointer to the renderer. The renderer is declared before the
    // scene, so it is destroyed after it.
    scene.addSystem(std::make_unique<RenderSystem>(r.get()));
    GameObject& camObj = scene.createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.addComponent<Camera>().setOrthographicSize(5);
    for (auto [path, x] : {std::pair{"sprites/red.svg", -4.0f}, std::pair{"sprites/blue.svg", 0.0f},
                           std::pair{"sprites/wide.svg", 4.0f}}) {
        GameObject& o = scene.createObject(path);
        o.transform().setPosition({x, 0});
        auto& s = o.addComponent<SpriteRenderer>();
        s.setSprite({path});
        s.setSize({2, 2});
    }
    // The test never asks for a prefetch itself: one step must do all the making and drawing.
    scene.step(1.0f / 60.0f);
    int made = r->textures().rasterisations();
    EXPECT_EQ(made, 3);
    FrameImage img = r->lastFrame();
    // The camera's size of 5 is half its height, so 10 units fill 180 pixels, 18 to a unit. The
    // red sprite's centre at x = -4 is thus at pixel 160 - 72 = 88.
    EXPECT_TRUE(pixelIs(img, 88, 90, 0xe0, 0x20, 0x20));   // red at (-4, 0)
    EXPECT_TRUE(pixelIs(img, 160, 90, 0x20, 0x40, 0xe0));  // blue at the centre
    // Later frames draw what is cached; nothing is made twice.
    scene.step(1.0f / 60.0f);
    EXPECT_EQ(r->textures().rasterisations(), made);
}

// Between beginPrefetch and endPrefetch the usual draw calls must leave the frame alone. The white
// fill would change every pixel if it were drawn, so a frame still black shows that it was not.
TEST(Prefetch, DrawCallsWhilePrefetchingDrawNothing) {
    auto r = headless(64, 64);
    ASSERT_TRUE(r);
    r->beginFrame(Color::black());
    r->beginPrefetch();
    r->drawSprite("sprites/red.svg", {0, 0, 64, 64});
    r->fillRect({0, 0, 64, 64}, {1, 1, 1, 1});
    TextStyle s;
    r->drawText("Vestro", {0, 0, 64, 64}, s);
    r->endPrefetch();
    r->present();
    FrameImage img = r->lastFrame();
    EXPECT_EQ(pixelsUnlike(img, 0, 0, 64, 64, 0, 0, 0, 2), 0);
    // Text is not rendered ahead either: the text cache has made nothing.
    EXPECT_EQ(r->texts().renders(), 0);
}
