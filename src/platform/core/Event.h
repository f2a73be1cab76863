#pragma once
// A list of listeners called in the order they were added (a button's onClick,
// an ad's events). Main thread only.
//
// Invoking is safe against what listeners commonly do: a listener may
// add or remove listeners (an added one first runs at the next invoke, a
// removed one is not called again) and may destroy the object that owns the
// event, even at once (the remaining listeners are then skipped).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;  // 0 never names a listener

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends a listener; an empty function is not added (returns 0).
    ListenerId add(Listener listener) {
        if (!listener) return 0;
        ListenerId id = nextId_++;
        entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    bool remove(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void invoke(Args... args) {
        std::vector<Entry> snapshot = entries_;
        std::weak_ptr<char> alive = alive_;
        for (const Entry& e : snapshot) {
            if (alive.expired()) return;
            if (!contains(e.id)) continue;
            std::shared_ptr<Listener> keep = e.fn;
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
