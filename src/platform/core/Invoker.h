#pragma once
// Delayed and repeating calls of registered methods by name, on game time.
// A call is held while the time scale is 0 and dropped when its component is
// destroyed. Calls keep running while their object is inactive, as long as it exists.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class Component;

class Invoker {
public:
    // interval <= 0 means a single call. Returns false (and logs) when the
    // component's class has no method of that name.
    bool add(Component& target, std::string_view method, float delay, float interval, std::uint64_t frame);
    void cancel(const Component& target);
    void cancel(const Component& target, std::string_view method);
    bool isPending(const Component& target, std::string_view method) const;
    void update(float gameDelta, std::uint64_t frame);
    std::size_t count() const { return calls_.size(); }

private:
    struct Call {
        Handle<Component> target;
        const Component* key;
        std::string method;
        float remaining;
        float interval;
        std::uint64_t addedFrame;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::vector<Call> added_;
    bool updating_ = false;
};

}  // namespace engine
