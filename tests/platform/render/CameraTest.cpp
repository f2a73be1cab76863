/*
 * Checks the camera's mapping between world, viewport and screen space, then where its pixel size
 * comes from and which camera is the main one. The mapping tests build a fresh scene for each
 * entry of a shared table and set the pixel size by hand, so they need no renderer. World and
 * viewport have y pointing up, while screen y points down from the top left corner, and many
 * expectations turn on that flip.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestUtil.h"

using namespace engine;

namespace {

struct ViewCase {
    Vec2 pixels;
    // Half the height of the view in world units, so 5 shows 10 units from bottom to top.
    float size;
    Vec2 position;
};

const ViewCase kViews[] = {
    {{1280, 720}, 5.0f, {0, 0}},        // the reference screen
    {{2400, 1080}, 5.0f, {12.5f, -3}},  // a wide phone
    {{1080, 2400}, 3.0f, {-4, 7}},      // the same phone held upright
    {{1024, 768}, 8.0f, {100, 20}},     // 4:3 tablet
    {{320, 180}, 0.5f, {0.25f, 0.25f}},
};

Camera& makeCamera(Scene& scene, const ViewCase& v) {
    GameObject& o = scene.createObject("Camera");
    o.transform().setPosition(v.position);
    Camera& c = o.addComponent<Camera>();
    c.setPixelSize(v.pixels);
    c.setOrthographicSize(v.size);
    return c;
}

void expectNear(Vec2 a, Vec2 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

}  // namespace

// For 1280x720 at size 5 the view is 10 units high and 10 * 1280 / 720 = 17.78 wide, at 720 / 10 =
// 72 pixels per unit.
TEST(CameraTest, ViewHeightIsFixedAndWidthFollowsTheAspectRatio) {
    for (const auto& v : kViews) {
        Scene scene;
        Camera& c = makeCamera(scene, v);
        std::string what = std::to_string(int(v.pixels.x)) + "x" + std::to_string(int(v.pixels.y));
        EXPECT_FLOAT_EQ(c.viewSize().y, 2 * v.size) << what;
        EXPECT_FLOAT_EQ(c.viewSize().x, 2 * v.size * v.pixels.x / v.pixels.y) << what;
        // No stretching: a world unit is as many pixels across as it is up.
        Vec2 o = c.worldToScreenPoint(v.position);
        Vec2 right = c.worldToScreenPoint(v.position + Vec2{1, 0});
        Vec2 up = c.worldToScreenPoint(v.position + Vec2{0, 1});
        EXPECT_NEAR(right.x - o.x, c.pixelsPerUnit(), 1e-3f) << what;
        EXPECT_NEAR(o.y - up.y, c.pixelsPerUnit(), 1e-3f) << what;  // world up is screen up
        EXPECT_NEAR(c.pixelsPerUnit(), v.pixels.y / (2 * v.size), 1e-3f) << what;
    }
}

TEST(CameraTest, ViewCornersMapToViewportAndScreenCorners) {
    for (const auto& v : kViews) {
        Scene scene;
        Camera& c = makeCamera(scene, v);
        Bounds view = c.viewBounds();
        std::string what = std::to_string(int(v.pixels.x)) + "x" + std::to_string(int(v.pixels.y));
        // Float rounding grows with the coordinates, so the tolerance does too: a camera at (100,
        // 20) gets 1e-4 * 121 = 0.0121.
        float eps = 1e-4f * (1 + std::abs(v.position.x) + std::abs(v.position.y));
        expectNear(c.worldToViewportPoint(v.position), {0.5f, 0.5f}, 1e-5f, what + " centre");
        expectNear(c.worldToViewportPoint(view.min), {0, 0}, eps, what + " bottom left");
        expectNear(c.worldToViewportPoint(view.max), {1, 1}, eps, what + " top right");
        expectNear(c.worldToScreenPoint({view.min.x, view.max.y}), {0, 0}, 0.05f, what + " top left on screen");
        expectNear(c.worldToScreenPoint({view.max.x, view.min.y}), v.pixels, 0.05f, what + " bottom right on screen");
        // The top left corner is (0, 1) in the viewport but (0, 0) on screen; the next check takes
        // the bottom left corner the other way.
        expectNear(c.viewportToScreenPoint({0, 1}), {0, 0}, 1e-4f, what);
        expectNear(c.screenToViewportPoint({0, v.pixels.y}), {0, 0}, 1e-5f, what);
        // The affine form agrees with the point functions.
        Vec2 p = v.position + Vec2{1.25f, -0.75f};
        expectNear(c.worldToScreen().apply(p), c.worldToScreenPoint(p), 0.01f, what + " affine");
    }
}

TEST(CameraTest, ConversionsRoundTripInsideAndOutsideTheView) {
    // The offsets of 30 and 200 units lie outside every view in the table, so a conversion that
    // clamped to the view would fail here.
    const Vec2 offsets[] = {{0, 0}, {1.5f, -2.25f}, {-30, 12}, {200, -150}, {0.001f, 0.002f}};
    for (const auto& v : kViews) {
        Scene scene;
        Camera& c = makeCamera(scene, v);
        for (Vec2 d : offsets) {
            Vec2 w = v.position + d;
            float eps = 2e-3f * (1 + std::abs(w.x) + std::abs(w.y));
            expectNear(c.viewportToWorldPoint(c.worldToViewportPoint(w)), w, eps, "viewport");
            expectNear(c.screenToWorldPoint(c.worldToScreenPoint(w)), w, eps, "screen");
            Vec2 s = c.worldToScreenPoint(w);
            expectNear(c.viewportToScreenPoint(c.screenToViewportPoint(s)), s, 0.05f, "viewport-screen");
        }
    }
}

TEST(CameraTest, ScreenSizeFollowsTheRenderSystemsRenderer) {
    auto r = rendertest::headless(320, 180);
    ASSERT_TRUE(r);
    Scene scene;
    Camera& c = scene.createObject("Camera").addComponent<Camera>();
    // With no render system in the scene the camera falls back to a default size.
    EXPECT_EQ(c.pixelSize(), Camera::kDefaultPixelSize);
    scene.addSystem(std::make_unique<RenderSystem>(r.get()));
    // The camera was created before the system, so the size has to be looked up when asked for,
    // not captured at creation.
    EXPECT_EQ(c.pixelSize(), (Vec2{320, 180}));
    r->resizeHeadless(240, 240);
    EXPECT_FLOAT_EQ(c.aspect(), 1.0f);
    c.setPixelSize({100, 50});  // an explicit size wins
    // 100 / 50 gives 2, although the renderer is still square.
    EXPECT_FLOAT_EQ(c.aspect(), 2.0f);
}

TEST(CameraTest, OrthographicSizeStaysPositive) {
    Scene scene;
    Camera& c = scene.createObject("Camera").addComponent<Camera>();
    // Pixels per unit divides by twice the size, so a size of zero would make it infinite.
    for (float bad : {0.0f, -3.0f}) {
        c.setOrthographicSize(bad);
        EXPECT_GT(c.orthographicSize(), 0.0f);
        EXPECT_TRUE(std::isfinite(c.pixelsPerUnit()));
    }
}

// Each camera added outranks those before it although it comes later in the hierarchy, so order
// alone cannot explain the result. They are then switched off from the highest rank down, which
// must bring back the next one each time.
TEST(CameraTest, MainCameraIsTaggedThenFlaggedThenFirst) {
    Scene scene;
    GameObject& a = scene.createObject("A");
    Camera& first = a.addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &first);

    GameObject& b = scene.createObject("B");
    Camera& flagged = b.addComponent<Camera>();
    flagged.setMain(true);
    EXPECT_EQ(Camera::main(scene), &flagged);

    GameObject& c = scene.createObject("C");
    c.setTag("MainCamera");
    Camera& tagged = c.addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &tagged);

    // An object tagged "MainCamera" without a camera (an edge collider) is not a camera.
    scene.createObject("Edge").setTag("MainCamera");
    EXPECT_EQ(Camera::main(scene), &tagged);

    // A tag or flag counts only while the camera is usable, whether the component is disabled, as
    // here, or its object is inactive, as below.
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(scene), &flagged);
    b.setActive(false);
    EXPECT_EQ(Camera::main(scene), &first);
    a.setActive(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
    EXPECT_TRUE(Camera::all(scene).empty());
}
