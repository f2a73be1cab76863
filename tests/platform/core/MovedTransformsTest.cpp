// The scene's moved list: which changes land in it, once each, and what
// watching a transform means for its ancestors when the tree changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"

using namespace engine;

namespace {

// Taking also empties the scene's list, so a call whose result is ignored serves as a reset.
std::vector<Transform*> taken(Scene& scene) {
    std::vector<Transform*> out;
    scene.movedTransforms().take(out);
    return out;
}

bool has(const std::vector<Transform*>& list, const GameObject& g) {
    return std::find(list.begin(), list.end(), &g.transform()) != list.end();
}

// Only Leaf is watched, which makes Mid and Top ancestors of a watched transform and leaves Aside
// without one. The watch is set in the constructor body, after the whole tree exists.
struct Tree {
    Scene scene;
    GameObject& top = scene.createObject("Top");
    GameObject& mid = scene.createObject("Mid", &top.transform());
    GameObject& leaf = scene.createObject("Leaf", &mid.transform());
    GameObject& aside = scene.createObject("Aside", &top.transform());
    Tree() { leaf.transform().watch(); }
};

TEST(MovedTransforms, EveryKindOfChangeListsTheWatchedTransformOrItsAncestorOnce) {
    Tree t;
    EXPECT_TRUE(taken(t.scene).empty()) << "watching is no change";

    // Six changes of different kinds, the layer among them, must leave a single entry.
    t.leaf.transform().setLocalPosition({1, 0});
    t.leaf.transform().setPosition({2, 0});
    t.leaf.transform().setLocalRotation(10);
    t.leaf.transform().setRotation(20);
    t.leaf.transform().setLocalScale({2, 2});
    t.leaf.setLayer(3);
    EXPECT_EQ(taken(t.scene), std::vector<Transform*>{&t.leaf.transform()});

    // Moving an ancestor lists that ancestor and not the watched Leaf below it, so a reader of the
    // list has to look downwards for the watched transforms.
    t.mid.transform().translate({1, 1});
    t.top.transform().setRotation(5);
    t.aside.transform().setPosition({4, 4});  // no watch at or below it
    t.aside.setLayer(2);
    auto list = taken(t.scene);
    // The size together with the two lookups pins the content but leaves the order open.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(has(list, t.mid));
    EXPECT_TRUE(has(list, t.top));
    EXPECT_TRUE(taken(t.scene).empty()) << "taking empties the list";
}

TEST(MovedTransforms, WatchesFollowASubtreeToItsNewParentAndEndWithUnwatch) {
    Tree t;
    t.mid.transform().setParent(&t.aside.transform());
    EXPECT_TRUE(has(taken(t.scene), t.mid)) << "a new parent is a change";

    // The chain is now Top, Aside, Mid, Leaf, so moving Aside counts this time. Other is a root
    // with no watch below it and stays out.
    t.top.transform().setPosition({1, 0});
    t.aside.transform().setPosition({1, 0});
    t.scene.createObject("Other").transform().setPosition({1, 0});
    auto list = taken(t.scene);
    EXPECT_TRUE(has(list, t.top));
    EXPECT_TRUE(has(list, t.aside));
    EXPECT_EQ(list.size(), 2u);

    t.mid.transform().setParent(nullptr);
    // Drops the entry made by the new parent, so the next check sees only Aside's move.
    taken(t.scene);
    t.aside.transform().setPosition({2, 0});
    EXPECT_TRUE(taken(t.scene).empty()) << "Aside no longer holds a watched transform";

    t.leaf.transform().watch();  // twice: one unwatch leaves one watch
    t.leaf.transform().unwatch();
    t.mid.transform().setPosition({3, 0});
    EXPECT_TRUE(has(taken(t.scene), t.mid));
    // Gives back the last watch, the one from the Tree constructor; after this neither Mid nor
    // Leaf is listed.
    t.leaf.transform().unwatch();
    t.mid.transform().setPosition({4, 0});
    t.leaf.transform().setPosition({4, 0});
    EXPECT_TRUE(taken(t.scene).empty());
}

TEST(MovedTransforms, CollectWatchedFindsTheWatchedTransformsOfASubtree) {
    Tree t;
    t.aside.transform().watch();
    std::vector<Transform*> found;
    t.top.transform().collectWatched(found);
    // The order is pinned too: Leaf, under the first child Mid, comes before Aside, the second
    // child.
    EXPECT_EQ(found, (std::vector<Transform*>{&t.leaf.transform(), &t.aside.transform()}));
    found.clear();
    t.mid.transform().collectWatched(found);
    EXPECT_EQ(found, std::vector<Transform*>{&t.leaf.transform()});
}

TEST(MovedTransforms, AListedTransformDestroyedBeforeTheTakeIsLeftOut) {
    Tree t;
    GameObject& other = t.scene.createObject("Other");
    other.transform().watch();
    t.leaf.transform().setPosition({1, 0});
    other.transform().setPosition({1, 0});
    // Leaf is already listed when it dies with its parent. The take must skip it and still deliver
    // Other.
    t.scene.destroyImmediate(t.mid);  // takes Leaf with it
    EXPECT_EQ(taken(t.scene), std::vector<Transform*>{&other.transform()});
}

}  // namespace
