/*
 * Checks which cameras a scene reports as usable, and in what order, while objects are switched
 * off, moved and destroyed. Camera::all and Camera::main are asked again after each change, so a
 * stale entry shows at once. Two scenes are alive together, so a leak between their lists shows
 * too.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

Camera& addCamera(Scene& scene, const char* name, Transform* parent = nullptr) {
    return scene.createObject(name, parent).addComponent<Camera>();
}

}  // namespace

TEST(CameraList, FollowsCreationDeactivationAndDestructionPerScene) {
    Scene first, second;
    Camera& a = addCamera(first, "A");
    Camera& other = addCamera(second, "Other");
    EXPECT_EQ(Camera::all(first), (std::vector<Camera*>{&a}));
    EXPECT_EQ(Camera::all(second), (std::vector<Camera*>{&other}));

    GameObject& rig = first.createObject("Rig");
    Camera& b = addCamera(first, "B", &rig.transform());
    rig.transform().setAsFirstSibling();  // hierarchy order, not creation order
    EXPECT_EQ(Camera::all(first), (std::vector<Camera*>{&b, &a}));

    b.setEnabled(false);
    EXPECT_EQ(Camera::all(first), (std::vector<Camera*>{&a}));
    b.setEnabled(true);
    // Switching off the parent must hide a camera whose own component is still enabled.
    rig.setActive(false);
    EXPECT_EQ(Camera::all(first), (std::vector<Camera*>{&a}));
    EXPECT_EQ(Camera::main(first), &a);
    rig.setActive(true);
    // With nothing tagged yet, the first camera in the hierarchy wins.
    EXPECT_EQ(Camera::main(first), &b);
    a.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(first), &a);

    first.destroy(a.gameObject());  // gone from the lists at once, freed at frame end
    EXPECT_EQ(Camera::all(first), (std::vector<Camera*>{&b}));
    // The step frees the destroyed object, so `a` dangles from here on.
    first.step(kFrame);
    EXPECT_EQ(Camera::all(first), (std::vector<Camera*>{&b}));
    first.destroyImmediate(b);
    EXPECT_TRUE(Camera::all(first).empty());
    EXPECT_EQ(Camera::main(first), nullptr);
    EXPECT_EQ(Camera::all(second), (std::vector<Camera*>{&other})) << "the other scene is untouched";
}

TEST(CameraList, ASceneDestroyedFirstLeavesTheOtherWorking) {
    auto doomed = std::make_unique<Scene>();
    Scene kept;
    addCamera(*doomed, "Doomed");
    Camera& c = addCamera(kept, "Kept");
    ASSERT_EQ(Camera::all(*doomed).size(), 1u);
    // Tearing down one scene must not disturb the cameras registered for another.
    doomed.reset();
    EXPECT_EQ(Camera::all(kept), (std::vector<Camera*>{&c}));
    Camera& d = addCamera(kept, "Later");
    EXPECT_EQ(Camera::all(kept), (std::vector<Camera*>{&c, &d}));
}
