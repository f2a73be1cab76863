/*
 * Runs a small state machine over the states of a shared, read-only controller. The parameter
 * setters just change numbers in values_; update() then advances stateTime_, tests transitions
 * through holds(), clears the triggers and either enters a new state or refreshes the sprite.
 * play() and setController() bypass the transitions and go straight to enter(), which shows the
 * new state's first frame at once. state_ and values_ follow the order of the controller's own
 * lists, so they must be reset together whenever the controller changes.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/AnimatorControllerLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator, Component);

void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controllerPath_).field("speed", &Animator::speed_);
}

namespace {
const char* typeName(AnimatorController::ParamType t) {
    switch (t) {
        case AnimatorController::ParamType::Bool:
            return "bool";
        case AnimatorController::ParamType::Int:
            return "int";
        case AnimatorController::ParamType::Float:
            return "float";
        case AnimatorController::ParamType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

void Animator::onCreated() {
    // A controller already given through setController() wins over the authored path, and an empty
    // path leaves the animator idle without an error.
    if (controller_ || controllerPath_.empty()) return;
    auto* library = scene().system<AnimatorControllerLibrary>();
    if (!library) {
        Log::error("Animator on '", gameObject().name(), "': the scene has no AnimatorControllerLibrary to load '",
                   controllerPath_.path, "' from");
        return;
    }
    std::string error;
    auto c = library->load(controllerPath_.path, error);
    if (!c) {
        Log::error("Animator on '", gameObject().name(), "': ", error);
        return;
    }
    setController(std::move(c));
}

// Also forgets which problems were logged, so a mistake made against the new controller is
// reported afresh. A null controller leaves state_ at -1, which the other methods treat as idle.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    reported_.clear();
    state_ = -1;
    if (!controller_) return;
    // The order must match parameters(), since param() and holds() use one index for both. A
    // trigger starts cleared whatever its default says.
    for (const auto& p : controller_->parameters())
        values_.push_back(p.type == ParamType::Trigger ? 0.0 : static_cast<double>(p.defaultValue));
    enter(controller_->defaultState());
}

// Turns a name into an index into values_, or returns -1, on which setters do nothing and getters
// return false or 0. Types must match exactly: setFloat on an int parameter is refused, not
// converted.
int Animator::param(std::string_view name, ParamType type, const char* what) const {
    auto report = [&](const std::string& why) {
        // The key holds the operation as well as the name, so setBool and getBool on the same
        // unknown name log one error each.
        std::string key = std::string(what) + ":" + std::string(name);
        if (reported_.insert(key).second) Log::error("Animator on '", gameObject().name(), "': ", why);
    };
    if (!controller_) {
        report(std::string(what) + " '" + std::string(name) + "': no controller is loaded");
        return -1;
    }
    int i = controller_->findParameter(name);
    if (i < 0) {
        report(std::string(what) + " '" + std::string(name) + "': no such parameter in '" + controller_->file() + "'");
        return -1;
    }
    ParamType actual = controller_->parameters()[static_cast<std::size_t>(i)].type;
    if (actual != type) {
        report(std::string(what) + " '" + std::string(name) + "': the parameter is a " + typeName(actual) + ", not a " +
               typeName(type));
        return -1;
    }
    return i;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = param(name, ParamType::Bool, "setBool"); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}
bool Animator::getBool(std::string_view name) const {
    int i = param(name, ParamType::Bool, "getBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
void Animator::setInteger(std::string_view name, int value) {
    if (int i = param(name, ParamType::Int, "setInteger"); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
int Animator::getInteger(std::string_view name) const {
    int i = param(name, ParamType::Int, "getInteger");
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
    if (int i = param(name, ParamType::Float, "setFloat"); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
float Animator::getFloat(std::string_view name) const {
    int i = param(name, ParamType::Float, "getFloat");
    return i >= 0 ? static_cast<float>(values_[static_cast<std::size_t>(i)]) : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
    if (int i = param(name, ParamType::Trigger, "setTrigger"); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = param(name, ParamType::Trigger, "resetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}
bool Animator::isTriggerSet(std::string_view name) const {
    int i = param(name, ParamType::Trigger, "isTriggerSet");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

std::string Animator::currentState() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states()[static_cast<std::size_t>(state_)].name;
}

void Animator::play(std::string_view state) {
    if (!controller_) {
        Log::error("Animator on '", gameObject().name(), "': play '", state, "': no controller is loaded");
        return;
    }
    int s = controller_->findState(state);
    if (s < 0) {
        Log::error("Animator on '", gameObject().name(), "': play: no state '", state, "' in '", controller_->file(),
                   "'");
        return;
    }
    // Restarts the state from time 0 even if it is already the current one.
    enter(s);
}

// For 4 frames at 12 fps, 0.5 seconds gives 0.5 * 12 / 4 = 1.5 passes. The value grows past 1 even
// in a state that does not loop. The division relies on parse() refusing a state without frames.
float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    const auto& st = controller_->states()[static_cast<std::size_t>(state_)];
    return stateTime_ * st.fps / static_cast<float>(st.frames.size());
}

int Animator::frameIndex() const {
    if (!controller_ || state_ < 0) return 0;
    const auto& st = controller_->states()[static_cast<std::size_t>(state_)];
    int n = static_cast<int>(st.frames.size());
    // A hair of tolerance, so that a time landing exactly on a frame boundary
    // after float sums shows that frame.
    int f = static_cast<int>(std::floor(stateTime_ * st.fps + 1e-4f));
    // With 4 frames at 12 fps, 0.5 seconds gives f = 6: a looping state shows frame 6 % 4 = 2,
    // while a non-looping one stays on its last frame, 3. Adding n keeps the result in range
    // should f be negative.
    if (st.loop) return ((f % n) + n) % n;
    return f < 0 ? 0 : (f >= n ? n - 1 : f);
}

// An empty condition list passes, which is how a transition with just an exit time fires. The
// tolerance lets a time that rounding left a hair short count as reached: 3 frames at 12 fps meet
// exitTime 1 after 0.25 seconds.
bool Animator::holds(const AnimatorController::Transition& t) const {
    if (t.hasExitTime && normalizedTime() + 1e-5f < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        double v = values_[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (c.op) {
            case AnimatorController::Op::IsSet:
                ok = v != 0;
                break;
            case AnimatorController::Op::Equals:
                ok = v == c.value;
                break;
            case AnimatorController::Op::NotEquals:
                ok = v != c.value;
                break;
            case AnimatorController::Op::Greater:
                ok = v > c.value;
                break;
            case AnimatorController::Op::Less:
                ok = v < c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Time restarts at 0, so any part of the step left over at a transition is dropped, not carried
// into the new state.
void Animator::enter(int state) {
    state_ = state;
    stateTime_ = 0.0f;
    applySprite();
}

void Animator::update(float gameSeconds) {
    if (!controller_ || state_ < 0) return;
    float dt = gameSeconds * speed_;
    // The negated test rejects a NaN step too. Returning before the triggers are cleared is what
    // lets them wait while time stands still.
    if (!(dt > 0.0f)) return;
    stateTime_ += dt;
    const AnimatorController::Transition* fired = nullptr;
    // Exit times are tested against the time already advanced by this step. The t.to != state_
    // test keeps a lasting condition, such as a bool that stays true, from restarting its target
    // every frame.
    for (const auto& t : controller_->transitions())
        if (t.from == AnimatorController::Transition::kAnyState && t.to != state_ && holds(t)) {
            fired = &t;
            break;
        }
    // There is no such test here, so a state's own transition may lead back to itself and restart
    // it.
    if (!fired)
        for (const auto& t : controller_->transitions())
            if (t.from == state_ && holds(t)) {
                fired = &t;
                break;
            }
    // Whatever the outcome, no trigger outlives this update (see the header).
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (controller_->parameters()[i].type == ParamType::Trigger) values_[i] = 0;
    if (fired)
        enter(fired->to);
    else
        applySprite();
}

void Animator::applySprite() {
    auto* sr = gameObject().getComponent<SpriteRenderer>();
    if (!sr || !controller_ || state_ < 0) return;
    const auto& frames = controller_->states()[static_cast<std::size_t>(state_)].frames;
    const std::string& path = frames[static_cast<std::size_t>(frameIndex())];
    // This runs on every advancing update, but the frame changes less often, so setSprite() is
    // called just when the path differs.
    if (sr->sprite().path != path) sr->setSprite(AssetPath{path});
}

void Animator::onAfterFrame() { update(scene().time().deltaTime()); }

}  // namespace engine
