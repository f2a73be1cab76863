/*
 * Keeps pointer, finger and key state between frames and turns fed events into per-frame readings.
 * Touch calls update the finger list first and, for the finger that owns the pointer, pass the
 * position on to the pointer calls, so mouse and touch share one press path. Press and release
 * flags latch until beginFrame() clears them, while held flags and positions carry over. UI marks
 * only hide a press from the game's queries; they do not undo it.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
// The cast to unsigned char matters: std::tolower is undefined for negative char values, which
// non-ASCII bytes can produce.
std::string foldName(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// Ended touches must go before the loop resets phases; otherwise a lifted finger would turn
// Stationary and stay in the list for good.
void Input::beginFrame() {
    pressed_ = released_ = pressTakenByUi_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.began = t.takenByUi = false;
    }
    for (auto it = keys_.begin(); it != keys_.end();) {
        // A released key keeps its entry for the frame of its release so keyReleased() can see it,
        // and is dropped here on the next one.
        if (!it->second.held) {
            it = keys_.erase(it);
        } else {
            it->second.pressed = it->second.released = it->second.taken = false;
            ++it;
        }
    }
}

void Input::pointerDown(Vec2 position) {
    position_ = position;
    if (held_) return;
    held_ = true;
    // A second press in one frame keeps the first press position: that is
    // the one the UI and the game react to.
    if (!pressed_) pressPosition_ = position;
    pressed_ = true;
}

void Input::pointerMove(Vec2 position) { position_ = position; }

void Input::pointerUp(Vec2 position) {
    position_ = position;
    if (!held_) return;
    held_ = false;
    released_ = true;
}

// Skips ended touches, so a late move or a second up for a lifted finger finds nothing.
Touch* Input::findTouch(std::int64_t id) {
    for (Touch& t : touches_)
        if (t.id == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void Input::touchDown(std::int64_t id, Vec2 position) {
    if (findTouch(id)) {
        touchMove(id, position);
        return;
    }
    // Some platforms reuse a finger id at once; the ended finger of this frame
    // gives way to the new one so ids stay unique in the list.
    std::erase_if(touches_, [id](const Touch& t) { return t.id == id; });
    Touch& t = touches_.emplace_back(Touch{id, TouchPhase::Began, position, {}});
    t.began = true;
    // When the primary finger lifts, fingers already down do not take over; only a new down claims
    // the pointer.
    if (!primaryTouch_) {
        primaryTouch_ = id;
        t.drivesPointer = true;
        pointerDown(position);
    }
}

void Input::markTouchTakenByUi(std::int64_t id) {
    for (Touch& t : touches_)
        if (t.id == id && t.began && !t.drivesPointer) t.takenByUi = true;
}

// The pointer's finger is skipped in the loop because pressed_ already counts it. Example: the UI
// took the pointer's press and two more fingers went down, one of them marked: 0 + 1 = 1 tap.
int Input::tapsForGame() const {
    int taps = pressed_ && !pressTakenByUi_ ? 1 : 0;
    for (const Touch& t : touches_)
        if (t.began && !t.drivesPointer && !t.takenByUi) ++taps;
    return taps;
}

void Input::touchMove(std::int64_t id, Vec2 position) {
    Touch* t = findTouch(id);
    if (!t) return;
    if (position != t->position) {
        t->deltaPosition += position - t->position;
        t->position = position;
        // A finger that began this frame stays Began even if it moves, so its start is not hidden.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    }
    if (primaryTouch_ == id) pointerMove(position);
}

void Input::touchUp(std::int64_t id, Vec2 position) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
    if (primaryTouch_ == id) {
        primaryTouch_.reset();
        pointerUp(position);
    }
}

void Input::keyDown(std::string_view name) {
    KeyState& k = keys_[foldName(name)];
    if (k.held) return;
    k.held = true;
    k.pressed = true;
}

void Input::keyUp(std::string_view name) {
    auto it = keys_.find(foldName(name));
    if (it == keys_.end() || !it->second.held) return;
    it->second.held = false;
    it->second.released = true;
}

const Input::KeyState* Input::findKey(std::string_view name) const {
    if (keys_.empty()) return nullptr;  // most frames: no name to fold
    auto it = keys_.find(foldName(name));
    return it == keys_.end() ? nullptr : &it->second;
}

void Input::takeKeyPress(std::string_view name) {
    if (keys_.empty()) return;
    auto it = keys_.find(foldName(name));
    if (it != keys_.end() && it->second.pressed) it->second.taken = true;
}

bool Input::keyPressed(std::string_view name) const {
    const KeyState* k = findKey(name);
    return k && k->pressed && !k->taken;
}
bool Input::keyHeld(std::string_view name) const {
    const KeyState* k = findKey(name);
    return k && k->held;
}
bool Input::keyReleased(std::string_view name) const {
    const KeyState* k = findKey(name);
    return k && k->released;
}

}  // namespace engine
