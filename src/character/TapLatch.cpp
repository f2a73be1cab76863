#include "character/TapLatch.h"

#include <algorithm>

namespace Vestro::Game::Main {

void TapLatch::note(std::uint64_t frame, int taps) {
    if (taps <= 0 || frame == countedFrame_) return;
    countedFrame_ = frame;
    pending_ = std::min(pending_ + taps, kMaxPending);
}

bool TapLatch::takeInStep(std::uint64_t frame, int taps) {
    note(frame, taps);
    if (pending_ == 0) return false;
    --pending_;
    return true;
}

void TapLatch::endOfFrame(std::uint64_t frame, int taps, bool timeRuns) {
    if (!timeRuns) {
        // A paused game replays no tap on resume, this one or an older one.
        if (taps > 0) countedFrame_ = frame;
        pending_ = 0;
        return;
    }
    note(frame, taps);
}

}  // namespace Vestro::Game::Main
