// The scene fingerprint replays are checked by: every kind of change it is
// meant to see changes it, and undoing the change brings the value back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/SceneHash.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {

// A component without data, so all it can add to the fingerprint is that it is there and whether
// it is enabled.
class Flag : public Component {
    ENGINE_COMPONENT(Flag)
};

// A small tree of one parent and two children. Members are initialised in the order they are
// declared, so the scene must come first and the root before the children that hang on its
// transform.
struct Stage {
    Scene scene;
    GameObject& root = scene.createObject("Level");
    GameObject& coin = scene.createObject("Coin", &root.transform());
    GameObject& spike = scene.createObject("Spike", &root.transform());
    Component& probe = coin.addComponent<Flag>();
    // Values other than the defaults, so that each undo below has to restore a particular number.
    Stage() {
        root.transform().setLocalPosition({2.0f, 1.0f});
        root.transform().setLocalRotation(10.0f);
        coin.transform().setLocalPosition({0.5f, 0.25f});
        spike.transform().setLocalScale({2.0f, 1.0f});
    }
};

TEST(SceneHash, SeesEveryChangeItFingerprintsAndForgetsUndoneOnes) {
    struct Change {
        std::string name;
        // undo must set exactly the values Stage starts with, as the test compares the hash before
        // the change with the one after it.
        std::function<void(Stage&)> apply, undo;
    };
    const std::vector<Change> changes = {
        {"a rename", [](Stage& s) { s.coin.setName("Coin2"); }, [](Stage& s) { s.coin.setName("Coin"); }},
        {"a longer name", [](Stage& s) { s.coin.setName("CoinCoinCoin"); }, [](Stage& s) { s.coin.setName("Coin"); }},
        {"a deactivation", [](Stage& s) { s.spike.setActive(false); }, [](Stage& s) { s.spike.setActive(true); }},
        {"a parent's move",
         [](Stage& s) {
             s.root.transform().setLocalPosition({2.0f, 1.5f});
         },
         [](Stage& s) {
             s.root.transform().setLocalPosition({2.0f, 1.0f});
         }},
        {"a parent's turn", [](Stage& s) { s.root.transform().setLocalRotation(11.0f); },
         [](Stage& s) { s.root.transform().setLocalRotation(10.0f); }},
        {"a sign of zero",
         [](Stage& s) {
             s.coin.transform().setLocalScale({-0.0f, 1.0f});
         },
         [](Stage& s) {
             s.coin.transform().setLocalScale({1.0f, 1.0f});
         }},
        {"a vertical scale",
         [](Stage& s) {
             // Only the second number differs, from 1 to 1.5, so a hash that read the horizontal
             // scale alone would miss it.
             s.spike.transform().setLocalScale({2.0f, 1.5f});
         },
         [](Stage& s) {
             s.spike.transform().setLocalScale({2.0f, 1.0f});
         }},
        {"a component disabled", [](Stage& s) { s.probe.setEnabled(false); },
         [](Stage& s) { s.probe.setEnabled(true); }},
        {"a swap of siblings", [](Stage& s) { s.spike.transform().setAsFirstSibling(); },
         [](Stage& s) { s.spike.transform().setAsLastSibling(); }},
    };
    for (const auto& c : changes) {
        // A new stage for each change, so an undo that fails cannot spoil the cases after it.
        Stage s;
        const std::uint64_t before = sceneHash(s.scene);
        c.apply(s);
        // A hash taken before the undo as well, so anything remembered from the changed scene
        // would show in the next comparison.
        EXPECT_NE(sceneHash(s.scene), before) << c.name;
        c.undo(s);
        EXPECT_EQ(sceneHash(s.scene), before) << c.name << ", undone";
    }
}

TEST(SceneHash, AddedComponentsShowEvenWhenAllAreEnabled) {
    Stage s;
    const std::uint64_t one = sceneHash(s.scene);
    Flag& added = s.coin.addComponent<Flag>();
    EXPECT_NE(sceneHash(s.scene), one);
    // Removed at once and not at the end of a frame, as the scene is never stepped here.
    s.scene.destroyImmediate(added);
    EXPECT_EQ(sceneHash(s.scene), one) << "a component destroyed after a fingerprint leaves it";
    s.coin.addComponent<Flag>();
    // Past the 63 flags one word holds.
    for (int i = 0; i < 70; ++i) s.spike.addComponent<Flag>();
    const std::uint64_t many = sceneHash(s.scene);
    // The last of the 70 flags on this object lies seven places past the 63, so the hash must read
    // beyond its first word to see it change.
    s.spike.getComponents<Flag>().back()->setEnabled(false);
    EXPECT_NE(sceneHash(s.scene), many);
}

}  // namespace
