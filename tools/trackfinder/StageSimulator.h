#pragma once
// Replays a stage in the game's own headless runner (engine::App with the
// game's hooks), in this process: each replay is a fresh app over the same
// content, a fresh data folder and the same seed, driven by an input track
// of taps, and watched by a RunProbe. Not thread-safe (the game's services
// are process-wide); one replay at a time.
#include <filesystem>
#include <string>
#include <vector>

#include "TrackSearch.h"
#include "platform/app/AppOptions.h"

namespace trackfinder {

class StageSimulator {
public:
    // `workDir` is created and holds the scratch track and data folder.
    StageSimulator(engine::PlayRequest play, std::string contentDir, unsigned long long seed,
                   std::filesystem::path workDir);

    Probe operator()(const std::vector<Frame>& taps, Frame horizon);

    // The input track of these taps, in the track format.
    std::string trackText(const std::vector<Frame>& taps) const;

    // False once a replay could not start (broken content, a stage that does
    // not exist); `error()` then says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    engine::PlayRequest play_;
    std::string contentDir_;
    unsigned long long seed_;
    std::filesystem::path workDir_;
    std::string error_;
};

}  // namespace trackfinder
