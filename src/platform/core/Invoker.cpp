#include "platform/core/Invoker.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// A repeating call whose interval is far below the frame time would otherwise
// spin; past this many calls in one frame the rest of the debt is dropped.
constexpr int kMaxCallsPerFrame = 64;
// Frame times summed in float land a hair past a round delay (15 frames of
// 1/60 s leave 0.25 s short by a few ulps); such a call is due, not a frame late.
constexpr float kDue = 1e-5f;

bool callMethod(Component& c, const std::string& method) {
    const MethodCaller* m = ClassRegistry::instance().findMethod(c.className(), method);
    if (!m) return false;
    std::string error;
    if (!(*m)(c, Value{}, error)) {
        Log::error("call of '", method, "' on '", c.gameObject().name(), "': ", error);
        return false;
    }
    return true;
}
}  // namespace

bool Invoker::add(Component& target, std::string_view method, float delay, float interval, std::uint64_t frame) {
    if (!ClassRegistry::instance().findMethod(target.className(), method)) {
        Log::error("invoke: '", target.className(), "' on '", target.gameObject().name(), "' has no method '", method,
                   "'");
        return false;
    }
    Call c{Handle<Component>(&target), &target, std::string(method), std::max(delay, 0.0f), interval, frame};
    (updating_ ? added_ : calls_).push_back(std::move(c));
    return true;
}

void Invoker::cancel(const Component& target) {
    for (auto* list : {&calls_, &added_})
        for (auto& c : *list)
            if (c.key == &target) c.cancelled = true;
    if (!updating_) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void Invoker::cancel(const Component& target, std::string_view method) {
    for (auto* list : {&calls_, &added_})
        for (auto& c : *list)
            if (c.key == &target && c.method == method) c.cancelled = true;
    if (!updating_) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

bool Invoker::isPending(const Component& target, std::string_view method) const {
    for (const auto* list : {&calls_, &added_})
        for (const auto& c : *list)
            if (c.key == &target && c.method == method && !c.cancelled && c.target) return true;
    return false;
}

void Invoker::update(float gameDelta, std::uint64_t frame) {
    updating_ = true;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].cancelled) continue;
        if (!calls_[i].target) {
            calls_[i].cancelled = true;
            continue;
        }
        if (calls_[i].addedFrame >= frame) continue;
        calls_[i].remaining -= gameDelta;
        int n = 0;
        // Index, not reference: a call may add calls (they go to added_, so
        // calls_ itself does not move).
        while (!calls_[i].cancelled && calls_[i].remaining <= kDue) {
            Component* target = calls_[i].target.get();
            if (!target) {
                calls_[i].cancelled = true;
                break;
            }
            bool repeating = calls_[i].interval > 0.0f;
            if (!repeating) calls_[i].cancelled = true;
            callMethod(*target, calls_[i].method);
            if (!repeating) break;
            calls_[i].remaining += calls_[i].interval;
            if (++n >= kMaxCallsPerFrame) {
                calls_[i].remaining = calls_[i].interval;
                break;
            }
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    for (auto& c : added_)
        if (!c.cancelled) calls_.push_back(std::move(c));
    added_.clear();
    updating_ = false;
}

}  // namespace engine
