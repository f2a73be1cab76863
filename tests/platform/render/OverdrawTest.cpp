// A frame drawn from its recorded calls (a window's) skips what later opaque
// copies cover, and the clear when they cover it all, yet leaves exactly the
// pixels of the same calls drawn one by one.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/RenderTestUtil.h"

using namespace engine;
using namespace rendertest;

namespace {

using Draw = std::function<void(Renderer&)>;

FrameImage drawn(bool recorded, const Draw& draw) {
    auto r = headless(160, 120);
    if (!r) return {};
    r->setSkipUnchangedFrames(recorded);
    r->beginFrame(Color{0.1f, 0.2f, 0.3f, 1.0f});
    draw(*r);
    r->present();
    return r->lastFrame();
}

}  // namespace

TEST(Overdraw, RecordedFramesLeaveThePixelsOfDirectOnes) {
    SpriteStyle half;
    half.tint.a = 0.5f;
    SpriteStyle bluish;
    bluish.tint = {0.5f, 0.5f, 1.0f, 1.0f};
    SpriteStyle turned;
    turned.rotation = 30.0f;
    const auto hills = [](Renderer& r) {
        r.drawSprite("sprites/hill.svg", {10.3f, 70.0f, 96, 64});
        r.drawSprite("sprites/hill.svg", {50, 50.6f, 150, 80});
    };
    struct Case {
        const char* name;
        Draw draw;
    } cases[] = {
        {"layers over a sky that covers the frame",
         [&](Renderer& r) {
             r.drawSprite("sprites/blue.svg", {-20, -15, 200, 150});
             hills(r);
             r.drawSprite("sprites/hill.svg", {0, 90, 170, 40}, bluish);
             r.drawSprite("sprites/red.svg", {30, 30, 40, 40}, half);
             r.drawSprite("sprites/dot.svg", {100, 20, 24, 24}, turned);
         }},
        {"layers over the clear colour", hills},
        {"a faded layer covers nothing",
         [&](Renderer& r) {
             r.drawSprite("sprites/red.svg", {0, 0, 160, 120});
             r.drawSprite("sprites/blue.svg", {0, 40, 160, 80}, half);
         }},
        {"clipped layers",
         [&](Renderer& r) {
             r.drawSprite("sprites/red.svg", {0, 0, 160, 120});
             r.pushClip({20, 20, 60, 60});
             r.drawSprite("sprites/blue.svg", {0, 0, 160, 120});
             r.popClip();
             r.drawSprite("sprites/hill.svg", {0, 40, 120, 80});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameImage direct = drawn(false, c.draw);
        const FrameImage recorded = drawn(true, c.draw);
        ASSERT_FALSE(direct.empty());
        ASSERT_EQ(direct.width, recorded.width);
        ASSERT_EQ(direct.height, recorded.height);
        EXPECT_TRUE(direct.rgba == recorded.rgba);
    }
    // The cases show what they are meant to: the sky, a hill and the clear colour.
    const FrameImage sky = drawn(true, cases[0].draw);
    EXPECT_TRUE(pixelIs(sky, 2, 2, 0x20, 0x40, 0xe0));
    EXPECT_TRUE(pixelIs(sky, 20, 118, 0x18, 0x50, 0x50, 16));
    const FrameImage clear = drawn(true, cases[1].draw);
    EXPECT_TRUE(pixelIs(clear, 2, 2, 0x1a, 0x33, 0x4d, 2));
    EXPECT_TRUE(pixelIs(clear, 40, 118, 0x30, 0xa0, 0x50));
}
