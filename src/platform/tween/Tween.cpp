/*
 * Drives one tween from its delay through its eased updates to its end, by way of the three steps
 * that setSteps() installs. advance() uses up the delay, calls start() for the begin step, then
 * feeds eased progress to the apply step until the duration is reached and finish() takes over.
 * kill() reaches the same end early, or stops short of it. Both open with settle(), because the
 * steps need a living target and a tween ends only once.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// Frame times summed in floats land a hair short of round durations; this much
// short still counts as reached, so a 0.5 s tween at 60 fps ends on frame 30.
constexpr double kSlack = 1e-6;
}  // namespace

Tween::Tween(Kind kind, Object& target, float duration) : kind_(kind), target_(&target), duration_(duration) {
    if (kind_ == Kind::PunchScale) ease_ = Ease::Linear;  // a punch has its own shape; an ease would warp it
    // Written as a negated test so that NaN, which fails every ordered comparison, is caught along
    // with negative durations.
    if (!(duration_ >= 0.0f) || std::isinf(duration_)) {
        Log::warning("tween: ", describe(), " has duration ", duration_, "; it ends at once");
        duration_ = 0.0f;
    }
}

const char* Tween::kindName(Kind kind) {
    switch (kind) {
        case Kind::Move:
            return "move";
        case Kind::LocalMove:
            return "local move";
        case Kind::Scale:
            return "scale";
        case Kind::PunchScale:
            return "punch scale";
        case Kind::Path:
            return "path";
        case Kind::Value:
            return "value";
        case Kind::Wait:
            return "wait";
    }
    return "?";
}

std::string Tween::describe() const {
    std::string what = kindName(kind_);
    const Object* t = target_.get();
    if (auto g = dynamic_cast<const GameObject*>(t)) return what + " of '" + g->name() + "'";
    if (auto c = dynamic_cast<const Component*>(t))
        return what + " of " + std::string(c->className()) + " on '" + c->gameObject().name() + "'";
    return what;
}

Tween& Tween::ease(Ease ease) {
    if (!over_) ease_ = ease;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (over_ || started_) return *this;
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        Log::warning("tween: ", describe(), " has delay ", seconds, "; it starts without one");
        seconds = 0.0f;
    }
    delay_ = seconds;
    delayLeft_ = seconds;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (!over_) onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::unscaledTime(bool on) {
    if (!over_) unscaled_ = on;
    return *this;
}

void Tween::setSteps(std::function<void()> begin, std::function<void(float)> apply, std::function<void()> finish) {
    begin_ = std::move(begin);
    apply_ = std::move(apply);
    finish_ = std::move(finish);
}

bool Tween::settle() {
    if (!over_ && !target_) {
        over_ = true;
        expire();
    }
    return over_;
}

void Tween::start() {
    started_ = true;
    if (begin_) begin_();
}

void Tween::finish() {
    // Set before the finish step runs, so a setter that calls kill() on this tween finds it over
    // and returns at once.
    over_ = true;
    if (finish_) finish_();
    expire();
    // Moved out first: the callback may end this very tween or make others.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

void Tween::advance(float seconds) {
    if (settle()) return;
    double dt = seconds;
    if (!started_) {
        if (delayLeft_ > dt + kSlack) {
            delayLeft_ -= dt;
            return;
        }
        // The part of the update beyond the delay goes to the tween: with 0.25 s of delay left, a
        // 0.4 s update gives it 0.15 s.
        dt = dt > delayLeft_ ? dt - delayLeft_ : 0.0;
        delayLeft_ = 0.0;
        start();
        if (settle()) return;  // starting a punch may end other tweens, and their callbacks anything
    }
    elapsed_ += dt;
    // A zero duration passes this test at once, so the division below is reached only with a
    // positive duration.
    if (elapsed_ + kSlack >= duration_) {
        finish();
        return;
    }
    if (apply_) apply_(evaluateEase(ease_, static_cast<float>(elapsed_ / duration_)));
}

void Tween::kill(bool complete) {
    if (settle()) return;
    if (!complete) {
        over_ = true;
        expire();
        return;
    }
    // The finish step needs what the begin step reads, such as a path's line or a punch's start
    // scale.
    if (!started_) {
        start();
        if (settle()) return;
    }
    finish();
}

}  // namespace engine
