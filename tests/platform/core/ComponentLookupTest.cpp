/*
 * Checks two things a scene keeps about its objects. The first test attaches one component of each
 * class shape to a single object and compares the typed lookups with dynamic_cast, pointer for
 * pointer. The others build a small tree, note its hierarchy revisions, change the shape and
 * compare again, so they rely only on revisions growing and not on their values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/ComponentClass.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {

struct Talks {
    virtual ~Talks() = default;
};

class LookupBase : public Component {
    ENGINE_COMPONENT(LookupBase)
};
class LookupDerived : public LookupBase {
    ENGINE_COMPONENT(LookupDerived)
};
// No ENGINE_COMPONENT: it reports LookupDerived's record.
class LookupPlain : public LookupDerived {};
// Never registered, so its record knows no base.
class LookupUnlinked : public LookupBase {
    ENGINE_COMPONENT(LookupUnlinked)
};
// Talks is the second base, so its part of the object lies at another address than the Component
// part. A lookup for Talks has to return the adjusted pointer.
class LookupSpeaker : public Component, public Talks {
    ENGINE_COMPONENT(LookupSpeaker)
};

ENGINE_REGISTER_COMPONENT(LookupBase, Component);
ENGINE_REGISTER_COMPONENT(LookupDerived, LookupBase);
ENGINE_REGISTER_COMPONENT(LookupSpeaker, Component);

// Every kind of component asked as every kind of class: the lookup by class
// record must answer what the language's dynamic_cast answers.
TEST(ComponentLookup, AgreesWithDynamicCastForEveryShapeOfClass) {
    Scene scene;
    GameObject& o = scene.createObject("O");
    // A braced list is evaluated left to right, so the index in this vector is also the attach
    // order that the checks after the loop count on.
    std::vector<Component*> all{&o.addComponent<LookupBase>(), &o.addComponent<LookupDerived>(),
                                &o.addComponent<LookupPlain>(), &o.addComponent<LookupUnlinked>(),
                                &o.addComponent<LookupSpeaker>()};
    for (Component* c : all) {
        SCOPED_TRACE(typeid(*c).name());
        EXPECT_EQ(c->as<Component>(), c);
        EXPECT_EQ(c->as<LookupBase>(), dynamic_cast<LookupBase*>(c));
        EXPECT_EQ(c->as<LookupDerived>(), dynamic_cast<LookupDerived*>(c));
        // LookupPlain shares LookupDerived's record, yet the LookupDerived component must answer
        // null here while the LookupPlain one answers itself.
        EXPECT_EQ(c->as<LookupPlain>(), dynamic_cast<LookupPlain*>(c));
        EXPECT_EQ(c->as<LookupUnlinked>(), dynamic_cast<LookupUnlinked*>(c));
        EXPECT_EQ(c->as<LookupSpeaker>(), dynamic_cast<LookupSpeaker*>(c));
        EXPECT_EQ(c->as<Talks>(), dynamic_cast<Talks*>(c));
    }
    EXPECT_EQ(o.getComponent<LookupDerived>(), all[1]) << "the first in attach order";
    // Base, Derived, Plain and Unlinked count; LookupSpeaker derives straight from Component.
    EXPECT_EQ(o.getComponents<LookupBase>().size(), 4u);
    // Component and Talks are unrelated types, so the cast goes down to LookupSpeaker first and
    // then up to Talks.
    EXPECT_EQ(o.getComponent<Talks>(), static_cast<Talks*>(static_cast<LookupSpeaker*>(all[4])));
    scene.destroy(*all[1]);
    EXPECT_EQ(o.getComponent<LookupDerived>(), all[2]) << "one marked for destruction is not found";
}

// Members are built in declaration order: the scene must come first, and a parent before its
// children.
struct Tree {
    Scene scene;
    GameObject& root = scene.createObject("Root");
    GameObject& branch = scene.createObject("Branch", &root.transform());
    GameObject& leaf = scene.createObject("Leaf", &branch.transform());
    GameObject& other = scene.createObject("Other", &root.transform());
};

struct ShapeChange {
    const char* label;
    std::function<void(Tree&)> change;
};

// Each change of shape under Branch shows in Branch's revision, its
// ancestors' and the scene's, but not in a sibling subtree's.
TEST(HierarchyRevision, EveryChangeOfShapeGoesUpToTheRoot) {
    const ShapeChange changes[] = {
        {"child added", [](Tree& t) { t.scene.createObject("New", &t.leaf.transform()); }},
        {"child moved away", [](Tree& t) { t.leaf.transform().setParent(nullptr); }},
        {"child moved in", [](Tree& t) { t.scene.createObject("Loose").transform().setParent(&t.leaf.transform()); }},
        {"deactivated", [](Tree& t) { t.leaf.setActive(false); }},
        {"component added", [](Tree& t) { t.leaf.addComponent<LookupBase>(); }},
        {"component disabled", [](Tree& t) { t.leaf.addComponent<LookupBase>().setEnabled(false); }},
        {"component destroyed", [](Tree& t) { t.scene.destroy(t.leaf.addComponent<LookupBase>()); }},
        {"object destroyed", [](Tree& t) { t.scene.destroy(t.leaf); }},
    };
    for (const ShapeChange& c : changes) {
        SCOPED_TRACE(c.label);
        // A fresh tree per case keeps one change from hiding the effect of the next.
        Tree t;
        // Read after the tree is built, because creating children is itself a change of shape.
        std::uint64_t root = t.root.hierarchyRevision(), branch = t.branch.hierarchyRevision();
        std::uint64_t other = t.other.hierarchyRevision(), scene = t.scene.hierarchyRevision();
        c.change(t);
        EXPECT_GT(t.branch.hierarchyRevision(), branch);
        EXPECT_GT(t.root.hierarchyRevision(), root);
        EXPECT_GT(t.scene.hierarchyRevision(), scene);
        // Other stays equal although its parent Root has grown: changes travel up, never back down
        // into a sibling.
        EXPECT_EQ(t.other.hierarchyRevision(), other);
    }
}

TEST(HierarchyRevision, ReorderingAloneCounts) {
    Tree t;
    // Leaf needs a sibling after it, or making it the last one would change nothing.
    t.scene.createObject("Second", &t.branch.transform());
    std::uint64_t before = t.branch.hierarchyRevision();
    t.leaf.transform().setAsLastSibling();
    EXPECT_GT(t.branch.hierarchyRevision(), before);
    before = t.branch.hierarchyRevision();
    t.leaf.transform().setLocalPosition({5, 5});  // a move is no change of shape
    t.leaf.setActive(true);                       // nor is setting what already holds
    EXPECT_EQ(t.branch.hierarchyRevision(), before);
}

}  // namespace
