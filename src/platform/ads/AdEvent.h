#pragma once
// A multicast event of the ads SDK: any number of listeners, called in the
// order they were added. Main thread only.
//
// Raising is safe against what listeners commonly do from inside an ad event:
// a listener may add or remove listeners (an added one first runs at the next
// raise, a removed one is not called again), and may destroy the object that
// owns this event (the remaining listeners are then skipped).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdEvent {
public:
    using Listener = std::function<void(Args...)>;
    // 0 never names a listener; ids are not reused within one event.
    using ListenerId = std::uint64_t;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    // Appends a listener and returns its id; an empty function is not added (returns 0).
    ListenerId add(Listener listener) {
        if (!listener) return 0;
        ListenerId id = nextId_++;
        entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    // False when no listener has this id (never added, or removed already).
    bool remove(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Calls every listener once. Called by the ads provider only, and only from
    // its update(): game code never raises SDK events.
    void raise(Args... args) {
        // Work from a snapshot held in locals: after each call `this` may be gone.
        std::vector<Entry> snapshot = entries_;
        std::weak_ptr<char> alive = alive_;
        for (const Entry& e : snapshot) {
            if (alive.expired()) return;
            if (!contains(e.id)) continue;
            std::shared_ptr<Listener> keep = e.fn;  // survives its own removal mid-call
            (*keep)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> fn;
    };
    bool contains(ListenerId id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace engine
