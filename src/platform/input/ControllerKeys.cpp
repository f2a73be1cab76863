/*
 * Turns button and stick events into key changes. Both routes end in hold() and letGo(), which
 * count the sources of each key and call the sink only for the first hold and the last release.
 * Each controller's Pad records what it holds, so repeated events are dropped and release() can
 * give everything back.
 */
#include "platform/input/ControllerKeys.h"

#include <SDL_gamecontroller.h>

#include <cstdlib>

namespace engine {

ControllerKeys::ControllerKeys(KeySink sink) : sink_(std::move(sink)) {}

std::string_view ControllerKeys::keyFor(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Space";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return "Escape";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Right";
        default:
            return {};
    }
}

void ControllerKeys::hold(std::string_view key) {
    auto it = holds_.find(key);
    if (it == holds_.end()) it = holds_.emplace(std::string(key), 0).first;
    if (it->second++ == 0 && sink_) sink_(key, true);
}

void ControllerKeys::letGo(std::string_view key) {
    auto it = holds_.find(key);
    if (it == holds_.end()) return;
    // With B and Start both down, Escape counts 2; letting go of B leaves 1, and the key stays
    // down.
    if (--it->second > 0) return;
    // An entry exists only while its key is held, which is what holds() tests.
    holds_.erase(it);
    if (sink_) sink_(key, false);
}

bool ControllerKeys::holds(std::string_view key) const { return holds_.find(key) != holds_.end(); }

void ControllerKeys::button(std::int32_t controller, int button, bool down) {
    std::string_view key = keyFor(button);
    if (key.empty()) return;
    Pad& pad = pads_[controller];
    auto held = pad.buttons.find(button);
    if (down == (held != pad.buttons.end())) return;  // a repeated down or a stray up
    if (down) {
        pad.buttons.emplace(button, key);
        hold(key);
    } else {
        pad.buttons.erase(held);
        letGo(key);
    }
}

void ControllerKeys::axis(std::int32_t controller, int axis, std::int16_t value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    Pad& pad = pads_[controller];
    (axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.x : pad.y) = value;
    updateStick(pad);
}

void ControllerKeys::updateStick(Pad& pad) {
    if (pad.stick) {
        // Only the held direction's own axis lets it go: a stick swept from
        // left to up passes through a moment where both are strong.
        const bool horizontal = *pad.stick == "Left" || *pad.stick == "Right";
        // Measured towards the held direction, so a push to the opposite side is negative and lets
        // go. Holding Left with y at -18000, x at -12000 keeps Left; x at -9000 releases it, and
        // the code below presses Up in the same call.
        const int along = horizontal ? (*pad.stick == "Left" ? -pad.x : pad.x) : (*pad.stick == "Up" ? -pad.y : pad.y);
        if (along >= kStickRelease) return;
        letGo(*pad.stick);
        pad.stick.reset();
    }
    // The values are ints, so even -32768 has a valid absolute value. A tie between the axes goes
    // to the horizontal one.
    const int ax = std::abs(pad.x), ay = std::abs(pad.y);
    if (ax < kStickPress && ay < kStickPress) return;
    // SDL's y axis points down.
    pad.stick = ax >= ay ? (pad.x < 0 ? "Left" : "Right") : (pad.y < 0 ? "Up" : "Down");
    hold(*pad.stick);
}

void ControllerKeys::release(std::int32_t controller) {
    auto it = pads_.find(controller);
    if (it == pads_.end()) return;
    // The pad is taken out of the map first, so the sink is called with this controller already
    // gone.
    Pad pad = std::move(it->second);
    pads_.erase(it);
    for (const auto& [button, key] : pad.buttons) letGo(key);
    if (pad.stick) letGo(*pad.stick);
}

}  // namespace engine
