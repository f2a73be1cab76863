#pragma once
// The search of vestro-trackfinder: tap timings that carry the runner from
// the start of a stage to its goal, found by replaying the stage from the
// start with ever longer lists of taps.
//
// A try replays the stage with the taps so far and reports the first thing
// that went wrong (a heart lost, the runner stuck). The search then tries
// one new tap, or a tap and an air jump, in the frames just before that
// moment, replays each a little past it, and goes on with the few that got
// furthest, most coins first. When none of them gets past, it backs up and
// goes on with the next best choice of the try before. The same stage and
// settings always give the same taps: nothing here is random.
//
// Once a track finishes, a coin pass goes after the coins it left: for each,
// in running order, it tries one more tap (or a tap and an air jump) in the
// frames before the runner passed it, and keeps the first that still
// finishes with more coins. That finds the optional lines (a platform with
// coins on it, a row above a step) that no failure asks for.
//
// Pure logic over a simulate function, so it is tested without the game.
#include <cstdint>
#include <functional>
#include <vector>

namespace trackfinder {

using Frame = std::int64_t;

// How one replay ended.
struct Probe {
    enum class End { Finished, Failed, Horizon };
    End end = End::Horizon;
    Frame frame = 0;  // the frame of the goal or of the failure; the horizon otherwise
    int coins = 0;    // coins collected by then
    // For each coin left in the level at the end, the frame at which the
    // runner passed under or over it (ascending); empty when not known.
    std::vector<Frame> missedCoins = {};
};

// Replays the stage with these taps (frames ascending) and stops at the
// goal, at the first failure, or at `horizon`, whichever comes first.
using Simulate = std::function<Probe(const std::vector<Frame>& taps, Frame horizon)>;

struct SearchSettings {
    Frame window = 72;                             // how many frames before a failure a new tap may go
    Frame step = 3;                                // frames between the tap times tried
    Frame minTapGap = 3;                           // taps this close would merge into one press
    std::vector<Frame> airDelays{14, 20, 26, 32};  // air jump tries, frames after the jump
    Frame lookAhead = 150;                         // how far past the old failure a try is replayed
    Frame minProgress = 20;                        // a try counts as a way on once it fails this much later
    int branches = 3;                              // tries followed from each failure, best first
    bool alwaysTryAirJumps = false;                // also when a single tap already gets past (more coins, slower)
    bool coinPass = true;                          // go after the coins a finished track left
    Frame coinLead = 45;         // a coin tap is tried this many frames before passing it, and up to it
    Frame maxFrames = 60 * 150;  // a whole run longer than this is a failure
    long long maxSimulations = 20000;
    // Told each time a try gets further than any before: where it failed,
    // with how many taps, after how many replays. May be empty.
    std::function<void(Frame failedAt, std::size_t taps, long long simulations)> onFurthest;
};

struct SearchResult {
    bool found = false;
    std::vector<Frame> taps;  // the track (or, when not found, the furthest attempt)
    int coins = 0;
    Frame frame = 0;  // goal frame, or where the furthest attempt failed
    long long simulations = 0;
};

SearchResult findTrack(const Simulate& simulate, const SearchSettings& settings = {});

}  // namespace trackfinder
