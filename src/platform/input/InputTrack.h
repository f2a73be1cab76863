#pragma once
// An input track: scripted input for headless runs, one event a line.
//
//   fps 60                 frame rate to replay at (default 60; 0 < fps <= 1000)
//   seed 1                 random seed (default 1; unsigned 64-bit)
//   play W:S:C             optional; three whole numbers, as --play
//   runHash N              optional; the run hash a headless replay must give
//                          (unsigned 64-bit; see platform/app/SceneHash.h)
//   date YYYY-MM-DD        optional; today's date when the run began (a real
//                          day, from 1970 on), moved on by the run's own clock
//   adsFill F              optional; how often the simulated ads fill (always,
//                          never or a chance 0..1; the app checks the value)
//   frames N               optional; how many frames the run lasts (a
//                          recording's length), 0..2147483647
//   <frame> tap            pointer down at the screen centre, up on the next frame
//   <frame> down <x> <y>   pointer down at (x, y), reference pixels (1280x720, top-left)
//   <frame> move <x> <y>
//   <frame> up             pointer up where it is
//   <frame> key <name> down|up     SDL key name, may contain spaces ("Left Shift")
//   <frame> press <objectName>     tap the centre of the named UI object
//   <frame> focusLost      the window lost the focus (the game may pause itself)
//
// Frames are 0-based indices of the frame about to run, 0..2147483647, and
// must not decrease from one event line to the next; events of one frame keep
// file order. '#' starts a comment anywhere, so names cannot contain it.
// Each header (fps, seed, play, runHash, date, adsFill, frames) may appear once,
// on any line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace engine {

struct InputTrackLoadResult;

struct InputTrack {
    enum class Command { Tap, Down, Move, Up, Key, Press, FocusLost };

    struct Event {
        std::int64_t frame = 0;
        Command command = Command::Tap;
        Vec2 position;     // Down, Move: reference pixels
        std::string name;  // Key: key name; Press: object name
        bool down = true;  // Key: down or up
        bool operator==(const Event&) const = default;
    };

    using LoadResult = InputTrackLoadResult;

    static LoadResult load(const std::filesystem::path& file);
    // `source` names the text in error messages (a file name, "<test>").
    static LoadResult parse(std::string_view text, std::string_view source);

    // Whether SDL knows `name` as a key and it can be written in a track.
    static bool isValidKeyName(std::string_view name);

    // The track in the file format; parse(toText()) gives the same track.
    std::string toText() const;
    // Writes through a temporary file so an old track is never left half
    // written. Logs and returns false on failure.
    bool save(const std::filesystem::path& file) const;

    std::int64_t lastFrame() const { return events.empty() ? -1 : events.back().frame; }

    double fps = 60.0;
    std::uint64_t seed = 1;
    std::optional<std::string> play;
    std::optional<std::uint64_t> runHash;
    std::optional<LocalDate> date;
    std::optional<std::string> adsFill;
    std::optional<std::int64_t> frames;
    std::vector<Event> events;  // non-decreasing frames
    std::string source;         // where it was loaded from, for messages
};

// A track that failed to load has no value; `errors` then lists every problem
// as "file:line: what was wrong" (the whole track is refused, never half
// played). Each error is also logged.
struct InputTrackLoadResult {
    std::optional<InputTrack> track;
    std::vector<std::string> errors;
};

}  // namespace engine
