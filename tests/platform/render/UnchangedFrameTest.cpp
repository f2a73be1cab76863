// A frame that would draw exactly what the last presented one drew is neither
// drawn nor presented; any change to what is drawn draws again at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr int kBgR = 0x20, kBgG = 0x30, kBgB = 0x40;

class UnchangedFrames : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = headless(320, 180);
        ASSERT_TRUE(renderer);
        renderer->setSkipUnchangedFrames(true);
        system = &scene.addSystem(std::make_unique<RenderSystem>(renderer.get()));
        GameObject& camObj = scene.createObject("Main Camera");
        camObj.setTag("MainCamera");
        camera = &camObj.addComponent<Camera>();
        camera->setOrthographicSize(5);  // 18 px a world unit, the origin at (160, 90)
        camera->setBackgroundColor({kBgR / 255.0f, kBgG / 255.0f, kBgB / 255.0f, 1});

        GameObject& o = scene.createObject("Red");
        o.transform().setPosition({-4, 0});
        red = &o.addComponent<SpriteRenderer>();
        red->setSprite({"sprites/red.svg"});
        red->setSize({3, 3});

        system->addOverlay(RenderSystem::kOverlayUi, [this](Renderer& r) {
            TextStyle s;
            s.size = 16;
            r.drawText(label, {8, 8, 200, 30}, s);
        });
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.step(1.0f / 60.0f);
    }
    // Steps until the picture has been shown and the frames after it skip.
    void settle() {
        step(6);
        ASSERT_TRUE(renderer->lastFrameSkipped());
    }

    std::unique_ptr<Renderer> renderer;
    Scene scene;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
    SpriteRenderer* red = nullptr;
    std::string label = "Vestro";
};

}  // namespace

TEST_F(UnchangedFrames, AStillScenePresentsItsFirstFramesThenSkipsAndKeepsThePicture) {
    step(3);
    EXPECT_EQ(renderer->frameCount(), 3u);  // the first frames always draw
    EXPECT_EQ(renderer->framesSkipped(), 0u);
    step(10);
    EXPECT_EQ(renderer->frameCount(), 3u);
    EXPECT_EQ(renderer->framesSkipped(), 10u);
    EXPECT_TRUE(renderer->lastFrameSkipped());
    // What was presented last is still the frame: red at (88, 90), the label, the background.
    FrameImage img = renderer->lastFrame();
    EXPECT_TRUE(pixelIs(img, 88, 100, 0xe0, 0x20, 0x20));
    EXPECT_GT(pixelsUnlike(img, 8, 8, 60, 22, kBgR, kBgG, kBgB), 20);
    EXPECT_TRUE(pixelIs(img, 300, 160, kBgR, kBgG, kBgB, 2));
}

TEST_F(UnchangedFrames, WithSkippingOffEveryFramePresents) {
    renderer->setSkipUnchangedFrames(false);
    step(8);
    EXPECT_EQ(renderer->frameCount(), 8u);
    EXPECT_EQ(renderer->framesSkipped(), 0u);
    EXPECT_FALSE(renderer->lastFrameSkipped());
}

TEST(UnchangedFrameDefaults, HeadlessRenderersDrawEveryFrame) {
    auto r = headless(32, 32);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->skipUnchangedFrames());
}

class UnchangedFramesChange;

struct FrameChange {
    const char* name;
    std::function<void(UnchangedFramesChange&)> apply;
    // A pixel of the new picture and its colour, proving it was drawn, not just counted.
    int x, y, r, g, b;
};

void PrintTo(const FrameChange& c, std::ostream* os) { *os << c.name; }

class UnchangedFramesChange : public UnchangedFrames, public ::testing::WithParamInterface<FrameChange> {
public:
    // The parameter table reaches the fixture's members through these.
    SpriteRenderer& sprite() { return *red; }
    Camera& cam() { return *camera; }
    Renderer& rend() { return *renderer; }
    std::string& text() { return label; }
};

TEST_P(UnchangedFramesChange, DrawsAgainAtOnceThenSkipsOnceMore) {
    const FrameChange& c = GetParam();
    settle();
    std::uint64_t shown = renderer->frameCount();
    c.apply(*this);
    step();
    EXPECT_FALSE(renderer->lastFrameSkipped());
    EXPECT_EQ(renderer->frameCount(), shown + 1);
    FrameImage img = renderer->lastFrame();
    EXPECT_TRUE(pixelIs(img, c.x, c.y, c.r, c.g, c.b, 16));
    step();
    EXPECT_TRUE(renderer->lastFrameSkipped());
    EXPECT_EQ(renderer->frameCount(), shown + 1);
}

INSTANTIATE_TEST_SUITE_P(
    AnyChange, UnchangedFramesChange,
    ::testing::Values(
        // Moved right by 2 units: the old centre is background, the new one red.
        FrameChange{"SpritePosition",
                    [](UnchangedFramesChange& t) {
                        t.sprite().transform().setPosition({-2, 0});
                    },
                    124, 100, 0xe0, 0x20, 0x20},
        FrameChange{"SpritePositionBySubPixel",
                    [](UnchangedFramesChange& t) {
                        t.sprite().transform().setPosition({-4.01f, 0});
                    },
                    88, 100, 0xe0, 0x20, 0x20},
        // Red tinted green keeps only the image's green.
        FrameChange{"SpriteColour",
                    [](UnchangedFramesChange& t) {
                        t.sprite().setColor({0, 1, 0, 1});
                    },
                    88, 100, 0, 0x20, 0},
        FrameChange{"SpriteHidden", [](UnchangedFramesChange& t) { t.sprite().setVisibleFlag(false); }, 88, 100, kBgR,
                    kBgG, kBgB},
        FrameChange{"ClearColour",
                    [](UnchangedFramesChange& t) {
                        t.cam().setBackgroundColor({1, 1, 1, 1});
                    },
                    300, 160, 255, 255, 255},
        // Same length, other text: only the content tells them apart.
        FrameChange{"TextContent", [](UnchangedFramesChange& t) { t.text() = "Vestrp"; }, 300, 160, kBgR, kBgG, kBgB},
        FrameChange{"FrameSize", [](UnchangedFramesChange& t) { t.rend().resizeHeadless(200, 100); }, 190, 95, kBgR,
                    kBgG, kBgB},
        // The picture was lost (an expose): redrawn though nothing changed.
        FrameChange{"Invalidated", [](UnchangedFramesChange& t) { t.rend().invalidate(); }, 88, 100, 0xe0, 0x20, 0x20}),
    [](const ::testing::TestParamInfo<FrameChange>& info) { return std::string(info.param.name); });

TEST_F(UnchangedFrames, AnOverlayAppearingOrClippingDifferentlyDrawsAgain) {
    settle();
    std::uint64_t shown = renderer->frameCount();
    float clipW = 320;
    system->addOverlay(RenderSystem::kOverlayDebug, [&clipW](Renderer& r) {
        r.pushClip({0, 0, clipW, 180});
        r.fillRect({280, 150, 40, 30}, {1, 1, 1, 1});
        r.popClip();
    });
    step();
    EXPECT_EQ(renderer->frameCount(), shown + 1);
    EXPECT_TRUE(pixelIs(renderer->lastFrame(), 300, 160, 255, 255, 255, 1));
    step();
    EXPECT_TRUE(renderer->lastFrameSkipped());
    clipW = 290;  // the same calls, a narrower clip: the rectangle loses its right part
    step();
    EXPECT_EQ(renderer->frameCount(), shown + 2);
    FrameImage img = renderer->lastFrame();
    EXPECT_TRUE(pixelIs(img, 285, 160, 255, 255, 255, 1));
    EXPECT_TRUE(pixelIs(img, 300, 160, kBgR, kBgG, kBgB, 2));
}

TEST_F(UnchangedFrames, DrawCallsOrderIsPartOfThePicture) {
    bool redOnTop = false;
    system->addOverlay(RenderSystem::kOverlayDebug, [&redOnTop](Renderer& r) {
        ScreenRect box{280, 150, 40, 30};
        Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
        r.fillRect(box, redOnTop ? blue : red);
        r.fillRect(box, redOnTop ? red : blue);
    });
    settle();
    EXPECT_TRUE(pixelIs(renderer->lastFrame(), 300, 160, 0, 0, 255, 1));
    redOnTop = true;
    step();
    EXPECT_FALSE(renderer->lastFrameSkipped());
    EXPECT_TRUE(pixelIs(renderer->lastFrame(), 300, 160, 255, 0, 0, 1));
}
