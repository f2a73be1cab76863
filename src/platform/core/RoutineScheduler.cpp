/*
 * Runs a new routine to its first wait, then keeps it in a list that update() walks once per
 * frame. Routines started during that walk go to a side list, so entries never move under it.
 * Stopping only flags an entry while a routine may be executing, because erasing it would destroy
 * a coroutine frame still in use.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Game rules never throw; a throwing routine is a programming error.
    Log::error("a routine ended with an exception");
    std::terminate();
}

namespace {
// Whether the component is enabled is not asked: disabling it alone does not end its routines.
bool ownerAlive(const Handle<Component>& h) {
    Component* c = h.get();
    return c && !c->markedForDestroy() && c->gameObject().activeInHierarchy();
}
}  // namespace

RoutineId RoutineScheduler::start(Component& owner, Routine routine, std::uint64_t frame) {
    if (!routine.valid()) return 0;
    Handle<Component> handle(&owner);
    ++running_;
    routine.resume();
    --running_;
    // The first stretch of the routine may have destroyed, marked or deactivated its owner. The
    // routine is then dropped with the parameter and never listed.
    if (routine.done() || !ownerAlive(handle)) return 0;
    Entry e{nextId_++, handle, &owner, std::move(routine), frame};
    RoutineId id = e.id;
    (updating_ ? added_ : entries_).push_back(std::move(e));
    return id;
}

// Id 0, which start() returns when nothing was kept, matches no entry because ids begin at 1.
void RoutineScheduler::stop(RoutineId id) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.id == id) e.killed = true;
    // added_ needs no sweep, as it is filled only during update() and emptied at its end.
    if (!updating_ && running_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.killed; });
}

void RoutineScheduler::stopAllOf(const Component& owner) {
    bool any = false;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.ownerKey == &owner) e.killed = any = true;
    // A routine may deactivate its own object while it runs: its frame is
    // destroyed later, once control is back in the scheduler.
    if (any && !updating_ && running_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.killed; });
}

void RoutineScheduler::update(float gameDelta, std::uint64_t frame) {
    updating_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.killed) continue;
        if (!ownerAlive(e.owner)) {
            e.killed = true;
            continue;
        }
        // Without this, a wait begun by a component hook earlier in the same frame would already
        // be charged this frame's time.
        if (e.waitFrame >= frame) continue;
        auto& state = e.routine.state();
        if (state.wait == Routine::WaitKind::Seconds) {
            // A wait of 0.05 with a delta of 0.02 goes to 0.03, 0.01 and -0.01 and ends on the
            // third check. The overshoot is not carried into the next wait.
            state.remaining -= gameDelta;
            // Tolerance: summed float frame times land a hair past round waits.
            if (state.remaining > 1e-5f) continue;
        }
        // Cleared before the resume, since the routine writes its next wait into this same state
        // while it runs.
        state.wait = Routine::WaitKind::None;
        ++running_;
        e.routine.resume();
        --running_;
        if (e.routine.done())
            e.killed = true;
        else
            e.waitFrame = frame;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.killed; });
    for (auto& e : added_)
        if (!e.killed) entries_.push_back(std::move(e));
    added_.clear();
    updating_ = false;
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (!e.killed) ++n;
    for (const auto& e : added_)
        if (!e.killed) ++n;
    return n;
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    for (const auto* list : {&entries_, &added_})
        for (const auto& e : *list)
            if (e.id == id && !e.killed) return true;
    return false;
}

}  // namespace engine
