/*
 * Connects a component to its object and to the services of the scene that object is in. Routines
 * and delayed calls are held by the scene, and the component passes itself along as the key by
 * which they are later stopped or cancelled. Methods that do not test owner_ first need the
 * component to be attached.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    // Setting the current value again stops here, so the scene hears only of real changes, and by
    // then enabled_ already holds the new value.
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) owner_->scene().componentEnabledChanged(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    // Only the object's activity counts here: a disabled component on an active object can still
    // start routines.
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::warning("routine not started: '", owner_ ? owner_->name() : std::string("?"), "' is inactive");
        return 0;
    }
    Scene& s = scene();
    return s.routines().start(*this, std::move(routine), s.time().frameCount());
}

void Component::stopRoutine(RoutineId id) { scene().routines().stop(id); }
void Component::stopAllRoutines() { scene().routines().stopAllOf(*this); }

void Component::invoke(std::string_view method, float delaySeconds) {
    // The interval 0 marks a call that does not repeat, which is why invokeRepeating refuses it.
    scene().invoker().add(*this, method, delaySeconds, 0.0f, scene().time().frameCount());
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds) {
    if (intervalSeconds <= 0.0f) {
        Log::error("invokeRepeating '", method, "' on '", owner_->name(), "': the interval must be positive");
        return;
    }
    scene().invoker().add(*this, method, delaySeconds, intervalSeconds, scene().time().frameCount());
}

void Component::cancelInvoke() { scene().invoker().cancel(*this); }
void Component::cancelInvoke(std::string_view method) { scene().invoker().cancel(*this, method); }
bool Component::isInvoking(std::string_view method) const { return scene().invoker().isPending(*this, method); }

}  // namespace engine
