/*
 * Checks where a sprite lies in the world, whether a camera sees it, in what order the world is
 * drawn and how mirroring comes out in pixels. Each test builds its own Scene through the two
 * helpers and changes it by setters, so bounds, visibility and draw lists are asked for directly,
 * with no scene step in between. The mirroring test alone needs a renderer and reads the finished
 * frame back. Sorting layers are reached through static calls rather than through a Scene, so a
 * test that redefines them has to put the usual three names back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/TemplateLibrary.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The returned reference points into the scene, so the scene must outlive it. The position is set
// after parenting; a test that wants a place relative to the parent sets the local position
// afterwards.
SpriteRenderer& sprite(Scene& scene, const std::string& name, Vec2 pos, Vec2 size = {1, 1},
                       Transform* parent = nullptr) {
    GameObject& o = scene.createObject(name, parent);
    o.transform().setPosition(pos);
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.setSprite({"sprites/red.svg"});
    s.setSize(size);
    return s;
}

// A camera at the origin seeing x in [-10, 10] and y in [-5, 5].
Camera& camera(Scene& scene, Vec2 pos = {0, 0}) {
    GameObject& o = scene.createObject("Camera");
    o.transform().setPosition(pos);
    Camera& c = o.addComponent<Camera>();
    // The 2:1 shape gives the view its width: half height 5, half width 5 * 2000 / 1000 = 10.
    // Changing either number moves the edges that the visibility cases rely on.
    c.setPixelSize({2000, 1000});
    c.setOrthographicSize(5);
    return c;
}

// Compares with a small tolerance because turned boxes go through sine and cosine, which leave
// rounding residue in floats.
void expectBounds(const Bounds& b, Vec2 min, Vec2 max) {
    EXPECT_NEAR(b.min.x, min.x, 1e-4f);
    EXPECT_NEAR(b.min.y, min.y, 1e-4f);
    EXPECT_NEAR(b.max.x, max.x, 1e-4f);
    EXPECT_NEAR(b.max.y, max.y, 1e-4f);
}

}  // namespace

TEST(SpriteRendererTest, BoundsFollowPivotRotationAndScale) {
    Scene scene;
    SpriteRenderer& s = sprite(scene, "S", {3, 4}, {2, 1});
    // The pivot starts in the centre, so the box is the position plus and minus half the size: 3 ±
    // 1 and 4 ± 0.5.
    expectBounds(s.bounds(), {2, 3.5f}, {4, 4.5f});
    s.transform().setLocalScale({2, 1});
    s.transform().setLocalRotation(90);
    // Scale acts along the sprite's own axes before the turn: 2x1 becomes 4x1, then stands upright
    // as 1 wide and 4 high, giving x 3 ± 0.5 and y 4 ± 2. Turning first would give another box.
    expectBounds(s.bounds(), {2.5f, 2}, {3.5f, 6});
    s.transform().setLocalRotation(45);
    s.transform().setLocalScale({1, 1});
    float h = (2 + 1) / std::sqrt(2.0f) / 2;  // half extent of a 2x1 box turned 45 degrees
    expectBounds(s.bounds(), {3 - h, 4 - h}, {3 + h, 4 + h});
    s.transform().setLocalRotation(0);
    s.setPivot({0, 0});  // bottom-left pivot
    expectBounds(s.bounds(), {3, 4}, {5, 5});
    // A parent's scale and position carry through.
    GameObject& parent = scene.createObject("Parent");
    parent.transform().setPosition({10, 0});
    parent.transform().setLocalScale({3, 3});
    SpriteRenderer& child = sprite(scene, "Child", {10, 0}, {1, 1}, &parent.transform());
    // Replaces the position given by the helper. The parent's scale applies to both offset and
    // size: centre x = 10 + 1 * 3 = 13, side 1 * 3 = 3, so x runs from 11.5 to 14.5.
    child.transform().setLocalPosition({1, 0});
    expectBounds(child.bounds(), {11.5f, -1.5f}, {14.5f, 1.5f});
}

// The unit sprite reaches 0.5 from its centre, so against the view edge at x = 10 it just touches
// when centred at 10.5. The 10.502 cases leave a gap of 0.002, small enough to catch a loose
// comparison but well above float rounding.
TEST(SpriteRendererTest, VisibilityAtTheViewEdgesCountsTouching) {
    struct Case {
        const char* what;
        Vec2 pos;
        bool visible;
    } cases[] = {
        {"centre", {0, 0}, true},
        {"touching the right edge", {10.5f, 0}, true},
        {"just past the right edge", {10.502f, 0}, false},
        {"touching the left edge", {-10.5f, 0}, true},
        {"just past the left edge", {-10.502f, 0}, false},
        {"touching the top edge", {0, 5.5f}, true},
        {"just past the top edge", {0, 5.502f}, false},
        {"touching the bottom edge", {0, -5.5f}, true},
        {"just past the bottom edge", {0, -5.502f}, false},
        {"touching the top-right corner", {10.5f, 5.5f}, true},
        {"half in at the right", {10, 0}, true},
        {"far away", {100, 100}, false},
    };
    for (const auto& c : cases) {
        // A fresh scene per case keeps earlier cameras and sprites out of isVisible(). With a
        // single camera it must agree with isVisibleTo().
        Scene scene;
        Camera& cam = camera(scene);
        SpriteRenderer& s = sprite(scene, "S", c.pos);
        EXPECT_EQ(s.isVisibleTo(cam), c.visible) << c.what;
        EXPECT_EQ(s.isVisible(), c.visible) << c.what;
    }
}

TEST(SpriteRendererTest, HiddenDisabledInactiveOrEmptyIsNeverVisible) {
    Scene scene;
    Camera& cam = camera(scene);
    SpriteRenderer& s = sprite(scene, "S", {0, 0});
    // Proves the sprite is in view to begin with; otherwise the checks below could pass for the
    // wrong reason. Each state is restored before the next is changed, so one cause is tested at a
    // time.
    ASSERT_TRUE(s.isVisibleTo(cam));
    s.setVisibleFlag(false);
    EXPECT_FALSE(s.isVisibleTo(cam));
    s.setVisibleFlag(true);
    s.setEnabled(false);
    EXPECT_FALSE(s.isVisibleTo(cam));
    s.setEnabled(true);
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isVisibleTo(cam));
    s.gameObject().setActive(true);
    s.setSprite({});
    EXPECT_FALSE(s.isVisibleTo(cam));
}

// The views cover x from -10 to 10 and from 90 to 110, so the sprite at 100 is seen by the right
// camera alone. Once that one is inactive it no longer counts, until the left camera moves to 95
// and covers 85 to 105.
TEST(SpriteRendererTest, VisibleToAnyCameraCountsEveryActiveCamera) {
    Scene scene;
    Camera& left = camera(scene, {0, 0});
    Camera& right = camera(scene, {100, 0});
    SpriteRenderer& s = sprite(scene, "S", {100, 0});
    EXPECT_FALSE(s.isVisibleTo(left));
    EXPECT_TRUE(s.isVisibleTo(right));
    EXPECT_TRUE(s.isVisible());
    right.gameObject().setActive(false);
    EXPECT_FALSE(s.isVisible());
    // The camera follows its object: moving it brings the sprite into view.
    left.transform().setPosition({95, 0});
    EXPECT_TRUE(s.isVisible());
}

TEST(DrawOrderTest, LayerThenOrderThenHierarchy) {
    Scene scene;
    Camera& cam = camera(scene);
    SpriteRenderer& a = sprite(scene, "A", {0, 0});
    SpriteRenderer& f = sprite(scene, "F", {0, 0}, {1, 1}, &a.transform());  // child of A
    SpriteRenderer& b = sprite(scene, "B", {0, 0});
    b.setSortingLayer("Background");
    b.setOrderInLayer(5);
    SpriteRenderer& c = sprite(scene, "C", {0, 0});
    c.setSortingLayer("Foreground");
    c.setOrderInLayer(-3);
    SpriteRenderer& d = sprite(scene, "D", {0, 0});
    SpriteRenderer& e = sprite(scene, "E", {0, 0});
    e.setOrderInLayer(-1);
    GameObject& fx = scene.createObject("Fx");
    ParticleSystem& p = fx.addComponent<ParticleSystem>();
    p.setOrderInLayer(1);
    // No scene step runs here, so particles are emitted by hand to give the system something to
    // draw.
    p.emit(3);
    // At x = 50 it lies outside the view, which ends at 10, so it must be missing from the
    // expected list.
    SpriteRenderer& offscreen = sprite(scene, "Off", {50, 0});
    (void)offscreen;

    // The layer outranks the order number: B comes first despite its 5 and C last despite its -3.
    // Within the default layer E (-1) leads and P (1) ends; A, F and D tie at 0 and fall back to
    // the hierarchy, where child F follows its parent A.
    std::vector<RenderComponent*> expected{&b, &e, &a, &f, &d, &p, &c};
    EXPECT_EQ(RenderSystem::drawList(scene, cam), expected);
    // Stable from frame to frame.
    EXPECT_EQ(RenderSystem::drawList(scene, cam), expected);
    // Sibling order is hierarchy order: moving D first puts it before A among equals.
    d.transform().setAsFirstSibling();
    // Only the tie at order 0 is affected. B and E stay in front because layer and order are
    // compared before the hierarchy.
    expected = {&b, &e, &d, &a, &f, &p, &c};
    EXPECT_EQ(RenderSystem::drawList(scene, cam), expected);
}

TEST(DrawOrderTest, SortingLayersCanBeRedefinedAndAreAuthoredByName) {
    rendertest::QuietLog quiet;
    testsupport::TestFolder folder;
    const fs::path& root = folder.path();
    fs::create_directories(root / "sprites");
    // The template names its sprite relative to the content root, so the file has to exist under
    // the temporary folder too.
    fs::copy_file(rendertest::fixtures() + "/sprites/red.svg", root / "sprites/red.svg",
                  fs::copy_options::overwrite_existing);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(root / "good.json") << R"({"name": "S", "components": [{"type": "SpriteRenderer",
        "sprite": "sprites/red.svg", "sortingLayer": "Foreground", "orderInLayer": 4, "size": [2, 3],
        "color": "#ff000080", "flipX": true}]})";
    std::ofstream(root / "bad.json") << R"({"name": "S", "components": [{"type": "SpriteRenderer",
        "sortingLayer": "Sky"}]})";
    TemplateLibrary lib{ContentFolder(root)};
    std::string error;
    auto good = lib.load("good.json", error);
    ASSERT_TRUE(good) << error;
    Scene scene;
    GameObject* o = good->instantiate(scene, {0, 0});
    ASSERT_TRUE(o);
    auto* s = o->getComponent<SpriteRenderer>();
    ASSERT_TRUE(s);
    EXPECT_EQ(SortingLayers::name(s->sortingLayer()), "Foreground");
    EXPECT_EQ(s->orderInLayer(), 4);
    EXPECT_EQ(s->size(), (Vec2{2, 3}));
    EXPECT_TRUE(s->flipX());
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(s->color().a, 128 / 255.0f, 1e-6f);

    EXPECT_FALSE(lib.load("bad.json", error));
    // The message must name the file, the field and the rejected value, so that an author can find
    // the mistake from the text alone.
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("sortingLayer"), std::string::npos) << error;
    EXPECT_NE(error.find("Sky"), std::string::npos) << error;

    // A redefined list changes the order; a bad list is refused and changes nothing.
    EXPECT_FALSE(SortingLayers::define({}));
    EXPECT_FALSE(SortingLayers::define({"A", "A"}));
    EXPECT_EQ(SortingLayers::names().size(), 3u);
    ASSERT_TRUE(SortingLayers::define({"Sky", "Background", "Default", "Foreground"}));
    EXPECT_EQ(SortingLayers::order(SortingLayer{}), 2);  // the default layer follows "Default"
    SortingLayer sky;
    EXPECT_TRUE(SortingLayers::find("Sky", sky));
    EXPECT_LT(SortingLayers::order(sky), SortingLayers::order(SortingLayer{}));
    // Puts back the three names, since the list outlives this test and the draw order test depends
    // on Background, Default, Foreground in that sequence.
    ASSERT_TRUE(SortingLayers::define({"Background", "Default", "Foreground"}));
}

// The sprite is 4 * 18 = 72 px wide around column 160, from 124 to 196, so the sampled columns are
// the middles of its halves. Each x mirror or half turn swaps the colours, and two swaps cancel.
// Row 90 is the centre line, which a y flip leaves in place.
TEST(SpriteRendererTest, MirroringByScaleSizeOrFlipTable) {
    // wide.svg: left half green, right half yellow. Drawn 4 x 2 units at the
    // origin, 18 px a unit on a 320 x 180 frame: left quarter at x = 142, right at 178.
    struct Case {
        const char* what;
        Vec2 scale;
        bool flipX;
        float rotation;
        bool greenOnLeft;
    } cases[] = {
        {"plain", {1, 1}, false, 0, true},
        {"negative x scale", {-1, 1}, false, 0, false},
        {"flipX", {1, 1}, true, 0, false},
        {"flipX and negative x scale cancel", {-1, 1}, true, 0, true},
        {"negative y scale keeps left and right", {1, -1}, false, 0, true},
        {"both scales negative is a half turn", {-1, -1}, false, 0, false},
        {"a half turn", {1, 1}, false, 180, false},
    };
    auto r = rendertest::headless(320, 180);
    ASSERT_TRUE(r);
    for (const auto& c : cases) {
        Scene scene;
        GameObject& camObj = scene.createObject("Camera");
        Camera& cam = camObj.addComponent<Camera>();
        // The world is drawn by a direct call, not by a system inside the scene, so the camera is
        // told the frame size here.
        cam.setPixelSize({320, 180});
        SpriteRenderer& s = sprite(scene, "W", {0, 0}, {4, 2});
        s.setSprite({"sprites/wide.svg"});
        s.transform().setLocalScale(c.scale);
        s.transform().setLocalRotation(c.rotation);
        s.setFlipX(c.flipX);
        // The renderer is shared by the cases, so each one clears the frame first, and the picture
        // is read after present().
        r->beginFrame(Color::black());
        RenderSystem::drawWorld(*r, scene, cam);
        r->present();
        FrameImage img = r->lastFrame();
        bool greenLeft = rendertest::near(img.at(142, 90), 0x20, 0xc0, 0x40, 30);
        bool yellowRight = rendertest::near(img.at(178, 90), 0xf0, 0xd0, 0x20, 30);
        bool greenRight = rendertest::near(img.at(178, 90), 0x20, 0xc0, 0x40, 30);
        bool yellowLeft = rendertest::near(img.at(142, 90), 0xf0, 0xd0, 0x20, 30);
        // Both halves must match, so a missing sprite or a black frame fails whichever way the
        // case expects.
        if (c.greenOnLeft)
            EXPECT_TRUE(greenLeft && yellowRight) << c.what;
        else
            EXPECT_TRUE(greenRight && yellowLeft) << c.what;
    }
}
