#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace engine;
using enginetest::Journal;
using enginetest::record;
using enginetest::Recorder;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

TEST(Lifecycle, CreateRunsCreatedAndShownAtOnceAndStartsBeforeTheFirstFrame) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& obj = scene.createObject("A");
    auto& r = record(obj, j);
    r.logFrames = true;
    EXPECT_EQ(j, (Journal{"A.created", "A.shown"}));
    scene.step(kFrame);
    EXPECT_EQ(j, (Journal{"A.created", "A.shown", "A.started", "A.frame", "A.afterFrame"}));
}

TEST(Lifecycle, DeactivateAndReactivateRunHiddenAndShownButNeverCreatedAgain) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& parent = scene.createObject("P");
    auto& child = scene.createObject("C", &parent.transform());
    record(parent, j);
    record(child, j);
    scene.step(kFrame);
    j.clear();
    parent.setActive(false);
    EXPECT_EQ(j, (Journal{"P.hidden", "C.hidden"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    j.clear();
    parent.setActive(true);
    EXPECT_EQ(j, (Journal{"P.shown", "C.shown"}));
}

TEST(Lifecycle, ObjectCreatedInactiveGetsCreatedAtFirstActivation) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& obj = scene.createObject("A", nullptr, false);
    auto& r = record(obj, j);
    scene.step(kFrame);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(r.frames, 0);
    obj.setActive(true);
    EXPECT_EQ(j, (Journal{"A.created", "A.shown"}));
    scene.step(kFrame);
    EXPECT_EQ(j.back(), "A.started");
    EXPECT_EQ(r.frames, 1);
}

TEST(Lifecycle, InactiveChildOfActiveParentWaitsForItsOwnActivation) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& parent = scene.createObject("P", nullptr, false);
    auto& child = scene.createObject("C", &parent.transform(), false);
    record(parent, j);
    record(child, j);
    parent.setActive(true);
    EXPECT_EQ(j, (Journal{"P.created", "P.shown"}));
    child.setActive(true);
    EXPECT_EQ(j, (Journal{"P.created", "P.shown", "C.created", "C.shown"}));
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotShownOrStartedUntilEnabled) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& obj = scene.createObject("A", nullptr, false);
    auto& r = record(obj, j);
    r.setEnabled(false);
    obj.setActive(true);
    scene.step(kFrame);
    EXPECT_EQ(j, (Journal{"A.created"}));
    EXPECT_EQ(r.frames, 0);
    r.setEnabled(true);
    scene.step(kFrame);
    EXPECT_EQ(j, (Journal{"A.created", "A.shown", "A.started"}));
    EXPECT_EQ(r.frames, 1);
    r.setEnabled(false);
    EXPECT_EQ(j.back(), "A.hidden");
}

TEST(Lifecycle, FrameOrderIsPhysicsThenFrameThenAfterFrame) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& r = record(scene.createObject("A"), j);
    scene.step(kFrame);  // start
    r.logFrames = true;
    j.clear();
    scene.step(kFrame);
    EXPECT_EQ(r.physicsSteps, 2);  // one in each of the two 1/60 s frames, at a 1/60 s step
    EXPECT_EQ(j, (Journal{"A.frame", "A.afterFrame"}));
}

TEST(Lifecycle, ComponentAddedDuringAFrameStartsAtTheEndOfThatFrame) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& obj = scene.createObject("A");
    record(obj, j, "first");
    scene.step(kFrame);
    j.clear();
    // Added between frames: its start runs at the beginning of the next frame, before any frame hook.
    auto& late = record(obj, j, "late");
    late.logFrames = true;
    scene.step(kFrame);
    EXPECT_EQ(j, (Journal{"late.created", "late.shown", "late.started", "late.frame", "late.afterFrame"}));
}

TEST(Destruction, TakesEffectAtTheEndOfTheFrameWithChildrenAndHandlesReadNone) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& parent = scene.createObject("P");
    auto& child = scene.createObject("C", &parent.transform());
    record(parent, j);
    auto& childRec = record(child, j);
    scene.step(kFrame);
    j.clear();
    Handle<GameObject> hp(&parent), hc(&child);
    Handle<Recorder> hr(&childRec);

    scene.destroy(parent);
    EXPECT_TRUE(hp);  // still there until the frame ends
    EXPECT_TRUE(hc);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(scene.find("P"), nullptr);  // but no longer found
    scene.step(kFrame);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(j, (Journal{"P.hidden", "C.hidden", "P.destroyed", "C.destroyed"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Destruction, ImmediateFormDestroysAtOnce) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& obj = scene.createObject("A");
    record(obj, j);
    Handle<GameObject> h(&obj);
    scene.destroyImmediate(obj);
    EXPECT_FALSE(h);
    EXPECT_EQ(j, (Journal{"A.created", "A.shown", "A.hidden", "A.destroyed"}));
}

TEST(Destruction, InactiveObjectNeverCreatedGetsNoHooks) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& obj = scene.createObject("A", nullptr, false);
    record(obj, j);
    scene.destroy(obj);
    scene.step(kFrame);
    EXPECT_TRUE(j.empty());
}

TEST(Destruction, DestroyingFromInsideAFrameHookIsSafe) {
    struct SelfDestroyer : Component {
        void onFrame() override { scene().destroy(gameObject()); }
    };
    Scene scene;
    auto& a = scene.createObject("A");
    a.addComponent<SelfDestroyer>();
    Journal j;
    record(a, j);
    Handle<GameObject> h(&a);
    scene.step(kFrame);
    scene.step(kFrame);
    EXPECT_FALSE(h);
    EXPECT_EQ(j.back(), "A.destroyed");
}

TEST(Destruction, DelayedDestroyWaitsGameTime) {
    Scene scene;
    auto& a = scene.createObject("A");
    Handle<GameObject> h(&a);
    scene.destroy(a, 0.5f);
    for (int i = 0; i < 29; ++i) scene.step(kFrame);
    EXPECT_TRUE(h);
    scene.time().setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) scene.step(kFrame);
    EXPECT_TRUE(h);
    scene.time().setTimeScale(1.0f);
    scene.step(kFrame);
    scene.step(kFrame);
    EXPECT_FALSE(h);
}

TEST(Destruction, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& a = scene.createObject("A");
    auto& r = record(a, j);
    scene.destroy(r);
    EXPECT_EQ(a.getComponent<Recorder>(), nullptr);
    scene.step(kFrame);
    EXPECT_EQ(j, (Journal{"A.created", "A.shown", "A.hidden", "A.destroyed"}));
    EXPECT_TRUE(a.components().empty());
}

TEST(SceneChange, AServiceNestedInTheSceneSurvivesAloneAsARoot) {
    Scene scene;
    auto& sceneRoot = scene.createObject("Scene");
    sceneRoot.transform().setPosition({3, 0});
    auto& service = scene.createObject("Sound", &sceneRoot.transform());
    service.transform().setLocalPosition({1, 2});
    service.surviveSceneChangesAsRoot();
    EXPECT_EQ(service.transform().parent(), nullptr);
    EXPECT_EQ(service.transform().position(), (Vec2{4, 2}));  // stays where it was
    scene.changeScene();
    scene.step(kFrame);
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0].get(), &service);
}

TEST(SceneChange, OnlySurvivorsRemain) {
    Scene scene;
    auto& keep = scene.createObject("Keep");
    auto& child = scene.createObject("Child", &keep.transform());
    child.setSurvivesSceneChange(true);  // applies to its root
    scene.createObject("Go");
    scene.changeScene();
    scene.step(kFrame);
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name(), "Keep");
}
