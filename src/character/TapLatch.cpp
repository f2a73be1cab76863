#include "character/TapLatch.h"

namespace Vestro::Game::Main {

void TapLatch::note(std::uint64_t frame, bool tapped) {
    if (!tapped || frame == countedFrame_) return;
    countedFrame_ = frame;
    if (pending_ < kMaxPending) ++pending_;
}

bool TapLatch::takeInStep(std::uint64_t frame, bool tapped) {
    note(frame, tapped);
    if (pending_ == 0) return false;
    --pending_;
    return true;
}

void TapLatch::endOfFrame(std::uint64_t frame, bool tapped, bool timeRuns) {
    if (!timeRuns) {
        // A paused game replays no tap on resume, this one or an older one.
        if (tapped) countedFrame_ = frame;
        pending_ = 0;
        return;
    }
    note(frame, tapped);
}

}  // namespace Vestro::Game::Main
