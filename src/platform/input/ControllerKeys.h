#pragma once
// Game controllers play as the keyboard: each button the game uses stands
// for a key, so everything that reads keys (the runner's jump, the Escape
// handling of screens, menu navigation) works with a controller unchanged,
// and a recorded session holds controller play as ordinary `key` lines.
//
//   A (south face button)   Space    tap: jumps in a run, presses the focused button in a menu
//   B (east face button)    Escape   back
//   Start                   Escape   pause in a run (and back in a menu)
//   d-pad                   Up, Down, Left, Right
//   left stick              Up, Down, Left, Right, one direction at a time
// Other buttons and axes are not used. Buttons are named by position (the
// app asks SDL to report face buttons by position, not by label).
//
// The stick holds a direction once it is pushed past kStickPress along its
// stronger axis, and lets go when that axis falls back under kStickRelease,
// so a stick resting near the edge of a threshold does not chatter.
//
// Several sources may hold one key (the d-pad and the stick, two
// controllers): the key goes down with the first and up with the last.
// Only this class's own holds are counted; a keyboard key of the same name
// is separate (Input ignores a second down of a held key).
//
// Controllers are SDL joystick instance ids; buttons and axes are SDL's
// SDL_GameControllerButton and SDL_GameControllerAxis values. Out-of-range
// values are ignored. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ControllerKeys {
public:
    static constexpr std::int16_t kStickPress = 16384;    // half the range
    static constexpr std::int16_t kStickRelease = 11000;  // about a third

    using KeySink = std::function<void(std::string_view key, bool down)>;

    // `sink` gets each key change (Input::keyDown/keyUp, and the recorder's).
    explicit ControllerKeys(KeySink sink);

    // The key a controller button stands for; empty for a button the game does not use.
    static std::string_view keyFor(int button);

    void button(std::int32_t controller, int button, bool down);
    void axis(std::int32_t controller, int axis, std::int16_t value);
    // The controller went away: every key it held goes up.
    void release(std::int32_t controller);

    // Whether this class holds the key now (for tests and diagnostics).
    bool holds(std::string_view key) const;

private:
    struct Pad {
        std::map<int, std::string_view> buttons;  // held buttons and the key each holds
        int x = 0, y = 0;                         // left stick
        std::optional<std::string_view> stick;    // the direction the stick holds
    };
    void hold(std::string_view key);
    void letGo(std::string_view key);
    void updateStick(Pad& pad);

    KeySink sink_;
    std::map<std::int32_t, Pad> pads_;
    std::map<std::string, int, std::less<>> holds_;  // key -> how many sources hold it
};

}  // namespace engine
