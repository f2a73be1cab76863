#include "TrackSearch.h"

#include <algorithm>
#include <initializer_list>

namespace trackfinder {

namespace {

struct Try {
    std::vector<Frame> taps;
    Probe probe;
};

class Search {
public:
    Search(const Simulate& simulate, const SearchSettings& settings) : simulate_(simulate), s_(settings) {}

    SearchResult run() {
        std::vector<Frame> none;
        Probe first = replay(none, s_.maxFrames);
        if (solve(none, first) && s_.coinPass) collectMissedCoins();
        result_.simulations = simulations_;
        return result_;
    }

private:
    Probe replay(const std::vector<Frame>& taps, Frame horizon) {
        ++simulations_;
        return simulate_(taps, horizon);
    }

    // Where a try got to: a finish beats everything, then the later failure.
    static Frame reach(const Probe& p, Frame horizon) {
        return p.end == Probe::End::Finished ? horizon + 1 : std::min(p.frame, horizon);
    }

    bool solve(const std::vector<Frame>& taps, Probe whole) {
        if (whole.end == Probe::End::Finished) {
            result_ = {true, taps, whole.coins, whole.frame, simulations_};
            missed_ = whole.missedCoins;
            return true;
        }
        // A run that neither fails nor finishes in time is stuck somewhere: a failure at its end.
        if (!result_.found && whole.frame >= result_.frame) {
            if (whole.frame > result_.frame && s_.onFurthest) s_.onFurthest(whole.frame, taps.size(), simulations_);
            result_.taps = taps;
            result_.coins = whole.coins;
            result_.frame = whole.frame;
        }
        if (simulations_ >= s_.maxSimulations) return false;

        const Frame failAt = whole.frame;
        const Frame last = taps.empty() ? -s_.minTapGap : taps.back();
        const Frame low = std::max(last + s_.minTapGap, failAt - s_.window);
        const Frame horizon = std::min(failAt + s_.lookAhead, s_.maxFrames);

        std::vector<Try> ways;
        bool clearedBySingle = false;
        auto attempt = [&](std::vector<Frame> t) {
            if (simulations_ >= s_.maxSimulations) return;
            Probe p = replay(t, horizon);
            if (p.end == Probe::End::Finished || p.frame >= failAt + s_.minProgress) {
                ways.push_back({std::move(t), p});
            }
        };
        // Latest first: a later tap that also works keeps more of the line the runner was on.
        for (Frame t = failAt - 1; t >= low; t -= s_.step) {
            std::vector<Frame> next = taps;
            next.push_back(t);
            attempt(std::move(next));
        }
        for (const Try& w : ways) clearedBySingle |= reach(w.probe, horizon) >= horizon;
        if (!clearedBySingle || s_.alwaysTryAirJumps) {
            for (Frame t = failAt - 1; t >= low; t -= s_.step) {
                for (Frame d : s_.airDelays) {
                    if (d < s_.minTapGap || t + d >= failAt) continue;
                    std::vector<Frame> next = taps;
                    next.push_back(t);
                    next.push_back(t + d);
                    attempt(std::move(next));
                }
            }
        }
        std::stable_sort(ways.begin(), ways.end(), [horizon](const Try& a, const Try& b) {
            Frame ra = reach(a.probe, horizon), rb = reach(b.probe, horizon);
            if (ra != rb) return ra > rb;
            if (a.probe.coins != b.probe.coins) return a.probe.coins > b.probe.coins;
            return a.taps.size() < b.taps.size();
        });

        spreadTheBest(ways, horizon);
        const std::size_t n = std::min<std::size_t>(ways.size(), static_cast<std::size_t>(std::max(1, s_.branches)));
        for (std::size_t i = 0; i < n; ++i) {
            const Try& w = ways[i];
            // A try that failed (or finished) before its horizon already shows how its whole run goes.
            Probe whole2 = w.probe.end == Probe::End::Horizon ? replay(w.taps, s_.maxFrames) : w.probe;
            if (solve(w.taps, whole2)) return true;
            if (simulations_ >= s_.maxSimulations) return false;
        }
        return false;
    }

    static std::vector<Frame> withTaps(const std::vector<Frame>& taps, std::initializer_list<Frame> more) {
        std::vector<Frame> t = taps;
        t.insert(t.end(), more.begin(), more.end());
        std::sort(t.begin(), t.end());
        return t;
    }

    bool spaced(const std::vector<Frame>& taps) const {
        for (std::size_t i = 1; i < taps.size(); ++i)
            if (taps[i] - taps[i - 1] < s_.minTapGap) return false;
        return true;
    }

    // The coin pass: one coin at a time, in running order, each improvement
    // kept only when the whole track still finishes with more coins.
    void collectMissedCoins() {
        std::size_t next = 0;
        while (next < missed_.size() && simulations_ < s_.maxSimulations) {
            const Frame passed = missed_[next];
            bool better = false;
            std::vector<std::vector<Frame>> tries;
            for (Frame t = passed; t >= passed - s_.coinLead && t >= 0; t -= s_.step)
                tries.push_back(withTaps(result_.taps, {t}));
            if (s_.alwaysTryAirJumps)
                for (Frame t = passed; t >= passed - s_.coinLead && t >= 0; t -= s_.step)
                    for (Frame d : s_.airDelays) tries.push_back(withTaps(result_.taps, {t, t + d}));
            for (const auto& t : tries) {
                if (simulations_ >= s_.maxSimulations) break;
                if (!spaced(t)) continue;
                Probe p = replay(t, s_.maxFrames);
                if (p.end == Probe::End::Finished && p.coins > result_.coins) {
                    result_.taps = t;
                    result_.coins = p.coins;
                    result_.frame = p.frame;
                    // Coins before this one were tried already; go on with those after it.
                    std::vector<Frame> rest;
                    for (Frame m : p.missedCoins)
                        if (m > passed) rest.push_back(m);
                    missed_ = std::move(rest);
                    next = 0;
                    better = true;
                    break;
                }
            }
            if (!better) {
                // The coins right behind one no tap could reach are mostly out of reach too.
                while (next < missed_.size() && missed_[next] - passed <= 2 * s_.step) ++next;
            }
        }
    }

    // The tries as good as the best one differ only in timing. Followed in
    // running order they would be near-copies (if the latest tap leads to a
    // dead end, the one 3 frames earlier mostly does too), so they are taken
    // latest, earliest, middle, then the quarters, and so on.
    static void spreadTheBest(std::vector<Try>& ways, Frame horizon) {
        if (ways.size() < 3) return;
        const Frame bestReach = reach(ways[0].probe, horizon);
        std::size_t tier = 0;
        while (tier < ways.size() && reach(ways[tier].probe, horizon) == bestReach &&
               ways[tier].probe.coins == ways[0].probe.coins && ways[tier].taps.size() == ways[0].taps.size())
            ++tier;
        if (tier < 3) return;
        std::vector<std::size_t> order{0, tier - 1};
        std::vector<bool> taken(tier, false);
        taken[0] = taken[tier - 1] = true;
        for (std::size_t parts = 2; order.size() < tier; parts *= 2) {
            for (std::size_t k = 1; k < parts; k += 2) {
                std::size_t i = (tier - 1) * k / parts;
                if (!taken[i]) {
                    taken[i] = true;
                    order.push_back(i);
                }
            }
            if (parts > 2 * tier) {  // whatever rounding skipped, in running order
                for (std::size_t i = 0; i < tier; ++i)
                    if (!taken[i]) order.push_back(i);
            }
        }
        std::vector<Try> spread;
        spread.reserve(ways.size());
        for (std::size_t i : order) spread.push_back(std::move(ways[i]));
        for (std::size_t i = tier; i < ways.size(); ++i) spread.push_back(std::move(ways[i]));
        ways = std::move(spread);
    }

    const Simulate& simulate_;
    const SearchSettings& s_;
    SearchResult result_;
    std::vector<Frame> missed_;  // of the track found, before the coin pass
    long long simulations_ = 0;
};

}  // namespace

SearchResult findTrack(const Simulate& simulate, const SearchSettings& settings) {
    return Search(simulate, settings).run();
}

}  // namespace trackfinder
