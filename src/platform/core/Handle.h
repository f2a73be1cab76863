#pragma once
// A reference held across frames. It reads as none once its target is
// destroyed (at the end of the frame for a marked object, at once for an
// immediate destroy). Copying is cheap; holding one never keeps the target alive.
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {  // NOLINT: implicit on purpose, handles stand in for pointers
        if (target) {
            life_ = static_cast<const Object*>(target)->life_;
            ptr_ = target;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

    // The target, or nullptr when there is none.
    T* get() const {
        auto life = life_.lock();
        return (life && *life) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Handle(); }

private:
    std::weak_ptr<bool> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
