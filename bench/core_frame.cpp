// Frame cost of the scene runtime with idle components, and the cost of
// instantiating a 20-object template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Fields.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {

// Times two costs of the scene runtime, using a component whose frame hook only increments an
// integer, so the runtime's own work dominates. One benchmark builds its tree once and times whole
// steps; the other writes a template to a temporary folder, loads it once and times each
// instantiation.
class Idle : public Component {
    ENGINE_COMPONENT(Idle)
public:
    int value = 0;
    float speed = 0;
    void onFrame() override { ++value; }
    static void describe(ClassBuilder<Idle>& c) { c.field("value", &Idle::value).field("speed", &Idle::speed); }
};
ENGINE_REGISTER_COMPONENT(Idle, Component);

void FrameWithIdleComponents(benchmark::State& state) {
    Scene scene;
    const auto n = state.range(0);
    // Ten components to an object, objects ten to a parent: a shallow tree like a level's.
    GameObject* parent = nullptr;
    // The argument counts components, not objects: 1000 gives 100 objects under 10 groups, and the
    // groups carry no Idle.
    for (int64_t i = 0; i < n / 10; ++i) {
        // True at i = 0, so parent is set before its first dereference.
        if (i % 10 == 0) parent = &scene.createObject("Group");
        auto& o = scene.createObject("Object", &parent->transform());
        for (int k = 0; k < 10; ++k) o.addComponent<Idle>();
    }
    // One untimed step keeps first-frame work out of the samples.
    scene.step(1.0f / 60.0f);
    for (auto _ : state) scene.step(1.0f / 60.0f);
    state.counters["components"] = static_cast<double>(n);
}
BENCHMARK(FrameWithIdleComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void InstantiateTwentyObjectTemplate(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "vestro-bench-template";
    fs::create_directories(root);
    std::string children;
    // 19 children plus the root make the 20 objects; the first child gets no leading comma.
    for (int i = 0; i < 19; ++i)
        children += std::string(i ? "," : "") + R"({"name": "Part)" + std::to_string(i) +
                    R"(", "position": [1, 2], "components": [{"type": "Idle", "value": 3, "speed": 1.5}]})";
    // The temporary stream closes when this statement ends, so the JSON is on disk before load
    // reads it.
    std::ofstream(root / "enemy.json") << R"({"name": "Enemy", "tag": "Monster", "components": [{"type": "Idle"}],
        "children": [)" << children << "]}";
    TemplateLibrary library{ContentFolder(root)};
    auto tpl = library.load("enemy.json");
    Scene scene;
    for (auto _ : state) {
        GameObject* g = tpl->instantiate(scene, {1, 1});
        benchmark::DoNotOptimize(g);
        state.PauseTiming();
        // Removing each copy, with the clock paused, keeps the scene from growing between
        // iterations.
        scene.destroyImmediate(*g);
        state.ResumeTiming();
    }
    fs::remove_all(root);
}
BENCHMARK(InstantiateTwentyObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
