#pragma once
// Plays an AnimatorController on the SpriteRenderer of its own object: the
// current state's frames become the renderer's sprite.
//
// Each frame, in onAfterFrame (after the frame hooks, routines and tweens
// that set parameters), by the frame's game time times `speed`:
//   1. the state's time advances;
//   2. the first transition whose conditions all hold fires (any-state
//      transitions first, then the current state's, each in authored order;
//      at most one per frame; an any-state transition never re-enters the
//      state it leads to), and the triggers it tested are consumed;
//   3. every trigger still set is cleared: a trigger acts in the update after
//      it was set or not at all, so a stale trigger never fires later;
//   4. the sprite follows the state's frame.
// At time scale 0 (game time 0) nothing happens at all: the frame holds and
// triggers wait for time to run again.
// Parameters are set and read by name; an unknown name or a wrong type is
// an error in the log (once per name and animator), never a crash.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/render/AnimatorController.h"

namespace engine {

template <class T>
class ClassBuilder;
class SpriteRenderer;

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    static void describe(ClassBuilder<Animator>& c);

    // Loaded through the scene's AnimatorControllerLibrary when the component
    // is created; a bad file logs its problems and the animator idles.
    const AssetPath& controllerPath() const { return controllerPath_; }
    // Uses `controller` at once, from its default state with default parameters.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    float speed() const { return speed_; }  // playback speed factor, 1 = authored
    void setSpeed(float s) { speed_ = s < 0.0f ? 0.0f : s; }

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    // The current state; "" without a controller.
    std::string currentState() const;
    bool isInState(std::string_view name) const { return currentState() == name; }
    // Jumps to a state at its start (unknown names are logged).
    void play(std::string_view state);
    float stateTime() const { return stateTime_; }  // game seconds in the current state
    // State time in passes through its frames (1 = one full pass).
    float normalizedTime() const;
    // The frame index of the current state shown now.
    int frameIndex() const;

    // Advances by `gameSeconds` (the step of onAfterFrame, exposed for tools).
    void update(float gameSeconds);

    void onCreated() override;
    void onAfterFrame() override;

private:
    using ParamType = AnimatorController::ParamType;
    int param(std::string_view name, ParamType type, const char* what) const;
    bool holds(const AnimatorController::Transition& t) const;
    void enter(int state);
    void applySprite();

    AssetPath controllerPath_;
    float speed_ = 1.0f;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<double> values_;  // one per parameter: bools and triggers 0/1; a double holds any int exactly
    int state_ = -1;
    float stateTime_ = 0.0f;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
