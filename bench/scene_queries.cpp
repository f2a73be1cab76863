// Cost of the per-frame questions "every camera" and "every canvas" in a scene
// the size of a level, answered from the scene's tracked lists, against the
// walk of every object they replaced.
#include <benchmark/benchmark.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"

using namespace engine;

namespace {

struct Filler : Component {};

// `objects` objects, ten to a parent, three components each; one camera and two canvases.
void buildLevel(Scene& scene, int64_t objects) {
    GameObject* parent = nullptr;
    for (int64_t i = 0; i < objects; ++i) {
        if (i % 10 == 0) parent = &scene.createObject("Group");
        auto& o = scene.createObject("Object", &parent->transform());
        for (int k = 0; k < 3; ++k) o.addComponent<Filler>();
    }
    scene.createObject("Camera").addComponent<Camera>();
    scene.createObject("Hud").addComponent<Canvas>();
    scene.createObject("Menu").addComponent<Canvas>();
}

void AllCameras(benchmark::State& state) {
    Scene scene;
    buildLevel(scene, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Camera::all(scene));
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(AllCameras)->Arg(100)->Arg(2000);

void AllCanvases(benchmark::State& state) {
    Scene scene;
    buildLevel(scene, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(UiTree::canvases(scene));
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(AllCanvases)->Arg(100)->Arg(2000);

// The walk the tracked lists replaced, for comparison.
void WalkForCameras(benchmark::State& state) {
    Scene scene;
    buildLevel(scene, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(scene.findComponents<Camera>());
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(WalkForCameras)->Arg(100)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
