/*
 * Steps a scene by sixtieths of a second and checks when a particle system emits, how many
 * particles it holds and when it stops. Each emitter is configured while its object is inactive,
 * then activated, and its state is read between steps. Emitting and playing are separate: emission
 * ends with the duration or a stop, while playing lasts until the last particle is gone. The last
 * test builds its system from JSON instead and checks that a bad field is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/TemplateLibrary.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestFolder.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A particle system on a new object, set up by `setup` before it is activated.
template <class F>
ParticleSystem& makeSystem(Scene& scene, F setup, Vec2 pos = {0, 0}) {
    // Created inactive (the last argument), so that activation, which starts play, sees the fields
    // that setup chose. Activated first, a system with playOnCreate turned off could already be
    // playing. The returned reference is into the scene, so the scene must outlive its use.
    GameObject& o = scene.createObject("Fx", nullptr, false);
    o.transform().setPosition(pos);
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    setup(p);
    o.setActive(true);
    return p;
}

// Returns the number of steps taken, counted from 1, or -1 if the system still plays after the
// limit. Callers check a lower bound too, so that -1 fails instead of passing as a small count.
int framesUntilStopped(Scene& scene, ParticleSystem& p, int limit) {
    for (int i = 1; i <= limit; ++i) {
        scene.step(kFrame);
        if (!p.isPlaying()) return i;
    }
    return -1;
}

}  // namespace

TEST(ParticleSystemTest, StopsPlayingWhenTheLastParticleDies) {
    Scene scene;
    ParticleSystem& p = makeSystem(scene, [](ParticleSystem& s) {
        s.duration = 0.5f;
        s.rateOverTime = 0;
        s.bursts = {{0.0f, 12}};
        s.lifetime = {1.0f, 1.0f};
    });
    EXPECT_TRUE(p.isPlaying());  // playing on creation, before its first frame
    scene.step(kFrame);
    EXPECT_EQ(p.particleCount(), 12u);
    // Emission ends at 0.5 s; the burst's particles live 1 s from the first frame.
    int frames = framesUntilStopped(scene, p, 200);
    // One second is 60 steps, and the first was taken before counting began. The range leaves room
    // for that frame and for rounding in the summed steps.
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isEmitting());
}

TEST(ParticleSystemTest, RateEmitsOverTheDurationThenStops) {
    Scene scene;
    ParticleSystem& p = makeSystem(scene, [](ParticleSystem& s) {
        s.duration = 1.0f;
        s.rateOverTime = 30;
        s.lifetime = {5.0f, 5.0f};
    });
    // 90 steps are 1.5 s: past the 1 s of emission but well short of the 5 s lifetime. Nothing has
    // died, so the count is the total emitted, 30 per second for 1 s, give or take one at the
    // ends.
    for (int i = 0; i < 90; ++i) scene.step(kFrame);
    EXPECT_FALSE(p.isEmitting());
    EXPECT_NEAR(static_cast<int>(p.particleCount()), 30, 1);
    EXPECT_TRUE(p.isPlaying());  // particles still alive
}

TEST(ParticleSystemTest, LoopingRepeatsBurstsEveryCycle) {
    Scene scene;
    ParticleSystem& p = makeSystem(scene, [](ParticleSystem& s) {
        s.duration = 0.5f;
        s.looping = true;
        s.rateOverTime = 0;
        s.bursts = {{0.0f, 3}, {0.25f, 2}};
        s.lifetime = {10.0f, 10.0f};
    });
    for (int i = 0; i < 55; ++i) scene.step(kFrame);  // 0.92 s: two cycles begun, the third not yet
    // Each cycle emits 3 + 2, at its start and 0.25 s in, so two cycles give 10. The third would
    // begin at 1.0 s, and with a 10 s lifetime no particle has died.
    EXPECT_EQ(p.particleCount(), 10u);
    EXPECT_TRUE(p.isEmitting());
}

TEST(ParticleSystemTest, StopLetsParticlesLiveOutUnlessCleared) {
    Scene scene;
    ParticleSystem& p = makeSystem(scene, [](ParticleSystem& s) {
        s.looping = true;
        s.lifetime = {0.5f, 0.5f};
    });
    for (int i = 0; i < 10; ++i) scene.step(kFrame);
    ASSERT_GT(p.particleCount(), 0u);
    p.stop();
    EXPECT_TRUE(p.isPlaying());
    int frames = framesUntilStopped(scene, p, 100);
    EXPECT_GT(frames, 0);
    // The youngest particle was emitted no later than the stop and lives 0.5 s, which is 30 steps;
    // one more allows for rounding.
    EXPECT_LE(frames, 31);
    p.play();
    for (int i = 0; i < 10; ++i) scene.step(kFrame);
    // With true, the live particles go at once, so playing ends without another step.
    p.stop(true);
    EXPECT_FALSE(p.isPlaying());
}

TEST(ParticleSystemTest, PlayOnCreateOffStaysIdleAndDeactivationClears) {
    Scene scene;
    ParticleSystem& idle = makeSystem(scene, [](ParticleSystem& s) { s.playOnCreate = false; });
    scene.step(kFrame);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.particleCount(), 0u);

    ParticleSystem& p = makeSystem(scene, [](ParticleSystem& s) { s.looping = true; });
    for (int i = 0; i < 10; ++i) scene.step(kFrame);
    ASSERT_GT(p.particleCount(), 0u);
    // Deactivation also takes effect without a step. Activating again restarts the cycle at 0
    // instead of resuming it.
    p.gameObject().setActive(false);
    EXPECT_FALSE(p.isPlaying());
    p.gameObject().setActive(true);  // plays again from the start
    EXPECT_TRUE(p.isEmitting());
    EXPECT_FLOAT_EQ(p.cycleTime(), 0.0f);
}

TEST(ParticleSystemTest, FrozenAtTimeScaleZero) {
    Scene scene;
    ParticleSystem& p = makeSystem(scene, [](ParticleSystem& s) { s.lifetime = {0.2f, 0.2f}; });
    for (int i = 0; i < 5; ++i) scene.step(kFrame);
    std::size_t n = p.particleCount();
    ASSERT_GT(n, 0u);
    scene.time().setTimeScale(0);
    // At normal speed these 60 steps would be 1 s, five lifetimes of 0.2 s. An unchanged count
    // shows that neither ageing nor emission went on.
    for (int i = 0; i < 60; ++i) scene.step(kFrame);
    EXPECT_EQ(p.particleCount(), n);
    EXPECT_TRUE(p.isPlaying());
}

TEST(ParticleSystemTest, SameSeedSameParticles) {
    // Each run has its own scene, so the seed is the only difference. The bounds stand for all the
    // random positions and are compared exactly, with no tolerance.
    auto run = [](std::uint64_t seed) {
        Scene scene;
        scene.random().setSeed(seed);
        ParticleSystem& p = makeSystem(scene, [](ParticleSystem& s) {
            s.spread = 360;
            s.bursts = {{0.0f, 20}};
        });
        for (int i = 0; i < 10; ++i) scene.step(kFrame);
        return p.bounds();
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystemTest, WorldParticlesStayBehindAndLocalOnesFollowTheEmitter) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        Scene scene;
        ParticleSystem& p = makeSystem(scene, [space](ParticleSystem& s) {
            s.simulationSpace = space;
            s.rateOverTime = 0;
            s.bursts = {{0.0f, 5}};
            // With no speed and no radius, all five particles start on the emitter and stay put,
            // so the centre of the bounds is the emission point.
            s.speed = {0, 0};
            s.radius = 0;
            s.lifetime = {5, 5};
            s.startSize = {0.2f, 0.2f};
            s.endSizeScale = 1;
        });
        // The first step emits at the origin and the move comes after it. World particles then
        // stay at x = 0, while local ones are carried to x = 10.
        scene.step(kFrame);
        p.transform().setPosition({10, 0});
        scene.step(kFrame);
        Vec2 c = p.bounds().center();
        EXPECT_NEAR(c.x, space == SimulationSpace::World ? 0.0f : 10.0f, 1e-4f);
    }
}

TEST(ParticleSystemTest, GravityPullsParticlesDownAndTheCapHolds) {
    Scene scene;
    ParticleSystem& p = makeSystem(scene, [](ParticleSystem& s) {
        s.gravityModifier = 1;
        s.speed = {0, 0};
        s.radius = 0;
        s.rateOverTime = 0;
        s.bursts = {{0.0f, 50}};
        s.maxParticles = 8;
        s.lifetime = {2, 2};
    });
    for (int i = 0; i < 30; ++i) scene.step(kFrame);
    // The burst asks for 50 and is cut to 8. The lifetime is 2 s and only 0.5 s has passed, so the
    // number comes from the cap and not from deaths.
    EXPECT_EQ(p.particleCount(), 8u);
    // After about half a second of free fall: y = -g t^2 / 2 = -1.2 or so.
    EXPECT_LT(p.bounds().center().y, -1.0f);
    EXPECT_GT(p.bounds().center().y, -1.5f);
}

TEST(ParticleSystemTest, AuthoredFieldsLoadFromATemplate) {
    namespace fs = std::filesystem;
    testsupport::TestFolder folder;
    const fs::path& root = folder.path();
    std::ofstream(root / "fx.json") << R"({"name": "Fx", "components": [{"type": "ParticleSystem",
        "playOnCreate": false, "duration": 2.5, "looping": true, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 4}, {"time": 1.5, "count": 9}], "lifetime": [0.5, 0.75],
        "startColor": "#ffcc00", "endColor": "#ff000000", "simulationSpace": "Local",
        "sortingLayer": "Foreground", "orderInLayer": 3}]})";
    std::ofstream(root / "bad.json") << R"({"name": "Fx", "components": [{"type": "ParticleSystem",
        "bursts": [{"time": 0, "amount": 4}]}]})";
    TemplateLibrary lib{ContentFolder(root)};
    std::string error;
    auto tpl = lib.load("fx.json", error);
    ASSERT_TRUE(tpl) << error;
    Scene scene;
    GameObject* o = tpl->instantiate(scene, {0, 0});
    ASSERT_TRUE(o);
    auto* p = o->getComponent<ParticleSystem>();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FLOAT_EQ(p->duration, 2.5f);
    ASSERT_EQ(p->bursts.size(), 2u);
    EXPECT_EQ(p->bursts[1].count, 9);
    EXPECT_EQ(p->lifetime, (Vec2{0.5f, 0.75f}));
    EXPECT_EQ(p->simulationSpace, SimulationSpace::Local);
    // Alpha is the last pair of digits: "#ff000000" is red with alpha 00. Read with alpha first it
    // would be opaque black, and this would be 1.
    EXPECT_FLOAT_EQ(p->endColor.a, 0.0f);
    EXPECT_EQ(p->orderInLayer(), 3);
    // A key that a burst does not know fails the whole load, and the error must name both the
    // field and the key so that an author can find it.
    EXPECT_FALSE(lib.load("bad.json", error));
    EXPECT_NE(error.find("bursts"), std::string::npos) << error;
    EXPECT_NE(error.find("amount"), std::string::npos) << error;
}
