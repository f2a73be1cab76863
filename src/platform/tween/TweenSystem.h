#pragma once
// Owns the tweens of one scene and advances them once per frame, in the
// scene's tween step (after routines and delayed calls, before the
// after-frame hooks). The app adds one to the Scene; components reach it with
// scene().system<TweenSystem>(). See Tween.h for the life of one tween.
//
// Every maker returns the new tween, to be set up in the same call. Times are
// seconds; positions and scales are world units (y up) unless named local.
// Tweens advance in the order they were made. Main thread only; the makers,
// kill() and killAll() may be called at any point of the frame, from
// completion callbacks too.
//
// Clock: game time, so every tween freezes at time scale 0 unless it was set
// to unscaledTime(). The game's own screens pause nothing they tween (the
// coin flights are meant to stop with the pause), so the flag is for menus
// that must animate over a frozen level.
//
// Two tweens of the same value fight: the later one made wins each frame.
// End the earlier one first (kill(target)) when that matters. Punches are the
// exception: see punchScale().
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/tween/Tween.h"

namespace engine {

class Object;
class Transform;

class TweenSystem : public SceneSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // --- Makers. A transform's tweens target its GameObject.
    // World position to `to`.
    Tween& move(Transform& transform, Vec2 to, float seconds);
    // Position relative to the parent to `to`.
    Tween& localMove(Transform& transform, Vec2 to, float seconds);
    // Local scale to `to`.
    Tween& scale(Transform& transform, Vec2 to, float seconds);
    // Local scale pushed by `punch` and swung back and forth around its start
    // (see PunchCurve for `vibrato` and `elasticity`); it ends exactly on the
    // start scale. Its ease is Linear unless set. A punch that starts while
    // another punch of the same object runs first completes that one (scale
    // back to its start, callback called), so punches in a row never leave
    // the object mis-scaled.
    Tween& punchScale(Transform& transform, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
    // World position along straight lines from where the object is when the
    // tween starts through each waypoint in turn, at constant speed along the
    // whole line (the ease maps time to distance; Linear keeps the speed even).
    // A waypoint equal to the start or to the one before costs no time. With
    // no waypoint the object stays where it is until the tween ends.
    Tween& path(Transform& transform, std::vector<Vec2> waypoints, float seconds);
    // A value reached through a getter (read once, when the tween starts) and
    // a setter (called every update). `owner` is the object whose life the two
    // depend on: the tween goes with it. A missing getter or setter is logged
    // and the tween only waits out its time.
    Tween& value(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float seconds);
    Tween& value(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds);
    // Changes nothing; ends after `seconds` with its callback, for sequencing.
    Tween& wait(Object& owner, float seconds);

    // --- Finding and ending. A target is matched exactly: a GameObject's
    // tweens are those of its transform, not those of its components.
    std::vector<TweenHandle> tweensOf(const Object& target) const;
    bool isTweening(const Object& target) const;
    // Ends every active tween of `target` (see Tween::kill), in the order they
    // were made; returns how many.
    int kill(const Object& target, bool complete = false);
    int killAll(bool complete = false);
    // Active tweens, waiting ones included.
    std::size_t count() const;

    // --- Scene hooks.
    void onAnimate(Scene& scene, float gameDelta) override;
    void onFrameEnd(Scene& scene) override;

private:
    Tween& add(Tween::Kind kind, Object& target, float seconds);
    template <class V>
    Tween& lerpTween(Tween::Kind kind, Object& target, std::function<V()> get, std::function<void(V)> set, V to,
                     float seconds);
    std::vector<TweenHandle> matching(const std::function<bool(const Tween&)>& pick) const;
    void completePunchesBefore(const Tween& punch);
    void sweep();

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;  // made since the last tween step; they join the next
};

}  // namespace engine
