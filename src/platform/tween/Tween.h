#pragma once
// One running tween: it takes a value of its target from where the value is
// when the tween starts to an end value over its duration, eased, then calls
// its completion callback once. Made and owned by a TweenSystem; set it up
// with the fluent setters in the call that made it:
//
//   tweens.move(transform, to, 0.5f).ease(Ease::InQuad).delay(0.2f).onComplete([] { ... });
//
// That reference is for the current call only. To refer to a tween later,
// keep handle(): it reads as none once the tween is over (completed, killed,
// or dropped with its target). Main thread only.
//
// Timeline, in the time of the tween's clock (game time unless unscaledTime()):
//   - the start delay runs first; the value is untouched meanwhile;
//   - then the start value is read (so it is where the value is at that moment);
//   - over `duration` seconds the value follows the ease;
//   - at the update where the duration is reached the end value is set exactly,
//     the handle turns to none and the completion callback runs. A zero
//     duration ends at the first update after its delay, even at time scale 0
//     (it owes no time) and never inside the call that made it.
// A tween advances from the first tween update after it was made: in the same
// frame when made before the tween step, in the next when made during it (in
// another tween's completion callback, say).
//
// Target: every tween has one (the GameObject whose transform it moves, or
// the owner of a getter and setter). Destroying the target drops the tween
// silently: no end value, no callback; its handle reads none by the end of
// that frame. Tweens run whether or not the target is active, so a hidden
// popup can be scaled down before it is shown.
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace engine {

class TweenSystem;

class Tween : public Object {
public:
    enum class Kind { Move, LocalMove, Scale, PunchScale, Path, Value, Wait };

    // --- Set-up. Each returns the tween for chaining; each does nothing once
    // the tween is over.
    Tween& ease(Ease ease);
    // Seconds before the tween starts; only before it has started. Negative or
    // not a number counts as 0 (and is logged).
    Tween& delay(float seconds);
    // Replaces any callback set before. The callback may make and end tweens
    // and create and destroy objects.
    Tween& onComplete(std::function<void()> callback);
    // Run on unscaled time, so the tween moves while the game is paused
    // (menus over a frozen level). Off by default: tweens follow game time.
    Tween& unscaledTime(bool on = true);

    // Ends the tween now. With `complete` its end value is set and its
    // callback runs inside this call (a tween still in its delay reads its
    // start first); without, the value stays where it is and no callback runs.
    // Nothing happens once the tween is over or its target is gone.
    void kill(bool complete = false);

    Kind kind() const { return kind_; }
    Ease easing() const { return ease_; }
    float duration() const { return duration_; }
    float startDelay() const { return delay_; }
    bool usesUnscaledTime() const { return unscaled_; }
    bool started() const { return started_; }
    float elapsed() const { return static_cast<float>(elapsed_); }  // seconds since it started
    // Neither over nor without its target.
    bool isActive() const { return !over_ && target_; }
    // The target, or nullptr once it is gone.
    Object* target() const { return target_.get(); }
    Handle<Tween> handle() { return Handle<Tween>(this); }

    static const char* kindName(Kind kind);

private:
    friend class TweenSystem;
    Tween(Kind kind, Object& target, float duration);

    // What each kind does to its target: read the start, apply an eased
    // progress (0..1, beyond for overshooting eases), set the exact end.
    // Called only while the target lives.
    void setSteps(std::function<void()> begin, std::function<void(float)> apply, std::function<void()> finish);
    void advance(float seconds);
    void start();
    void finish();
    // Ends it without a callback; true once it is over (also when its target went).
    bool settle();
    std::string describe() const;

    Kind kind_;
    Handle<Object> target_;
    Ease ease_ = kDefaultEase;
    float duration_;
    float delay_ = 0.0f;
    double delayLeft_ = 0.0;
    double elapsed_ = 0.0;
    bool unscaled_ = false;
    bool started_ = false;
    bool over_ = false;
    std::function<void()> begin_;
    std::function<void(float)> apply_;
    std::function<void()> finish_;
    std::function<void()> onComplete_;
};

using TweenHandle = Handle<Tween>;

}  // namespace engine
