/*
 * Sorts SDL events by type and passes each accepted one to Input first and then, if one is set, to
 * the recorder, with the same arguments. Keyboard keys and controller input meet in key(), so a
 * recording does not tell them apart. Controllers are held open in a map keyed by instance id,
 * filled and emptied by the device events, and what is left is closed by the destructor. The
 * window size is kept here because finger positions need it.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {

// The callback captures this, so the object has to stay where it was built; the deleted copy
// operations ensure that.
SdlInputSource::SdlInputSource(Input& input, Vec2 windowSize)
    : input_(input), windowSize_(windowSize), controllerKeys_([this](std::string_view k, bool down) { key(k, down); }) {
    applyHints();
}

SdlInputSource::~SdlInputSource() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

void SdlInputSource::applyHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
}

void SdlInputSource::key(std::string_view name, bool down) {
    if (down) {
        input_.keyDown(name);
        if (recorder_) recorder_->keyDown(name);
    } else {
        input_.keyUp(name);
        if (recorder_) recorder_->keyUp(name);
    }
}

void SdlInputSource::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;  // a joystick SDL has no controller mapping for
    // A device index can shift as devices come and go, while the instance id stays with one
    // connection, so the map uses the id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL returns a negative id on failure. Opening a known device again would raise SDL's
    // reference count, and the single close later would not balance it.
    if (id < 0 || controllers_.count(id)) return;  // SDL may announce one it announced at start-up again
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::warning("could not open game controller ", deviceIndex, ": ", SDL_GetError());
        return;
    }
    controllers_[id] = controller;
    // SDL may have no name for the device and return null.
    const char* name = SDL_GameControllerName(controller);
    Log::info("game controller connected: ", name ? name : "(unnamed)");
}

void SdlInputSource::closeController(std::int32_t instanceId) {
    // Comes before the lookup, so keys are let go even for a device that was never opened and has
    // no map entry.
    controllerKeys_.release(instanceId);
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    Log::info("game controller removed");
}

void SdlInputSource::setWindowSize(Vec2 windowSize) {
    windowSize_ = windowSize;
    if (recorder_) recorder_->setWindowSize(windowSize);
}

void SdlInputSource::setRecorder(InputRecorder* recorder) {
    recorder_ = recorder;
    // A recorder attached late has missed earlier size changes, so it gets the current size at
    // once.
    if (recorder_) recorder_->setWindowSize(windowSize_);
}

void SdlInputSource::pointerDown(Vec2 p) {
    input_.pointerDown(p);
    if (recorder_) recorder_->pointerDown(p);
}
void SdlInputSource::pointerMove(Vec2 p) {
    input_.pointerMove(p);
    if (recorder_) recorder_->pointerMove(p);
}
void SdlInputSource::pointerUp(Vec2 p) {
    input_.pointerUp(p);
    if (recorder_) recorder_->pointerUp(p);
}

bool SdlInputSource::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Other buttons return false and reach neither Input nor the recorder.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointerDown(p);
            else
                pointerUp(p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            pointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            const std::int64_t id = e.tfinger.fingerId;
            // A finger at (0.5, 0.25) in a 1280x720 window lands at (640, 180).
            const Vec2 p{e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y};
            if (e.type == SDL_FINGERDOWN) {
                input_.touchDown(id, p);
                if (recorder_) recorder_->touchDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input_.touchMove(id, p);
                if (recorder_) recorder_->touchMove(id, p);
            } else {
                input_.touchUp(id, p);
                if (recorder_) recorder_->touchUp(id, p);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return false;
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            // SDL gives an empty name for a key it cannot name, and such a key could not be told
            // from others by name.
            if (!name || !*name) return false;
            key(name, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event, which is a device index; for the removal below it is an instance id.
            // The two must not be swapped.
            openController(e.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controllerKeys_.button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            controllerKeys_.axis(e.caxis.which, e.caxis.axis, e.caxis.value);
            return true;
        case SDL_WINDOWEVENT:
            // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user,
            // whereas RESIZED covers only outside changes.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                setWindowSize({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
            return false;
        default:
            return false;
    }
}

}  // namespace engine
