#pragma once
// Where a higher layer puts what a lower one calls (the screens behind the
// run's relays, the alert behind the skill manager's messages): what is
// installed answers get() until its owner object is destroyed or another is
// installed; nullptr before and after. Main thread only.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace engine {

template <class T>
class InstalledSlot {
public:
    void install(Object& owner, T& installed) {
        owner_ = &owner;
        installed_ = &installed;
    }
    T* get() const { return owner_ ? installed_ : nullptr; }

private:
    Handle<Object> owner_;
    T* installed_ = nullptr;
};

}  // namespace engine
