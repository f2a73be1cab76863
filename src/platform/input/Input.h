#pragma once
// The per-frame input state the whole game reads.
//
// Positions are window coordinates as SDL reports them for the mouse: pixels
// (points on high-DPI windows), origin at the window's top-left, y down.
//
// Frame contract: the app calls beginFrame() once at the start of each frame,
// then feeds that frame's events (SDL, an input track or a test), then game
// code reads. The per-frame readings -- pointerPressed/Released, the
// press-taken-by-UI flag, keyPressed/Released, the key presses the UI took,
// touch phases and deltas, and touches that ended -- describe what was fed
// since the last beginFrame() and are cleared by the next one. Held states
// and positions persist.
// Presses are latched as fed, so a down and up within one frame reads as
// pressed and released (and not held) in that frame.
//
// Not thread-safe; feed and read from the main thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;               // window pixels
    Vec2 deltaPosition;          // movement since the last beginFrame(), window pixels
    bool began = false;          // went down this frame (it may have ended too)
    bool drivesPointer = false;  // the primary pointer follows this finger
    bool takenByUi = false;      // this frame's down landed on the UI (or an ad)
};

class Input {
public:
    // Clears the per-frame readings. Call once per frame, before feeding.
    void beginFrame();

    // --- Feeding (SDL, input tracks, tests) ---
    // The primary pointer: the left mouse button, or the first finger down.
    // A down while already held only moves; an up while not held only moves.
    void pointerDown(Vec2 position);
    void pointerMove(Vec2 position);
    void pointerUp(Vec2 position);
    // Fingers by id. The first finger down while no finger drives the pointer
    // becomes the primary pointer until it lifts. A down for an id already down
    // is a move; moves and ups for unknown ids are ignored.
    void touchDown(std::int64_t id, Vec2 position);
    void touchMove(std::int64_t id, Vec2 position);
    void touchUp(std::int64_t id, Vec2 position);
    // Keys by SDL key name ("Space", "Up", "Escape", "F11", "A"); names match
    // regardless of ASCII case. Repeats of a held key change nothing.
    void keyDown(std::string_view name);
    void keyUp(std::string_view name);

    // --- Reading ---
    bool pointerPressed() const { return pressed_; }  // went down this frame
    bool pointerHeld() const { return held_; }
    bool pointerReleased() const { return released_; }  // went up this frame
    Vec2 pointerPosition() const { return position_; }  // latest known, held or not
    // Where this frame's press went down (for UI hit tests); the last
    // position if nothing was pressed this frame.
    Vec2 pointerPressPosition() const { return pressed_ ? pressPosition_ : position_; }

    // Fingers down this frame in the order they went down, including those
    // that ended this frame (phase Ended, dropped at the next beginFrame()).
    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }
    // Throws std::out_of_range for index >= touchCount().
    const Touch& touch(std::size_t index) const { return touches_.at(index); }

    // False for a press the UI took this frame (see takeKeyPress).
    bool keyPressed(std::string_view name) const;
    bool keyHeld(std::string_view name) const;
    bool keyReleased(std::string_view name) const;

    // The UI used this frame's press of the key (keyboard navigation moved
    // the focus or pressed the focused button): keyPressed() reads false for
    // it until the next beginFrame(), so one press does not also reach the
    // game (Space pressing a button must not also jump). Held and released
    // are unchanged. A key not pressed this frame is left alone.
    void takeKeyPress(std::string_view name);

    // The UI toolkit calls this when an interactable element accepts this
    // frame's press, before game code reads tapForGame() (i.e. right after the
    // frame's events are fed), so a tap on a button is not also a tap on the level.
    void markPressTakenByUi() { pressTakenByUi_ = true; }
    bool pressTakenByUi() const { return pressTakenByUi_; }
    // The same for a finger that went down this frame beside the one that
    // drives the pointer; ignored for other ids.
    void markTouchTakenByUi(std::int64_t id);
    // Presses this frame that the UI did not take: the pointer's, and each
    // finger that went down while another drove the pointer.
    int tapsForGame() const;
    bool tapForGame() const { return tapsForGame() > 0; }

private:
    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool taken = false;  // pressed, and the UI took the press
    };
    const KeyState* findKey(std::string_view name) const;
    Touch* findTouch(std::int64_t id);

    bool pressed_ = false;
    bool held_ = false;
    bool released_ = false;
    bool pressTakenByUi_ = false;
    Vec2 position_;
    Vec2 pressPosition_;

    std::vector<Touch> touches_;
    std::optional<std::int64_t> primaryTouch_;

    std::map<std::string, KeyState, std::less<>> keys_;  // keyed by lower-case name
};

}  // namespace engine
