// Per-step cost of the physics layer against raw Box2D on the same world: a
// runner level of 400 static ground boxes, coins as static trigger circles,
// walking enemies as dynamic boxes, and one runner (x frozen) moved by its
// transform each step. Arg 1: 300 coins and 60 enemies; arg 10: ten times
// both. Both worlds get the same bodies, fixtures, solver settings and the
// same per-step game work (runner move, enemy velocities); the raw one counts
// contacts in its listener, the layer delivers hooks to a counting component.
//
// The ratio layer / raw comes from one process stepping both worlds in
// alternating blocks, timed by thread CPU time, so that a machine busy with
// other work slows both alike: the median of the blocks' ratios per size.
// --ratio prints only those lines; otherwise the Google Benchmark table
// comes first.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kGroundBoxes = 400;
constexpr float kLevelEnd = 2.0f * kGroundBoxes;
constexpr float kRunnerSpeed = 0.1f;  // per step
constexpr int kWarmUpSteps = 240;

struct Layout {
    struct Item {
        float x, y;
    };
    std::vector<Item> ground, coins, enemies;
    explicit Layout(int scale) {
        for (int i = 0; i < kGroundBoxes; ++i) ground.push_back({1.0f + 2.0f * static_cast<float>(i), -0.5f});
        int coinCount = 300 * scale, enemyCount = 60 * scale;
        for (int i = 0; i < coinCount; ++i) {
            int row = i % 3;  // three rows, the lowest at the runner's height
            float x = 4.0f + (kLevelEnd - 8.0f) * static_cast<float>(i / 3) / static_cast<float>(coinCount / 3);
            coins.push_back({x, 0.8f + 1.2f * static_cast<float>(row)});
        }
        for (int i = 0; i < enemyCount; ++i)
            enemies.push_back(
                {10.0f + (kLevelEnd - 20.0f) * static_cast<float>(i) / static_cast<float>(enemyCount), 0.4f});
    }
};

// Which way enemy i walks in a given step: turns every two seconds.
float enemySpeed(int i, long step) { return ((step / 120 + i) % 2 == 0) ? -1.0f : 1.0f; }

// --- raw Box2D ---------------------------------------------------------------

class CountingListener : public b2ContactListener {
public:
    long begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

struct RawWorld {
    b2World world{{0.0f, -9.81f}};
    CountingListener listener;
    b2Body* runner = nullptr;
    std::vector<b2Body*> enemies;
    long step = 0;

    explicit RawWorld(const Layout& l) {
        world.SetContactListener(&listener);
        for (auto g : l.ground) {
            b2BodyDef d;
            d.position = {g.x, g.y};
            b2PolygonShape s;
            s.SetAsBox(1.0f, 0.5f);
            b2FixtureDef f;
            f.shape = &s;
            f.friction = 0.4f;
            world.CreateBody(&d)->CreateFixture(&f);
        }
        for (auto c : l.coins) {
            b2BodyDef d;
            d.position = {c.x, c.y};
            b2CircleShape s;
            s.m_radius = 0.3f;
            b2FixtureDef f;
            f.shape = &s;
            f.isSensor = true;
            f.density = 0.0f;
            world.CreateBody(&d)->CreateFixture(&f);
        }
        for (auto e : l.enemies) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position = {e.x, e.y};
            d.gravityScale = 4.0f;
            d.fixedRotation = true;
            d.angularDamping = 0.05f;
            b2PolygonShape s;
            s.SetAsBox(0.4f, 0.4f);
            b2FixtureDef f;
            f.shape = &s;
            f.density = 1.0f;
            f.friction = 0.4f;
            b2Body* b = world.CreateBody(&d);
            b->CreateFixture(&f);
            enemies.push_back(b);
        }
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position = {2.0f, 0.5f};
        d.fixedRotation = true;
        d.angularDamping = 0.05f;
        b2PolygonShape s;
        s.SetAsBox(0.25f, 0.5f);
        b2FixtureDef f;
        f.shape = &s;
        f.density = 1.0f;
        f.friction = 0.4f;
        runner = world.CreateBody(&d);
        runner->CreateFixture(&f);
    }

    void stepOnce() {
        // The game's work: the runner's move, the enemies' walk.
        b2Vec2 p = runner->GetPosition();
        p.x = p.x + kRunnerSpeed > kLevelEnd - 2.0f ? 2.0f : p.x + kRunnerSpeed;
        runner->SetTransform(p, 0.0f);
        runner->SetAwake(true);
        for (std::size_t i = 0; i < enemies.size(); ++i)
            enemies[i]->SetLinearVelocity({enemySpeed(static_cast<int>(i), step), 0.0f});
        // What a frozen x takes by hand.
        runner->SetLinearVelocity({0.0f, runner->GetLinearVelocity().y});
        float x = runner->GetPosition().x;
        world.Step(kStep, 8, 3);
        if (runner->GetPosition().x != x) runner->SetTransform({x, runner->GetPosition().y}, 0.0f);
        runner->SetLinearVelocity({0.0f, runner->GetLinearVelocity().y});
        ++step;
    }
};

// --- the layer -----------------------------------------------------------------

class ContactCounter : public engine::Component {
    ENGINE_COMPONENT(ContactCounter)
public:
    long count = 0;
    void onTriggerBegin(engine::Collider&) override { ++count; }
    void onTriggerEnd(engine::Collider&) override { ++count; }
    void onCollisionBegin(const engine::Collision&) override { ++count; }
    void onCollisionEnd(const engine::Collision&) override { ++count; }
};
ENGINE_REGISTER_COMPONENT(ContactCounter, engine::Component);

struct LayerWorld {
    engine::Scene scene;
    engine::PhysicsWorld* physics;
    engine::GameObject* runner = nullptr;
    std::vector<engine::Body*> enemies;
    long step = 0;

    explicit LayerWorld(const Layout& l) {
        using namespace engine;
        physics = &scene.addSystem(std::make_unique<PhysicsWorld>());
        Vec2 groundSize{2.0f, 1.0f};
        for (auto g : l.ground) {
            GameObject& o = scene.createObject("Ground", nullptr, false);
            o.transform().setPosition({g.x, g.y});
            o.addComponent<BoxCollider>().setSize(groundSize);
            o.setActive(true);
        }
        for (auto c : l.coins) {
            GameObject& o = scene.createObject("Coint", nullptr, false);
            o.transform().setPosition({c.x, c.y});
            auto& s = o.addComponent<CircleCollider>();
            s.setRadius(0.3f);
            s.setTrigger(true);
            o.addComponent<ContactCounter>();
            o.setActive(true);
        }
        for (auto e : l.enemies) {
            GameObject& o = scene.createObject("Enemy", nullptr, false);
            o.transform().setPosition({e.x, e.y});
            auto& b = o.addComponent<Body>();
            b.setGravityScale(4.0f);
            b.setFreezeRotation(true);
            b.setMass(0.64f);  // what Box2D makes of a 0.8 box at density 1
            o.addComponent<BoxCollider>().setSize({0.8f, 0.8f});
            o.setActive(true);
            enemies.push_back(&b);
        }
        GameObject& r = scene.createObject("Runner", nullptr, false);
        r.transform().setPosition({2.0f, 0.5f});
        auto& b = r.addComponent<Body>();
        b.setFreezePositionX(true);
        b.setFreezeRotation(true);
        b.setMass(0.5f);
        r.addComponent<BoxCollider>().setSize({0.5f, 1.0f});
        r.addComponent<ContactCounter>();
        r.setActive(true);
        runner = &r;
    }

    void stepOnce() {
        engine::Transform& t = runner->transform();
        engine::Vec2 p = t.position();
        t.setPosition({p.x + kRunnerSpeed > kLevelEnd - 2.0f ? 2.0f : p.x + kRunnerSpeed, p.y});
        for (std::size_t i = 0; i < enemies.size(); ++i)
            enemies[i]->setVelocity({enemySpeed(static_cast<int>(i), step), 0.0f});
        physics->onPhysicsStep(scene, kStep);
        ++step;
    }
};

void rawStep(benchmark::State& state) {
    Layout layout(static_cast<int>(state.range(0)));
    RawWorld w(layout);
    for (int i = 0; i < kWarmUpSteps; ++i) w.stepOnce();
    for (auto _ : state) w.stepOnce();
    state.counters["contacts"] = static_cast<double>(w.world.GetContactCount());
    state.counters["begins/step"] = static_cast<double>(w.listener.begins) / static_cast<double>(w.step);
}

void layerStep(benchmark::State& state) {
    engine::Log::setPrinting(false);
    Layout layout(static_cast<int>(state.range(0)));
    LayerWorld w(layout);
    for (int i = 0; i < kWarmUpSteps; ++i) w.stepOnce();
    for (auto _ : state) w.stepOnce();
    state.counters["open"] = static_cast<double>(w.physics->openContactCount());
    long hooks = w.runner->getComponent<ContactCounter>()->count;
    state.counters["runnerHooks/step"] = static_cast<double>(hooks) / static_cast<double>(w.step);
}

BENCHMARK(rawStep)->Name("RawBox2D")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(layerStep)->Name("PhysicsLayer")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

constexpr int kBlockSteps = 100;
constexpr int kBlocks = 40;
constexpr double kTargetRatio = 1.2;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class World>
double timeBlock(World& w) {
    double t0 = threadSeconds();
    for (int i = 0; i < kBlockSteps; ++i) w.stepOnce();
    return threadSeconds() - t0;
}

// Both worlds walk through the same steps, a block of one then a block of the other.
void printRatio(int scale) {
    engine::Log::setPrinting(false);
    Layout layout(scale);
    RawWorld raw(layout);
    LayerWorld layer(layout);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        raw.stepOnce();
        layer.stepOnce();
    }
    std::vector<double> ratios;
    double rawTotal = 0, layerTotal = 0;
    for (int b = 0; b < kBlocks; ++b) {
        // Which goes first alternates too, so neither always follows the other's cache misses.
        double r, l;
        if (b % 2 == 0) {
            r = timeBlock(raw);
            l = timeBlock(layer);
        } else {
            l = timeBlock(layer);
            r = timeBlock(raw);
        }
        rawTotal += r;
        layerTotal += l;
        if (r > 0) ratios.push_back(l / r);
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    const double median = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    const double steps = static_cast<double>(kBlocks) * kBlockSteps;
    std::printf("ratio layer/raw at %dx: %.3f (target <= %.1f); raw %.1f us, layer %.1f us per step\n", scale, median,
                kTargetRatio, rawTotal / steps * 1e6, layerTotal / steps * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    bool ratioOnly = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--ratio") == 0) ratioOnly = true;
    if (!ratioOnly) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    for (int scale : {1, 10}) printRatio(scale);
    return 0;
}
