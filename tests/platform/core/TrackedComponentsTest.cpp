/*
 * Compares two ways of listing a scene's components: findTracked, which keeps its answer up to
 * date through a registry, and findComponents, used here as the reference. Tracking of a class
 * starts with the first findTracked call for it, so the tests ask both before and after objects
 * exist. The scene is then changed by activation, adding, reordering and destroying, and both
 * lists must stay equal, order included. Further tests cover pointer adjustment and queries made
 * during teardown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Scene.h"

using namespace engine;

namespace {

struct Marker : Component {};
struct DerivedMarker : Marker {};
struct Other : Component {};
// A class whose Component base is not the first, so a cast moves the pointer.
struct Payload {
    // The virtual destructor gives Payload its own vtable pointer, so it sits at the front of
    // Offset and the Component part lies behind it.
    virtual ~Payload() = default;
    int value = 7;
};
struct Offset : Payload, Component {};

constexpr float kFrame = 1.0f / 60.0f;

// Two scenes built alike, so that each step can be checked in both and a
// change in one can be seen not to leak into the other.
struct World {
    Scene scene;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* a2 = nullptr;
    GameObject* b = nullptr;
    Marker* onA = nullptr;
    Marker* onA1 = nullptr;
    Marker* onA2 = nullptr;
    Marker* onB = nullptr;

    // Components are attached in the order B, A2, A1, A, the reverse of the hierarchy order A, A1,
    // A2, B, so a list kept in attach order would fail the comparisons.
    World() {
        a = &scene.createObject("A");
        a1 = &scene.createObject("A1", &a->transform());
        a2 = &scene.createObject("A2", &a->transform());
        b = &scene.createObject("B");
        onB = &b->addComponent<DerivedMarker>();
        onA2 = &a2->addComponent<Marker>();
        onA1 = &a1->addComponent<Marker>();
        a->addComponent<Other>();
        onA = &a->addComponent<Marker>();  // after a component of another class
    }
};

// The vectors are compared element by element, so a wrong order fails as well as a missing or
// extra component. The step text tells which change broke it.
void expectSameAsWalk(const Scene& scene, const std::string& step) {
    EXPECT_EQ(scene.findTracked<Marker>(), scene.findComponents<Marker>()) << step;
    EXPECT_EQ(scene.findTracked<DerivedMarker>(), scene.findComponents<DerivedMarker>()) << step;
    EXPECT_EQ(scene.findTracked<Other>(), scene.findComponents<Other>()) << step;
}

}  // namespace

TEST(TrackedComponents, HierarchyOrderNotAttachOrderAndDerivedClassesCount) {
    World w;
    EXPECT_EQ(w.scene.findTracked<Marker>(), (std::vector<Marker*>{w.onA, w.onA1, w.onA2, w.onB}));
    // The cast is valid because World creates onB as a DerivedMarker and only stores it as a
    // Marker pointer.
    EXPECT_EQ(w.scene.findTracked<DerivedMarker>(), (std::vector<DerivedMarker*>{static_cast<DerivedMarker*>(w.onB)}));
    w.a2->transform().setAsFirstSibling();
    w.b->transform().setAsFirstSibling();
    // B is now the first root and A2 the first child of A, which gives B, A, A2, A1 without any
    // component being added or removed.
    EXPECT_EQ(w.scene.findTracked<Marker>(), (std::vector<Marker*>{w.onB, w.onA, w.onA2, w.onA1}));
    expectSameAsWalk(w.scene, "after reordering");
}

TEST(TrackedComponents, FollowEveryChangeLikeAWalkOfTheScene) {
    // Each step changes the first scene only; both are checked after it.
    World w, untouched;
    expectSameAsWalk(w.scene, "start");  // starts tracking with objects already there
    const std::vector<Marker*> untouchedAll = untouched.scene.findTracked<Marker>();
    ASSERT_EQ(untouchedAll.size(), 4u);

    // Filled in by the step that adds a component to A1 and read by a later one, so those two must
    // keep their order.
    Component* added = nullptr;
    // The steps run in sequence and each starts from the state the last one left. Pointers such as
    // onA1, a2 and b dangle once a frame end has destroyed their targets, so a step added later
    // must not use them.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"child deactivated", [&] { w.a1->setActive(false); }},
        {"parent deactivated", [&] { w.a->setActive(false); }},
        {"parent activated again", [&] { w.a->setActive(true); }},
        {"component disabled (still found)", [&] { w.onA2->setEnabled(false); }},
        {"component added to an inactive object", [&] { added = &w.a1->addComponent<Marker>(); }},
        {"that object activated", [&] { w.a1->setActive(true); }},
        {"object created inactive",
         [&] { w.scene.createObject("Late", &w.b->transform(), false).addComponent<DerivedMarker>(); }},
        {"component marked for destroy", [&] { w.scene.destroy(*w.onA1); }},
        {"frame end destroys it", [&] { w.scene.step(kFrame); }},
        {"child object marked for destroy (found until frame end)", [&] { w.scene.destroy(*w.a2); }},
        {"root marked for destroy", [&] { w.scene.destroy(*w.b); }},
        {"frame end destroys them", [&] { w.scene.step(kFrame); }},
        {"component destroyed at once", [&] { w.scene.destroyImmediate(*added); }},
        {"object destroyed at once", [&] { w.scene.destroyImmediate(*w.a); }},
    };
    for (const auto& [name, change] : steps) {
        change();
        expectSameAsWalk(w.scene, name);
        EXPECT_EQ(untouched.scene.findTracked<Marker>(), untouchedAll) << name;
    }
    // Late went with its parent B, and the last step takes A together with A1, so no marker is
    // left.
    EXPECT_TRUE(w.scene.findTracked<Marker>().empty());
}

TEST(TrackedComponents, AClassTrackedLateStillSeesEarlierAndLaterComponents) {
    Scene scene;
    auto& hidden = scene.createObject("Hidden", nullptr, false);
    Marker& early = hidden.addComponent<Marker>();
    EXPECT_EQ(scene.registry().find(typeid(Marker)), nullptr);  // nothing asked yet
    // The early marker sits on an inactive object, so the list is empty, yet this call must still
    // register the class and note the marker for when the object is activated.
    EXPECT_TRUE(scene.findTracked<Marker>().empty());
    ASSERT_NE(scene.registry().find(typeid(Marker)), nullptr);
    hidden.setActive(true);
    EXPECT_EQ(scene.findTracked<Marker>(), (std::vector<Marker*>{&early}));
    Marker& late = scene.createObject("Later").addComponent<Marker>();
    EXPECT_EQ(scene.findTracked<Marker>(), (std::vector<Marker*>{&early, &late}));
}

TEST(TrackedComponents, PointersAreAdjustedForAComponentBaseThatIsNotFirst) {
    Scene scene;
    auto& o = scene.createObject("O");
    Offset& c = o.addComponent<Offset>();
    auto found = scene.findTracked<Offset>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &c);
    // Reading a Payload member through the found pointer shows that it points at the whole Offset
    // and not at its Component part.
    EXPECT_EQ(found[0]->value, 7);
}

TEST(TrackedComponents, DestroyHooksMayAskWhileTheSceneGoesAway) {
    // A component asking for the tracked list from onDestroyed, while its scene
    // tears down, must see no component already gone.
    struct Asker : Marker {
        // Points to a vector declared outside the scene's block, since the hooks still write to it
        // while the scene is being destroyed.
        std::vector<std::size_t>* seen = nullptr;
        void onDestroyed() override {
            for (Marker* m : scene().findTracked<Marker>()) EXPECT_FALSE(m->markedForDestroy());
            seen->push_back(scene().findTracked<Marker>().size());
        }
    };
    std::vector<std::size_t> seen;
    {
        Scene scene;
        for (int i = 0; i < 3; ++i) scene.createObject("O" + std::to_string(i)).addComponent<Asker>().seen = &seen;
        // Starts the tracking before teardown, so the hooks query a list that already exists.
        ASSERT_EQ(scene.findTracked<Marker>().size(), 3u);
    }
    // Each component is off the list before its own hook runs: of three, the first sees 2 others,
    // the next 1 and the last 0.
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 1, 0}));
}
