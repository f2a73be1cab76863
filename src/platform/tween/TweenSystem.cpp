/*
 * Builds tweens out of begin, apply and finish steps, then owns and advances them. The makers go
 * through add(), which parks a new tween in added_; onAnimate() moves the parked ones to tweens_,
 * advances that list and sweeps out the ended ones. What a begin step reads is kept in a
 * shared_ptr for the later steps. Searches return handles instead of pointers, since completing a
 * tween runs a callback that can end others.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tween/LinearPath.h"
#include "platform/tween/PunchCurve.h"

namespace engine {

// The steps below hold a Transform* of the target object rather than a
// handle: a tween calls its steps only after checking that the target (the
// object that owns the transform) still lives.

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

Tween& TweenSystem::add(Tween::Kind kind, Object& target, float seconds) {
    auto tween = std::unique_ptr<Tween>(new Tween(kind, target, seconds));
    // The tween stays at one heap address while its unique_ptr moves between the lists, so this
    // reference outlives the move.
    Tween& ref = *tween;
    added_.push_back(std::move(tween));
    return ref;
}

template <class V>
Tween& TweenSystem::lerpTween(Tween::Kind kind, Object& target, std::function<V()> get, std::function<void(V)> set,
                              V to, float seconds) {
    Tween& t = add(kind, target, seconds);
    // Shared because the begin step writes it and the apply step, a separate function object,
    // reads it. Going from 2 to 10, an eased 0.25 gives 4 and an overshooting 1.1 gives 10.8. The
    // finish step sets `to` itself, so rounding in the blend does not reach the end value.
    auto from = std::make_shared<V>();
    t.setSteps([get, from] { *from = get(); }, [set, from, to](float e) { set(*from + (to - *from) * e); },
               [set, to] { set(to); });
    return t;
}

Tween& TweenSystem::move(Transform& transform, Vec2 to, float seconds) {
    Transform* tr = &transform;
    return lerpTween<Vec2>(
        Tween::Kind::Move, tr->gameObject(), [tr] { return tr->position(); }, [tr](Vec2 p) { tr->setPosition(p); }, to,
        seconds);
}

Tween& TweenSystem::localMove(Transform& transform, Vec2 to, float seconds) {
    Transform* tr = &transform;
    return lerpTween<Vec2>(
        Tween::Kind::LocalMove, tr->gameObject(), [tr] { return tr->localPosition(); },
        [tr](Vec2 p) { tr->setLocalPosition(p); }, to, seconds);
}

Tween& TweenSystem::scale(Transform& transform, Vec2 to, float seconds) {
    Transform* tr = &transform;
    return lerpTween<Vec2>(
        Tween::Kind::Scale, tr->gameObject(), [tr] { return tr->localScale(); }, [tr](Vec2 s) { tr->setLocalScale(s); },
        to, seconds);
}

Tween& TweenSystem::punchScale(Transform& transform, Vec2 punch, float seconds, int vibrato, float elasticity) {
    Transform* tr = &transform;
    Tween& t = add(Tween::Kind::PunchScale, tr->gameObject(), seconds);
    Tween* self = &t;
    auto base = std::make_shared<Vec2>();
    // Vibrato 10 makes 20 half waves. With a start scale of 1 and a punch of 0.2, progress 0.025
    // is the first peak and gives 1.2; 0.075 is the next, on the other side and a step lower, and
    // gives 0.81 at elasticity 1.
    PunchCurve curve(vibrato, elasticity);
    t.setSteps(
        [this, self, tr, base] {
            // Must come before the scale is read: an earlier punch caught mid-swing puts its own
            // start scale back first, so the base is not a swung one.
            completePunchesBefore(*self);
            if (self->target()) *base = tr->localScale();  // their callbacks may have destroyed it
        },
        [tr, base, punch, curve](float e) { tr->setLocalScale(*base + punch * curve.at(e)); },
        [tr, base] { tr->setLocalScale(*base); });
    return t;
}

Tween& TweenSystem::path(Transform& transform, std::vector<Vec2> waypoints, float seconds) {
    Transform* tr = &transform;
    Tween& t = add(Tween::Kind::Path, tr->gameObject(), seconds);
    auto line = std::make_shared<LinearPath>();
    auto points = std::make_shared<std::vector<Vec2>>(std::move(waypoints));
    t.setSteps(
        [tr, line, points] {
            // Built here and not when the tween is made, because the first point is the position
            // after any delay. From (0,0) through (3,0) to (3,1) the length is 4, so progress 0.5
            // is distance 2, the point (2,0).
            std::vector<Vec2> all;
            all.reserve(points->size() + 1);
            all.push_back(tr->position());
            all.insert(all.end(), points->begin(), points->end());
            *line = LinearPath(std::move(all));
        },
        [tr, line](float e) { tr->setPosition(line->at(e)); }, [tr, line] { tr->setPosition(line->at(1.0f)); });
    return t;
}

Tween& TweenSystem::value(Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
                          float seconds) {
    // Calling an empty std::function throws, so this tween gets no steps and only runs its time.
    // When both are missing the message names the getter.
    if (!get || !set) {
        Tween& t = add(Tween::Kind::Value, owner, seconds);
        Log::error("tween: ", t.describe(), " has no ", get ? "setter" : "getter", "; it changes nothing");
        return t;
    }
    return lerpTween<float>(Tween::Kind::Value, owner, std::move(get), std::move(set), to, seconds);
}

Tween& TweenSystem::value(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                          float seconds) {
    if (!get || !set) {
        Tween& t = add(Tween::Kind::Value, owner, seconds);
        Log::error("tween: ", t.describe(), " has no ", get ? "setter" : "getter", "; it changes nothing");
        return t;
    }
    return lerpTween<Vec2>(Tween::Kind::Value, owner, std::move(get), std::move(set), to, seconds);
}

Tween& TweenSystem::wait(Object& owner, float seconds) { return add(Tween::Kind::Wait, owner, seconds); }

std::vector<TweenHandle> TweenSystem::matching(const std::function<bool(const Tween&)>& pick) const {
    std::vector<TweenHandle> out;
    // tweens_ goes first because what is in added_ was made later; this keeps the result in the
    // order of making.
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (t->isActive() && pick(*t)) out.emplace_back(t.get());
    return out;
}

std::vector<TweenHandle> TweenSystem::tweensOf(const Object& target) const {
    return matching([&](const Tween& t) { return t.target() == &target; });
}

bool TweenSystem::isTweening(const Object& target) const { return !tweensOf(target).empty(); }

int TweenSystem::kill(const Object& target, bool complete) {
    // A snapshot: callbacks run by completing may make and end tweens.
    int n = 0;
    // A callback may already have ended a later tween of the snapshot; that one is passed over and
    // not counted.
    for (auto& h : tweensOf(target))
        if (Tween* t = h.get(); t && t->isActive()) {
            t->kill(complete);
            ++n;
        }
    return n;
}

int TweenSystem::killAll(bool complete) {
    int n = 0;
    for (auto& h : matching([](const Tween&) { return true; }))
        if (Tween* t = h.get(); t && t->isActive()) {
            t->kill(complete);
            ++n;
        }
    return n;
}

std::size_t TweenSystem::count() const {
    return matching([](const Tween&) { return true; }).size();
}

// Punches still in their delay have not touched the scale, so they are left to run.
void TweenSystem::completePunchesBefore(const Tween& punch) {
    const Object* target = punch.target();
    for (auto& h : matching([&](const Tween& t) {
             return &t != &punch && t.kind() == Tween::Kind::PunchScale && t.started() && t.target() == target;
         }))
        if (Tween* t = h.get()) t->kill(true);
}

void TweenSystem::onAnimate(Scene& scene, float gameDelta) {
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    float unscaled = scene.time().unscaledDeltaTime();
    // Tweens made by callbacks in this loop go to added_, so tweens_ keeps
    // its size; ended ones are only marked and leave in sweep().
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        t.advance(t.usesUnscaledTime() ? unscaled : gameDelta);
    }
    sweep();
}

// After the frame's destruction: tweens whose target went read as none from here on.
void TweenSystem::onFrameEnd(Scene&) { sweep(); }

void TweenSystem::sweep() {
    // settle() does more than test: it also ends a tween whose target has gone, so that tween
    // expires and is erased in one pass.
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->settle(); });
    std::erase_if(added_, [](const std::unique_ptr<Tween>& t) { return t->settle(); });
}

}  // namespace engine
