#pragma once
// Owns the running routines of one scene and resumes them once per frame.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    // Runs the routine up to its first wait. Returns 0 when it ended at once.
    RoutineId start(Component& owner, Routine routine, std::uint64_t frame);
    void stop(RoutineId id);
    // Ends every routine the component started (its object was deactivated or destroyed).
    void stopAllOf(const Component& owner);
    // One frame: subtracts the frame's game time from timed waits begun in
    // earlier frames and resumes the routines whose wait is over.
    void update(float gameDelta, std::uint64_t frame);
    std::size_t count() const;
    bool isRunning(RoutineId id) const;

private:
    struct Entry {
        RoutineId id;
        Handle<Component> owner;
        const Component* ownerKey;
        Routine routine;
        std::uint64_t waitFrame;  // frame in which the current wait began
        bool killed = false;
    };
    void settle(Entry& e, std::uint64_t frame);
    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // started while update() runs
    bool updating_ = false;
    int running_ = 0;  // nesting depth of resumes, so a kill from inside waits
    RoutineId nextId_ = 1;
};

}  // namespace engine
