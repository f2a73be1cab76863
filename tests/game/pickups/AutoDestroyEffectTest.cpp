/*
 * Checks that a pickup effect removes itself: as soon as its particle system is no longer playing,
 * at once when it has none, and also when its parent is switched off. The shipped templates are
 * played through to their end, while effects built by hand cover the edge cases. Handles watch for
 * the removal, since they turn empty when the object is destroyed, whereas a plain pointer would
 * dangle.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "hazards/AutoDestroyEffect.h"
#include "platform/assets/Template.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "support/ParamText.h"

namespace pickuptest {
namespace {

using Vestro::Game::Coin::AutoDestroyEffect;

class AutoDestroyEffectTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Printing is a global switch, so TearDown turns it back on for the tests that follow.
        // Messages are still recorded while it is off, and Log::contains can find them.
        engine::Log::setPrinting(false);
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Log::setPrinting(true);
    }
    // Throws where a test would use ASSERT, because ASSERT needs a function returning void and
    // this one returns a reference.
    engine::GameObject& spawn(const std::string& path, engine::Transform* parent = nullptr) {
        std::string error;
        auto tpl = templates->load(path, error);
        if (!tpl) throw std::runtime_error(path + ": " + error);
        engine::GameObject* fx = tpl->instantiate(*scene, {1.0f, 2.0f}, parent);
        if (!fx) throw std::runtime_error(path + ": not built");
        return *fx;
    }
    // An effect built by hand: a one-burst particle system (playing on creation or not).
    engine::GameObject& handMade(bool playOnCreate, bool withParticles = true) {
        // Created inactive, so the particle settings are in place before setActive(true) brings
        // the components to life.
        engine::GameObject& o = scene->createObject("Fx", nullptr, false);
        if (withParticles) {
            auto& ps = o.addComponent<engine::ParticleSystem>();
            ps.playOnCreate = playOnCreate;
            ps.rateOverTime = 0;
            ps.duration = 0.1f;
            ps.bursts = {engine::ParticleBurst{0.0f, 5}};
            ps.lifetime = {0.3f, 0.3f};
        }
        o.addComponent<AutoDestroyEffect>();
        o.setActive(true);
        return o;
    }
};

// Each shipped pickup effect plays, stays while its particles live, and goes
// in the frame after the one in which they stopped.
class ShippedEffectTest : public AutoDestroyEffectTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedEffectTest, RemovesItselfOnceItsParticlesStop) {
    engine::GameObject& fx = spawn(GetParam());
    ASSERT_NE(fx.getComponent<AutoDestroyEffect>(), nullptr);
    engine::ParticleSystem* ps = fx.getComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->looping) << "a one-shot effect must end";
    engine::Handle<engine::GameObject> alive(&fx);

    frames(2);
    ASSERT_TRUE(alive) << "still playing after two frames";
    EXPECT_GT(ps->particleCount(), 0u);

    int frameStopped = -1, frameGone = -1;
    // The order inside the loop matters: the stop is noted before the frame and the removal after
    // it, both under the same i. If the particles end during frame 40, pass 41 notes the stop, its
    // frame removes the effect, and both numbers are 41. The cap of 600 ends the loop for an
    // effect that never goes, and `alive` guards the use of `ps`.
    for (int i = 0; i < 600 && alive; ++i) {
        if (frameStopped < 0 && !ps->isPlaying()) frameStopped = i;
        frame();
        if (!alive) frameGone = i;
    }
    ASSERT_GE(frameStopped, 0) << "the effect never stopped";
    EXPECT_EQ(frameGone, frameStopped) << "removed by the first check that found it stopped";
}

INSTANTIATE_TEST_SUITE_P(Pickups, ShippedEffectTest,
                         ::testing::Values("templates/pickups/fx_coin.json", "templates/pickups/fx_health.json",
                                           "templates/pickups/fx_immortal.json"),
                         [](const auto& info) { return testsupport::stemOf(info.param); });

TEST_F(AutoDestroyEffectTest, AnEffectThatNeverPlaysGoesInItsFirstFrame) {
    engine::Handle<engine::GameObject> fx(&handMade(false));
    frame();
    EXPECT_FALSE(fx);
}

TEST_F(AutoDestroyEffectTest, AnEffectWithoutParticlesGoesAndSaysWhy) {
    engine::Handle<engine::GameObject> fx(&handMade(true, false));
    // Logged on activation, before any frame has run; the removal itself comes with the first
    // frame.
    EXPECT_TRUE(engine::Log::contains("AutoDestroyEffect with no ParticleSystem", engine::LogLevel::Error));
    frame();
    EXPECT_FALSE(fx);
}

TEST_F(AutoDestroyEffectTest, AnEffectWaitsWhileTheGameIsPaused) {
    engine::Handle<engine::GameObject> fx(&handMade(true));
    frame();
    scene->time().setTimeScale(0.0f);
    frames(120);
    EXPECT_TRUE(fx) << "frozen particles are still playing";
    scene->time().setTimeScale(1.0f);
    // Enough for the 0.3 second particles to die once time runs again.
    seconds(1.0f);
    EXPECT_FALSE(fx);
}

TEST_F(AutoDestroyEffectTest, AnEffectWhosePanelIsSwitchedOffGoesInsteadOfLingering) {
    engine::GameObject& panel = scene->createObject("CointsPnl");
    engine::Handle<engine::GameObject> fx(&spawn("templates/pickups/fx_coin.json", &panel.transform()));
    frame();
    ASSERT_TRUE(fx);
    panel.setActive(false);  // the pause screen hides the HUD
    frame();
    EXPECT_FALSE(fx);
    // The panel must be left without children, or the effect would still be there when the HUD is
    // shown again.
    EXPECT_EQ(panel.transform().childCount(), 0u);
}

}  // namespace
}  // namespace pickuptest
