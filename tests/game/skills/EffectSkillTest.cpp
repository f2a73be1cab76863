// The effect that lives a whole number of seconds, and the shipped effect templates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/GameFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponent.h"
#include "skills/EffectSkill.h"

namespace {

// Checks how long an EffectSkill keeps its object in the scene, and that the shipped effect
// templates load, draw and then go away. The countdown tests build a bare effect under a parent
// object, call Setup() with a life in seconds and step game time. Removal is observed through
// handles, which turn false once the object is gone. Other tests end an effect early by hiding its
// parent, disabling the component or never showing it.
class EffectSkillTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        parent = scene->createObject("Player").handle();
    }
    // Creates the object inactive, adds the component, and activates it before Setup(), since
    // Setup() on a hidden effect removes it. Returns a handle because the object is expected to
    // disappear while the test still needs to ask about it.
    engine::Handle<engine::GameObject> effect(float timeLife) {
        engine::GameObject& fx = scene->createObject("fx", &parent->transform(), false);
        auto& e = fx.addComponent<EffectSkill>();
        fx.setActive(true);
        e.Setup(timeLife);
        return fx.handle();
    }
    engine::Handle<engine::GameObject> parent;
};

struct Countdown {
    const char* name;
    float timeLife;
    float stillThereAt;  // seconds of game time; negative: gone after the first frame
    float goneBy;
};
void PrintTo(const Countdown& c, std::ostream* os) { *os << c.name << " (timeLife " << c.timeLife << ")"; }

class EffectCountdownTest : public EffectSkillTest, public ::testing::WithParamInterface<Countdown> {};

TEST_P(EffectCountdownTest, LivesTheWholeSecondsOfItsTimeLife) {
    const Countdown c = GetParam();
    auto fx = effect(c.timeLife);
    // A negative stillThereAt selects the branch that expects removal within one frame; goneBy
    // then serves just the failure text.
    if (c.stillThereAt >= 0.0f) {
        seconds(c.stillThereAt);
        EXPECT_TRUE(fx) << "removed before " << c.stillThereAt << " s";
        // Waits for the remainder only: for timeLife 2.9 that is 1.9 s, then 0.2 s more, which
        // makes 2.1 s in total.
        seconds(c.goneBy - c.stillThereAt);
    } else {
        frame();
    }
    EXPECT_FALSE(fx) << "still there at " << c.goneBy << " s";
}

// Fractions are dropped, not rounded: 2.9 lives 2 s and 3.7 lives 3 s. 0.5, zero, a negative value
// and NaN contain no whole second, so those effects go in the first frame. NaN needs its own case
// because each ordered comparison with it is false.
INSTANTIATE_TEST_SUITE_P(Lengths, EffectCountdownTest,
                         ::testing::Values(Countdown{"half", 0.5f, -1.0f, 0.0f}, Countdown{"zero", 0.0f, -1.0f, 0.0f},
                                           Countdown{"negative", -3.0f, -1.0f, 0.0f},
                                           Countdown{"nan", std::numeric_limits<float>::quiet_NaN(), -1.0f, 0.0f},
                                           Countdown{"one", 1.0f, 0.9f, 1.1f},
                                           Countdown{"twoPointNine", 2.9f, 1.9f, 2.1f},
                                           Countdown{"threePointSeven", 3.7f, 2.9f, 3.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectSkillTest, CountdownStandsStillWhileTheGameIsPaused) {
    auto fx = effect(1.0f);
    // At time scale 0 the 3 seconds of frames add no game time, so an effect with a 1 second life
    // must outlast them.
    scene->time().setTimeScale(0.0f);
    seconds(3.0f);
    EXPECT_TRUE(fx);
    scene->time().setTimeScale(1.0f);
    seconds(1.1f);
    EXPECT_FALSE(fx);
}

TEST_F(EffectSkillTest, HidingTheCharacterRemovesTheEffectForGood) {
    auto fx = effect(5.0f);
    parent->setActive(false);
    // Shown again before a frame runs: the removal was decided by the hiding, and becoming visible
    // again must not cancel it.
    parent->setActive(true);
    frame();
    EXPECT_FALSE(fx);
}

TEST_F(EffectSkillTest, DisablingTheEffectRemovesIt) {
    auto fx = effect(5.0f);
    fx->getComponent<EffectSkill>()->setEnabled(false);
    frame();
    EXPECT_FALSE(fx);
}

TEST_F(EffectSkillTest, SetupOnAHiddenEffectRemovesIt) {
    // Created inactive and never activated, unlike in effect(), so Setup() meets an object that is
    // not showing.
    engine::GameObject& fx = scene->createObject("fx", nullptr, false);
    auto& e = fx.addComponent<EffectSkill>();
    e.Setup(5.0f);
    auto h = fx.handle();
    frame();
    EXPECT_FALSE(h);
}

class EffectTemplateTest : public gametest::GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(EffectTemplateTest, LoadsWithAnEffectSkillAndSomethingToDraw) {
    std::string error;
    auto tpl = templates->load(GetParam(), error);
    // Stops here on failure, since the next line dereferences the template; the later ASSERT lines
    // guard their pointers in the same way.
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* fx = tpl->instantiate(*scene, {2.0f, 1.0f});
    ASSERT_NE(fx, nullptr);
    auto* e = fx->getComponent<EffectSkill>();
    ASSERT_NE(e, nullptr) << "the root carries the EffectSkill";
    EXPECT_FALSE(fx->getComponentsInChildren<engine::RenderComponent>().empty());
    auto particles = fx->getComponentsInChildren<engine::ParticleSystem>();
    ASSERT_FALSE(particles.empty());
    e->Setup(2.0f);
    // 30 frames are about half a second, well inside the 2 second life, so the raw particle
    // pointers are still valid in the loop below.
    frames(30);
    for (auto* p : particles) EXPECT_GT(p->particleCount(), 0u) << "particles show while the effect lasts";
    seconds(2.1f);
    // Searches the scene instead of asking `fx`, which is a plain pointer to an object that should
    // be destroyed by now.
    EXPECT_EQ(scene->findComponents<EffectSkill>().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EffectTemplateTest,
                         ::testing::Values("characters/effects/super_vestro.json", "characters/effects/immortal.json"),
                         [](const auto& info) {
                             // "characters/effects/super_vestro.json" -> "super_vestro"
                             std::string n = info.param;
                             // A path without a slash would stay whole: rfind gives npos, and
                             // adding 1 wraps it to 0.
                             n = n.substr(n.rfind('/') + 1);
                             // Cuts the 5 characters of ".json". GoogleTest allows only letters,
                             // digits and underscores in these names, so the path itself would not
                             // do.
                             return n.substr(0, n.size() - 5);
                         });

}  // namespace
