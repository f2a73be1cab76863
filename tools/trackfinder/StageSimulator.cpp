/*
 * Plays one list of taps through a fresh headless app and reports how the run ended. Each call
 * writes the taps as a track file, empties the data folder, adds a RunProbe through the game's
 * start hook and runs the app to its end. The scratch paths are the same for every call, so calls
 * must not overlap.
 */
#include "StageSimulator.h"

#include <fstream>
#include <memory>
#include <system_error>

#include "RunProbe.h"
#include "game/GameHooks.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace trackfinder {

namespace fs = std::filesystem;

StageSimulator::StageSimulator(engine::PlayRequest play, std::string contentDir, unsigned long long seed,
                               fs::path workDir)
    : play_(play), contentDir_(std::move(contentDir)), seed_(seed), workDir_(std::move(workDir)) {
    // A failure is kept in `error_`, and the first replay then returns at once.
    std::error_code ec;
    fs::create_directories(workDir_, ec);
    if (ec) error_ = "cannot create '" + workDir_.string() + "': " + ec.message();
}

// A header of frame rate, seed and stage, then one line per tap, such as `120 tap`.
std::string StageSimulator::trackText(const std::vector<Frame>& taps) const {
    std::string text = "fps 60\nseed " + std::to_string(seed_) + "\nplay " + std::to_string(play_.world) + ":" +
                       std::to_string(play_.stage) + ":" + std::to_string(play_.character) + "\n";
    for (Frame f : taps) text += std::to_string(f) + " tap\n";
    return text;
}

Probe StageSimulator::operator()(const std::vector<Frame>& taps, Frame horizon) {
    Probe failed{Probe::End::Failed, 0, 0};
    // An error sticks: after one, every later call reports a failure at frame 0 without running
    // anything.
    if (!ok()) return failed;
    const fs::path track = workDir_ / "try.track";
    const fs::path data = workDir_ / "data";
    {
        std::ofstream f(track, std::ios::trunc);
        f << trackText(taps);
        if (!f) {
            error_ = "cannot write '" + track.string() + "'";
            return failed;
        }
    }
    // Every replay starts from an empty save, as CI's replays do.
    std::error_code ec;
    fs::remove_all(data, ec);

    engine::AppOptions options;
    options.headless = true;
    options.frames = horizon + 2;  // the probe ends the run first; this only keeps QuitWhenRunEnds out
    options.seed = seed_;
    options.dataDir = data.string();
    options.contentDir = contentDir_;
    options.inputTrack = track.string();

    // Shared with the probe so that the verdict outlives the app. The values set here stand if the
    // run ends without one.
    auto out = std::make_shared<Probe>(Probe{Probe::End::Horizon, horizon, 0});
    engine::GameHooks hooks = Vestro::Game::gameHooks();
    // Copied out before `hooks.start` is replaced, so the new hook can call the game's own start
    // first and add the probe only if that succeeds.
    auto start = hooks.start;
    hooks.start = [start, out, horizon](engine::Scene& scene, const engine::AppOptions& o) {
        if (!start(scene, o)) return false;
        auto& probe = scene.createObject("TrackFinderProbe").addComponent<RunProbe>();
        probe.horizon = horizon;
        probe.out = out;
        return true;
    };
    hooks.summary = nullptr;

    // Cleared so that the error text below quotes only this replay's log.
    engine::Log::clear();
    int rc = 0;
    {
        engine::App app(options);
        rc = app.run(hooks);
    }
    if (rc != 0) {
        error_ = "the stage did not start:";
        for (const auto& line : engine::Log::lines())
            if (line.level >= engine::LogLevel::Error) error_ += "\n  " + line.text;
        return failed;
    }
    return *out;
}

}  // namespace trackfinder
