#pragma once
// Translates SDL events into Input's feeding calls (and, when recording, the
// same calls on an InputRecorder).
//
// - The left mouse button is the primary pointer; mouse motion moves it.
// - Fingers go to Input's touch calls; SDL's normalised 0..1 coordinates are
//   scaled by the window size (window coordinates, as SDL_GetWindowSize gives,
//   so fingers and mouse agree). A size-changed window event updates it.
// - A touch never also arrives as a mouse event: mouse events SDL synthesises
//   from touches (which == SDL_TOUCH_MOUSEID) and touch events synthesised from
//   the mouse (touchId == SDL_MOUSE_TOUCHID) are ignored, and the constructor
//   sets the hints that stop SDL making them.
// - Key repeats are ignored; keys are named by SDL_GetKeyName.
// - Game controllers are opened as SDL reports them (SDL_CONTROLLERDEVICEADDED,
//   sent also for those attached when the controller subsystem starts) and
//   closed when removed; their buttons and left stick arrive as the keys
//   they stand for (see ControllerKeys.h), recorded as such. A removed
//   controller lets go of every key it held. The app initialises
//   SDL_INIT_GAMECONTROLLER; without it no controller events come, and
//   controller events for a device never opened (tests) are mapped all the same.
//
// Per frame: input.beginFrame(), recorder->beginFrame(frame), then handle()
// each polled event. Input and the recorder are borrowed and must outlive this.
#include <cstdint>
#include <map>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/ControllerKeys.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInputSource {
public:
    SdlInputSource(Input& input, Vec2 windowSize);
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Sets SDL_HINT_TOUCH_MOUSE_EVENTS and SDL_HINT_MOUSE_TOUCH_EVENTS to "0",
    // and SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS to "0" (A is always the
    // south button). Best called before SDL_Init; the constructor calls it too.
    static void applyHints();

    // Controllers open now.
    std::size_t controllerCount() const { return controllers_.size(); }

    void setWindowSize(Vec2 windowSize);
    // Also gives the recorder the current window size. nullptr stops recording.
    void setRecorder(InputRecorder* recorder);

    // Returns whether the event was input that was fed.
    bool handle(const SDL_Event& event);

private:
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    void key(std::string_view name, bool down);
    void openController(int deviceIndex);
    void closeController(std::int32_t instanceId);

    Input& input_;
    InputRecorder* recorder_ = nullptr;
    Vec2 windowSize_;
    ControllerKeys controllerKeys_;
    std::map<std::int32_t, _SDL_GameController*> controllers_;  // by joystick instance id
};

}  // namespace engine
