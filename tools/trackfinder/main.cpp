// vestro-trackfinder: finds an input track that finishes a stage, by
// searching over tap timings in the game's deterministic headless runs.
// See README.md here.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "StageSimulator.h"
#include "TrackSearch.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Log.h"

#ifndef VESTRO_DEFAULT_CONTENT
// Used only when the build does not define the macro itself. Being relative, it is looked up from
// the current directory.
#define VESTRO_DEFAULT_CONTENT "content"
#endif

namespace {

// The defaults quoted here are copies: 20000 repeats SearchSettings::maxSimulations and seed 1
// repeats the initial value in main, so change them together.
const char* kUsage =
    "usage: vestro-trackfinder --play W:S:C [options]\n"
    "  --play W:S:C          the stage to finish (world, stage, character)\n"
    "  --content DIR         content folder (default: the built one)\n"
    "  --seed S              random seed of the runs (default 1)\n"
    "  --out FILE            write the track there (default: print it)\n"
    "  --coins               also try air jumps where one tap would do: slower, collects more\n"
    "  --max-simulations N   give up after N replays (default 20000)\n"
    "  --progress            tell on stderr each time a try gets further\n"
    "  --work DIR            scratch folder (default: a folder under the system's temp folder)\n";

// Accepts text only when strtoll consumes it to the end: "12x" leaves end at the x and is
// rejected, though out already holds 12 by then. Empty text needs its own check, as it would leave
// end on the terminator and pass as 0.
bool parseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0';
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 when the simulator reports an error, no track is found
// or the output file fails, 0 for a written track or --help.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::optional<engine::PlayRequest> play;
    std::string content = VESTRO_DEFAULT_CONTENT, outFile, work;
    unsigned long long seed = 1;
    trackfinder::SearchSettings settings;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference and moves it past the value, so the loop does not read the value
        // as an option. Whatever follows is taken, even another option: "--out --coins" names a
        // file "--coins".
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                std::cerr << "vestro-trackfinder: " << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            v = argv[++i];
        };
        std::string v;
        long long n = 0;
        if (a == "--play") {
            value(v);
            engine::PlayRequest p;
            if (!engine::AppOptions::parsePlay(v, p)) {
                std::cerr << "vestro-trackfinder: --play '" << v << "' is not W:S:C\n";
                return 2;
            }
            play = p;
        } else if (a == "--content") {
            value(content);
        } else if (a == "--out") {
            value(outFile);
        } else if (a == "--work") {
            value(work);
        } else if (a == "--progress") {
            settings.onFurthest = [](trackfinder::Frame at, std::size_t taps, long long sims) {
                std::cerr << "  furthest: fails at frame " << at << " (" << at / 60.0 << " s) with " << taps
                          << " taps, after " << sims << " replays\n";
            };
        } else if (a == "--coins") {
            // Affects only the tries made at failures; the coin pass is on by default with or
            // without this flag.
            settings.alwaysTryAirJumps = true;
        } else if (a == "--seed" || a == "--max-simulations") {
            value(v);
            // Seed 0 is allowed but the replay budget must be at least 1. Refusing negatives also
            // keeps the cast to unsigned below from wrapping.
            if (!parseInt(v, n) || n < (a == "--seed" ? 0 : 1)) {
                std::cerr << "vestro-trackfinder: " << a << " '" << v << "' is not a valid number\n";
                return 2;
            }
            if (a == "--seed")
                seed = static_cast<unsigned long long>(n);
            else
                settings.maxSimulations = n;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "vestro-trackfinder: unknown argument '" << a << "'\n" << kUsage;
            return 2;
        }
    }
    if (!play) {
        std::cerr << "vestro-trackfinder: --play is required\n" << kUsage;
        return 2;
    }
    // The process id keeps simultaneous runs out of each other's default folder.
    fs::path workDir =
        work.empty() ? fs::temp_directory_path() / ("vestro-trackfinder-" + std::to_string(getpid())) : fs::path(work);

    // SDL would turn Ctrl-C into a quit event that only ends the current
    // replay; a search of many replays must stop at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::Log::setPrinting(false);
    trackfinder::StageSimulator simulate(*play, content, seed, workDir);
    // The lambda holds a reference because std::function copies what it is given: passing simulate
    // directly would run the replays on a copy, and the ok() and error() calls below would ask an
    // object that never ran.
    trackfinder::SearchResult r =
        trackfinder::findTrack([&simulate](const std::vector<trackfinder::Frame>& taps,
                                           trackfinder::Frame horizon) { return simulate(taps, horizon); },
                               settings);
    // Only the default folder is deleted; one named with --work stays. The error_code overload
    // keeps a failed delete from throwing and losing the result. The later calls on simulate,
    // trackText included, run after the folder is gone.
    if (work.empty()) {
        std::error_code ec;
        fs::remove_all(workDir, ec);
    }
    // Checked before the result, so a simulator error is not reported as a stage that cannot be
    // finished.
    if (!simulate.ok()) {
        std::cerr << "vestro-trackfinder: " << simulate.error() << "\n";
        return 1;
    }
    std::string where =
        std::to_string(play->world) + ":" + std::to_string(play->stage) + ":" + std::to_string(play->character);
    if (!r.found) {
        std::cerr << "vestro-trackfinder: no track finishes " << where << " within " << r.simulations
                  << " replays; the furthest try (" << r.taps.size() << " taps) fails at frame " << r.frame << " ("
                  << r.frame / 60.0 << " s); its track is on stdout\n";
        // The failed attempt goes to stdout even when --out was given, so the named file is left
        // untouched.
        std::cout << "# Does NOT finish world " << play->world << ", stage " << play->stage << ": fails at frame "
                  << r.frame << ".\n"
                  << simulate.trackText(r.taps);
        return 1;
    }
    // Whole seconds, rounded down: a goal at frame 1799 is written as 29 s.
    std::string text = "# Finishes world " + std::to_string(play->world) + ", stage " + std::to_string(play->stage) +
                       " in " + std::to_string(r.frame / 60) + " s with " + std::to_string(r.coins) +
                       " coins (found by vestro-trackfinder).\n" + simulate.trackText(r.taps);
    // The summary goes to stderr so that stdout carries nothing but the track and can be
    // redirected to a file.
    std::cerr << "vestro-trackfinder: " << where << ": " << r.taps.size() << " taps, " << r.coins
              << " coins, goal at frame " << r.frame << ", " << r.simulations << " replays\n";
    if (outFile.empty()) {
        std::cout << text;
    } else {
        std::ofstream f(outFile, std::ios::trunc);
        f << text;
        if (!f) {
            std::cerr << "vestro-trackfinder: cannot write '" << outFile << "'\n";
            return 1;
        }
    }
    return 0;
}
