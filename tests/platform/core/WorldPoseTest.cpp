// World values are kept between reads: after any change at or above an
// object they must be the bits a fresh walk up its chain gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

using namespace engine;

namespace {

// The chain walked from the root on every call, as transforms did before
// they kept their world values.
Affine2 walkedMap(const Transform& t) {
    // The parent's map stands on the left, so a point goes through the object's own scale,
    // rotation and position first and then through each ancestor up to the root. A root's map is
    // just its local one.
    Affine2 local = Affine2::trs(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? walkedMap(*t.parent()) * local : local;
}
// Angles are added from the root downwards. The result is compared exactly, and float sums can
// differ in their last bits when added in another order.
float walkedRotation(const Transform& t) {
    return t.parent() ? walkedRotation(*t.parent()) + t.localRotation() : t.localRotation();
}

// Uses exact comparison on purpose: a kept value that is merely close would mean it was not
// calculated in the same way as the fresh walk.
void expectFresh(const Transform& t, const std::string& change) {
    const Affine2 kept = t.localToWorld(), walked = walkedMap(t);
    const std::string who = t.gameObject().name() + " after " + change;
    EXPECT_EQ(kept.a, walked.a) << who;
    EXPECT_EQ(kept.b, walked.b) << who;
    EXPECT_EQ(kept.c, walked.c) << who;
    EXPECT_EQ(kept.d, walked.d) << who;
    EXPECT_EQ(kept.tx, walked.tx) << who;
    EXPECT_EQ(kept.ty, walked.ty) << who;
    const Vec2 at = t.position();
    // Applies the parent's map to the local position instead of taking tx and ty from the object's
    // own map, since the rounding has to match what position() returns.
    const Vec2 walkedAt = t.parent() ? walkedMap(*t.parent()).apply(t.localPosition()) : t.localPosition();
    EXPECT_EQ(at.x, walkedAt.x) << who;
    EXPECT_EQ(at.y, walkedAt.y) << who;
    EXPECT_EQ(t.rotation(), walkedRotation(t)) << who;
}

// Members are initialised in declaration order, so the scene must come first and each parent
// before its child. Uneven scale on Mid between the rotations of Top and Leaf makes the order of
// multiplication matter.
struct Tree {
    Scene scene;
    GameObject& top = scene.createObject("Top");
    GameObject& mid = scene.createObject("Mid", &top.transform());
    GameObject& leaf = scene.createObject("Leaf", &mid.transform());
    GameObject& aside = scene.createObject("Aside");
    Tree() {
        top.transform().setLocalPosition({3.0f, -1.5f});
        top.transform().setLocalRotation(17.0f);
        mid.transform().setLocalPosition({0.7f, 2.0f});
        mid.transform().setLocalScale({1.5f, 0.5f});
        leaf.transform().setLocalPosition({-1.25f, 0.3f});
        leaf.transform().setLocalRotation(-40.0f);
        aside.transform().setLocalPosition({10.0f, 4.0f});
        aside.transform().setLocalRotation(90.0f);
    }
    std::vector<Transform*> all() {
        return {&top.transform(), &mid.transform(), &leaf.transform(), &aside.transform()};
    }
};

TEST(WorldPose, KeptValuesFollowEveryChangeAtOrAboveAnObject) {
    // Covers local setters, world setters, translation and reparenting, both with the world pose
    // kept and with the local pose kept. Objects outside the changed branch are checked too, so a
    // change may not disturb them either.
    const std::vector<std::pair<std::string, std::function<void(Tree&)>>> changes = {
        {"the root's local position",
         [](Tree& t) {
             t.top.transform().setLocalPosition({-2.0f, 5.0f});
         }},
        {"the root's rotation", [](Tree& t) { t.top.transform().setRotation(123.0f); }},
        {"the root's scale",
         [](Tree& t) {
             t.top.transform().setLocalScale({2.0f, 3.0f});
         }},
        {"the middle's world position",
         [](Tree& t) {
             t.mid.transform().setPosition({1.0f, 1.0f});
         }},
        {"the middle's local rotation", [](Tree& t) { t.mid.transform().setLocalRotation(33.0f); }},
        {"a translation of the leaf",
         [](Tree& t) {
             t.leaf.transform().translate({0.5f, -0.5f});
         }},
        {"the middle moved under another parent", [](Tree& t) { t.mid.transform().setParent(&t.aside.transform()); }},
        {"the middle moved keeping its local pose",
         [](Tree& t) { t.mid.transform().setParent(&t.aside.transform(), false); }},
        {"the middle made a root", [](Tree& t) { t.mid.transform().setParent(nullptr); }},
        {"the leaf moved up to the root", [](Tree& t) { t.leaf.transform().setParent(&t.top.transform()); }},
    };
    for (const auto& [name, change] : changes) {
        // A new tree for each entry, so that one change cannot hide or cause a failure in the
        // next.
        Tree t;
        // Without this read nothing would have been kept yet, and a change that fails to mark old
        // values as stale would go unnoticed.
        for (Transform* x : t.all()) (void)x->localToWorld();  // every value kept
        change(t);
        for (Transform* x : t.all()) expectFresh(*x, name);
        // A second change after the values were read again must be seen too.
        t.top.transform().setLocalPosition({0.25f, 0.75f});
        // Where the middle has left Top's branch, this move must leave it alone; otherwise it must
        // reach down to the leaf.
        for (Transform* x : t.all()) expectFresh(*x, name + " and a move of the root");
    }
}

}  // namespace
