/*
 * Walks the track with one cursor that only moves forward and turns each event into a call on
 * Input or on the focus handler. A tap spans two feeds: the first presses and stores the position,
 * and one for a later frame lets go before it plays anything new.
 */
#include "platform/input/InputTrackPlayer.h"

#include "platform/core/Log.h"

namespace engine {

InputTrackPlayer::InputTrackPlayer(InputTrack track, Vec2 windowSize, Locator locator)
    : track_(std::move(track)), screen_(windowSize), locator_(std::move(locator)) {}

void InputTrackPlayer::feed(std::int64_t frame, Input& input) {
    // Strictly later, so feeding the same frame again keeps the pointer down.
    if (pendingRelease_ && frame > pendingFrame_) {
        input.pointerUp(*pendingRelease_);
        pendingRelease_.reset();
    }
    // Stopping at the first future event is enough only because frames never decrease along the
    // track.
    while (next_ < track_.events.size() && track_.events[next_].frame <= frame)
        apply(track_.events[next_++], frame, input);
}

void InputTrackPlayer::tapAt(Vec2 windowPosition, std::int64_t frame, Input& input) {
    input.pointerDown(windowPosition);
    pendingRelease_ = windowPosition;
    // The frame being fed, not the event's own: a tap written for frame 3 but fed at 7 stays down
    // until 8 or later.
    pendingFrame_ = frame;
}

void InputTrackPlayer::apply(const InputTrack::Event& e, std::int64_t frame, Input& input) {
    using C = InputTrack::Command;
    switch (e.command) {
        case C::Tap:
            tapAt(screen_.windowCentre(), frame, input);
            break;
        case C::Down:
            input.pointerDown(screen_.toWindow(e.position));
            break;
        case C::Move:
            input.pointerMove(screen_.toWindow(e.position));
            break;
        case C::Up:
            input.pointerUp(input.pointerPosition());
            break;
        case C::Key:
            if (e.down)
                input.keyDown(e.name);
            else
                input.keyUp(e.name);
            break;
        case C::Press: {
            // Calling an empty std::function would throw, hence the test first.
            std::optional<Vec2> at = locator_ ? locator_(e.name) : std::nullopt;
            if (at)
                tapAt(*at, frame, input);
            else
                Log::error("input track ", track_.source, ": frame ", e.frame, ": press: no UI object named '", e.name,
                           "'");
            break;
        }
        case C::FocusLost:
            if (focusLost_) focusLost_();
            break;
    }
}

}  // namespace engine
