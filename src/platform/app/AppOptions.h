#pragma once
// The command line of `vestro` (a contract: tests, benchmarks and tools rely on it).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Time.h"

namespace engine {

struct PlayRequest {
    int world = 0;
    int stage = 0;
    int character = 0;
    bool operator==(const PlayRequest&) const = default;
};

struct AppOptions {
    bool headless = false;
    std::optional<long long> frames;  // --frames N
    std::optional<double> seconds;    // --seconds S
    double fps = 60.0;                // --fps F (simulation steps a second)
    std::optional<unsigned long long> seed;
    std::string dataDir;               // empty: SDL's pref path
    std::string contentDir;            // empty: the built content folder
    std::optional<PlayRequest> play;   // --play W:S:C
    std::string inputTrack;            // --input FILE
    std::string recordTrack;           // --record FILE
    std::string screenshot;            // --screenshot FILE
    std::vector<double> screenshotAt;  // --screenshot-at T (repeatable)
    std::optional<LocalDate> date;     // --date YYYY-MM-DD (headless calendar)
    std::string adsFill;               // --ads-fill always|never|P
    int width = 1280;                  // --size WxH
    int height = 720;
    bool json = false;
    bool listUi = false;  // print the pressable UI objects on exit
    bool help = false;

    // Parses argv. On a bad argument returns nullopt and sets `error` to a
    // message naming the argument.
    static std::optional<AppOptions> parse(int argc, const char* const* argv, std::string& error);
    static bool parsePlay(const std::string& text, PlayRequest& out);
    static const char* usage();
};

}  // namespace engine
