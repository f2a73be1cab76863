// What a frame of play costs without drawing: the real scene ("scene/scene.json"
// over the built content), a run of a shipped stage started as --play starts
// it, driven by that stage's own input track, timed frame by frame. A run that
// ends (finished or lost) is rebuilt outside the timing and played again.
//
// Reported per frame: the median (goal: at most 0.5 ms on the reference
// machine), the 95th percentile and the worst frame, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "level/GameController.h"
#include "level/GameHooks.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/app/Services.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/audio/ClipFolder.h"
#include "platform/audio/MixerAudioPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputTrack.h"
#include "platform/input/InputTrackPlayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/render/AnimatorControllerLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

using namespace engine;
namespace fs = std::filesystem;
using Vestro::Game::Controller::GameController;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The app's headless scene, systems in the app's order, with nothing drawn
// (as a headless run without --screenshot).
class StageRun {
public:
    StageRun(int world, int stage, int character, const fs::path& track)
        : audio_(ClipFolder(fs::path(VESTRO_BUILT_CONTENT) / "sounds").resolver(), silent()) {
        scene_ = std::make_unique<Scene>();
        scene_->random().setSeed(1);
        auto& templates = scene_->addSystem(std::make_unique<TemplateLibrary>(ContentFolder(VESTRO_BUILT_CONTENT)));
        scene_->addSystem(std::make_unique<AnimatorControllerLibrary>(ContentFolder(VESTRO_BUILT_CONTENT)));
        scene_->addSystem(std::make_unique<Services>(prefs_, audio_, ads_, input_, templates));
        auto& ui = scene_->addSystem(std::make_unique<UiSystem>(input_, scene_.get()));
        scene_->addSystem(std::make_unique<PhysicsWorld>());
        scene_->addSystem(std::make_unique<TweenSystem>());
        auto& render = scene_->addSystem(std::make_unique<RenderSystem>(nullptr));
        ui.attachTo(render);

        auto loaded = InputTrack::load(track);
        if (loaded.track) {
            UiSystem* uiPtr = &ui;
            track_ = std::make_unique<InputTrackPlayer>(std::move(*loaded.track), ReferenceScreen::kSize,
                                                        [uiPtr](std::string_view name) { return uiPtr->locate(name); });
        }
        AppOptions options;
        options.headless = true;
        options.frames = 1;  // a set length: no quit when the run ends
        options.play = PlayRequest{world, stage, character};
        ok_ = Vestro::Game::startGame(*scene_, options);
    }
    ~StageRun() { scene_.reset(); }

    bool ok() const { return ok_; }
    bool running() const {
        const GameController* gc = GameController::instance.get();
        return gc && gc->isPlaying && gc->runEnd == GameController::RunEnd::None;
    }
    // One frame as App::frame runs it, without the SDL event poll.
    void frame() {
        input_.beginFrame();
        if (track_) track_->feed(frameIndex_, input_);
        ads_.update(kFrame);
        audio_.update();
        scene_->step(kFrame);
        ++frameIndex_;
    }

private:
    static MixerAudioSettings silent() {
        MixerAudioSettings s;
        s.openDevice = false;
        return s;
    }

    MemoryPrefsStore prefs_;
    MixerAudioPlayer audio_;
    SimulatedAds ads_{SimulatedAdsConfig{}};
    Input input_;
    std::unique_ptr<InputTrackPlayer> track_;
    std::unique_ptr<Scene> scene_;
    long long frameIndex_ = 0;
    bool ok_ = false;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::size_t k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

void StageUpdate(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const fs::path track = fs::path(VESTRO_SOURCE_CONTENT) / "levels" / ("w0s" + std::to_string(stage) + ".track");
    Log::setPrinting(false);
    auto run = std::make_unique<StageRun>(0, stage, 0, track);
    if (!run->ok()) {
        state.SkipWithError("the game did not start (see the log)");
        return;
    }
    std::vector<double> samples;
    long long runs = 1;
    for (auto _ : state) {
        if (!run->running()) {
            // A new run: built outside the timing, so only frames of play count.
            run.reset();
            run = std::make_unique<StageRun>(0, stage, 0, track);
            ++runs;
        }
        auto t0 = std::chrono::steady_clock::now();
        run->frame();
        auto t1 = std::chrono::steady_clock::now();
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        samples.push_back(s * 1000.0);
    }
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p95_ms"] = percentile(samples, 0.95);
    state.counters["max_ms"] = samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["errors"] = static_cast<double>(Log::count(LogLevel::Error));
}
// Stage 0 is the goal's stage; stage 1 shows whether the cost follows the level.
BENCHMARK(StageUpdate)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
