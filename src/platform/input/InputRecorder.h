#pragma once
// Records the primary pointer and key input of a windowed session as an
// input track (reference pixels), for later headless replay.
//
// SdlInputSource forwards to it the same feeding calls it makes on Input; the
// app calls beginFrame(frame) each frame with the index it will be replayed at
// (the same index InputTrackPlayer::feed gets). Fingers are recorded as the
// primary pointer they drive (the first finger down, as Input does); other
// fingers cannot be written in a track and are dropped, so pinches do not
// replay. Consecutive moves within a frame are merged into the last one.
// Keys whose names a track cannot hold are skipped with a warning.
//
// The frame an event is stamped with is the simulation frame that will take
// it, not the drawn frame it arrived in: the app moves the recorder on only
// when a simulation step has consumed the input fed so far. Focus losses are
// recorded too, since the game may pause itself on one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/InputTrack.h"
#include "platform/input/ReferenceScreen.h"

namespace engine {

class InputRecorder {
public:
    InputRecorder(double fps, std::uint64_t seed, std::optional<std::string> play, Vec2 windowSize);
    // Starts from `header`'s fps, seed, play, date and ads fill (its events are dropped).
    InputRecorder(InputTrack header, Vec2 windowSize);

    void setWindowSize(Vec2 windowSize) { screen_ = ReferenceScreen(windowSize); }
    // Frames must not decrease; an earlier frame is logged and kept at the last one.
    void beginFrame(std::int64_t frame);

    // Window pixels, as fed to Input.
    void pointerDown(Vec2 position);
    void pointerMove(Vec2 position);
    void pointerUp(Vec2 position);
    void touchDown(std::int64_t id, Vec2 position);
    void touchMove(std::int64_t id, Vec2 position);
    void touchUp(std::int64_t id, Vec2 position);
    void keyDown(std::string_view name);
    void keyUp(std::string_view name);
    void focusLost();
    // The recording ends before `frames`: a replay runs that many frames.
    void setFrames(std::int64_t frames) { track_.frames = frames; }

    const InputTrack& track() const { return track_; }
    bool save(const std::filesystem::path& file) const { return track_.save(file); }

private:
    void add(InputTrack::Command command, Vec2 position = {}, std::string_view name = {}, bool down = true);
    void moveTo(Vec2 reference);
    void key(std::string_view name, bool down);

    InputTrack track_;
    ReferenceScreen screen_;
    std::int64_t frame_ = 0;
    std::optional<Vec2> last_;  // last recorded pointer position, reference pixels
    std::optional<std::int64_t> primaryTouch_;
};

}  // namespace engine
