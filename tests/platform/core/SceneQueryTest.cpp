/*
 * Builds small object trees and checks three things on them: which objects and components a search
 * returns, how world and local poses follow the parent, and how frame lengths turn into physics
 * steps. Each test owns its Scene, so nothing carries over between tests. Within a test the order
 * matters, because later expectations rest on the tags, active flags, parents or clock time left
 * by earlier lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

// The tree is walked depth first, so after A2 moves to the front the order is A, A2, A1, B, and
// the single search returns the first match of that walk.
TEST(Find, ByTagAndNameSearchActiveObjectsInHierarchyOrder) {
    Scene scene;
    auto& a = scene.createObject("A");
    auto& a1 = scene.createObject("A1", &a.transform());
    auto& a2 = scene.createObject("A2", &a.transform());
    auto& b = scene.createObject("B");
    a1.setTag("Coint");
    a2.setTag("Coint");
    b.setTag("Coint");
    a2.transform().setAsFirstSibling();  // hierarchy order, not creation order

    EXPECT_EQ(scene.findWithTag("Coint"), &a2);
    EXPECT_EQ(scene.findAllWithTag("Coint"), (std::vector<GameObject*>{&a2, &a1, &b}));
    a2.setActive(false);
    EXPECT_EQ(scene.findWithTag("Coint"), &a1);
    a.setActive(false);  // hides its children too
    EXPECT_EQ(scene.findAllWithTag("Coint"), (std::vector<GameObject*>{&b}));
    // Turning A back on shows A1 again but not A2, whose own flag was cleared earlier; that is why
    // the path A/A2 finds nothing below.
    a.setActive(true);
    EXPECT_EQ(scene.find("A1"), &a1);
    EXPECT_EQ(scene.find("A/A1"), &a1);
    EXPECT_EQ(scene.find("A/A2"), nullptr);  // inactive
    EXPECT_EQ(scene.find("Nobody"), nullptr);
}

TEST(Find, ComponentsOfActiveObjects) {
    struct Marker : Component {};
    Scene scene;
    auto& a = scene.createObject("A");
    auto& b = scene.createObject("B", &a.transform());
    auto& mb = b.addComponent<Marker>();
    EXPECT_EQ(scene.findComponent<Marker>(), &mb);
    EXPECT_EQ(a.getComponentInChildren<Marker>(), &mb);
    EXPECT_EQ(b.getComponentInParent<Marker>(), &mb);
    b.setActive(false);
    EXPECT_EQ(scene.findComponent<Marker>(), nullptr);
    // Passing true includes inactive objects, so the marker on the hidden B is found again.
    EXPECT_EQ(a.getComponentInChildren<Marker>(true), &mb);
}

TEST(Transform, WorldAndLocalFollowTheParent) {
    Scene scene;
    auto& p = scene.createObject("P");
    auto& c = scene.createObject("C", &p.transform());
    p.transform().setPosition({10, 5});
    p.transform().setLocalRotation(90);
    p.transform().setLocalScale({2, 2});
    // Scale comes first, then rotation, then the parent's position: (1,0) becomes (2,0), then
    // (0,2), then (10,7).
    c.transform().setLocalPosition({1, 0});
    Vec2 w = c.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 7, 1e-4);  // (1,0) rotated 90 degrees, scaled 2
    EXPECT_FLOAT_EQ(c.transform().rotation(), 90);
    // Setting a world position has to undo the parent's pose: (0,0) is (-10,-5) from the parent,
    // which turned back and halved gives a local (-2.5,5).
    c.transform().setPosition({0, 0});
    Vec2 back = c.transform().position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Scene scene;
    auto& p = scene.createObject("P");
    p.transform().setPosition({100, 0});
    auto& c = scene.createObject("C");
    c.transform().setPosition({5, 5});
    c.transform().setParent(&p.transform());
    EXPECT_EQ(c.transform().position(), (Vec2{5, 5}));
    // The world position is kept, so the local one becomes 5 - 100 = -95; with false, as for D
    // below, the local (1,1) is kept and the world x becomes 101.
    EXPECT_EQ(c.transform().localPosition(), (Vec2{-95, 5}));
    auto& d = scene.createObject("D");
    d.transform().setPosition({1, 1});
    d.transform().setParent(&p.transform(), false);
    EXPECT_EQ(d.transform().position(), (Vec2{101, 1}));
    EXPECT_EQ(p.transform().childCount(), 2u);
    EXPECT_EQ(&p.transform().child(1), &d.transform());
    d.transform().setSiblingIndex(0);
    EXPECT_EQ(&p.transform().child(0), &d.transform());
    c.transform().setParent(nullptr);
    // An object that loses its parent goes to the end of the root list, after P and D's tree.
    EXPECT_EQ(scene.roots().back().get(), &c);
}

TEST(Transform, RefusesACycleAndReparentingUpdatesActivity) {
    Scene scene;
    auto& p = scene.createObject("P");
    auto& c = scene.createObject("C", &p.transform());
    p.transform().setParent(&c.transform());  // refused and logged
    EXPECT_EQ(p.transform().parent(), nullptr);
    auto& off = scene.createObject("Off");
    off.setActive(false);
    // C's own flag is still set; it becomes inactive only through its new parent.
    c.transform().setParent(&off.transform());
    EXPECT_FALSE(c.activeInHierarchy());
}

TEST(Time, StallIsClampedAndPhysicsStepsFollowTheScaledClock) {
    Scene scene;
    Time& t = scene.time();
    EXPECT_EQ(t.beginFrame(5.0f), 20);  // a 5 s stall counts as 1/3 s: 20 steps of 1/60
    EXPECT_FLOAT_EQ(t.deltaTime(), 1.0f / 3.0f);
    t.setTimeScale(0);
    // A time scale of zero stops scaled time and physics steps, while unscaled time keeps running.
    EXPECT_EQ(t.beginFrame(kFrame), 0);
    EXPECT_EQ(t.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), kFrame);
    t.setTimeScale(1);
    int steps = 0;
    // Sixty single frames must give exactly sixty steps, so float rounding may not lose or add
    // one.
    for (int i = 0; i < 60; ++i) steps += t.beginFrame(kFrame);
    EXPECT_EQ(steps, 60);
    int slow = 0;  // 30 fps frames owe two steps each
    for (int i = 0; i < 30; ++i) slow += t.beginFrame(1.0f / 30.0f);
    EXPECT_EQ(slow, 60);
}

TEST(Time, DateSourceReplacesTheSystemCalendar) {
    Scene scene;
    scene.time().setDateSource([] { return LocalDate{2026, 12, 23}; });
    EXPECT_EQ(scene.time().today(), (LocalDate{2026, 12, 23}));
}
