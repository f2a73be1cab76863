/*
 * Converts live pointer, finger and key calls into track events stamped with the current frame.
 * Touch calls reduce to the pointer calls of one finger, and those convert window pixels to
 * reference pixels before storing. The last recorded position is shared by downs, moves and ups,
 * so an event that would not change it is left out.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Log.h"

namespace engine {

namespace {
InputTrack headerOf(double fps, std::uint64_t seed, std::optional<std::string> play) {
    InputTrack t;
    t.fps = fps;
    t.seed = seed;
    t.play = std::move(play);
    return t;
}
}  // namespace

InputRecorder::InputRecorder(double fps, std::uint64_t seed, std::optional<std::string> play, Vec2 windowSize)
    : InputRecorder(headerOf(fps, seed, std::move(play)), windowSize) {}

InputRecorder::InputRecorder(InputTrack header, Vec2 windowSize) : track_(std::move(header)), screen_(windowSize) {
    track_.events.clear();
    track_.runHash.reset();  // a new run's hash is not known yet
    track_.source = "<recording>";
}

void InputRecorder::beginFrame(std::int64_t frame) {
    // Refusing to go back keeps the event list in frame order, which the track parser demands when
    // the file is read again.
    if (frame < frame_) {
        Log::error("input recorder: frame ", frame, " after frame ", frame_, "; keeping ", frame_);
        return;
    }
    frame_ = frame;
}

void InputRecorder::add(InputTrack::Command command, Vec2 position, std::string_view name, bool down) {
    track_.events.push_back({frame_, command, position, std::string(name), down});
}

void InputRecorder::moveTo(Vec2 reference) {
    // An empty last_ never equals a position, so the first move is recorded wherever it lands.
    if (last_ == reference) return;
    last_ = reference;
    // Merging looks only at the newest event, so Move, Down, Move stays three events and the press
    // keeps its place.
    auto& ev = track_.events;
    // Only the final position of a run of moves matters to the frame's state.
    if (!ev.empty() && ev.back().frame == frame_ && ev.back().command == InputTrack::Command::Move)
        ev.back().position = reference;
    else
        add(InputTrack::Command::Move, reference);
}

void InputRecorder::pointerDown(Vec2 position) {
    // Setting last_ here means a click at (10, 20) released on the same spot gives just Down and
    // Up; released at (12, 20) it gives Down, Move, Up.
    last_ = screen_.toReference(position);
    add(InputTrack::Command::Down, *last_);
}

void InputRecorder::pointerMove(Vec2 position) { moveTo(screen_.toReference(position)); }

void InputRecorder::pointerUp(Vec2 position) {
    // "up" carries no position: move there first so replay ends where we did.
    moveTo(screen_.toReference(position));
    add(InputTrack::Command::Up);
}

void InputRecorder::touchDown(std::int64_t id, Vec2 position) {
    // While one finger owns the pointer, a second down of the same id counts as a move, and other
    // ids are dropped.
    if (primaryTouch_) {
        if (*primaryTouch_ == id) pointerMove(position);
        return;
    }
    primaryTouch_ = id;
    pointerDown(position);
}

void InputRecorder::touchMove(std::int64_t id, Vec2 position) {
    if (primaryTouch_ == id) pointerMove(position);
}

void InputRecorder::touchUp(std::int64_t id, Vec2 position) {
    if (primaryTouch_ != id) return;
    primaryTouch_.reset();
    pointerUp(position);
}

void InputRecorder::key(std::string_view name, bool down) {
    if (!InputTrack::isValidKeyName(name)) {
        Log::warning("input recorder: key '", name, "' cannot be written in a track; not recorded");
        return;
    }
    add(InputTrack::Command::Key, {}, name, down);
}

void InputRecorder::keyDown(std::string_view name) { key(name, true); }
void InputRecorder::keyUp(std::string_view name) { key(name, false); }
void InputRecorder::focusLost() { add(InputTrack::Command::FocusLost); }

}  // namespace engine
