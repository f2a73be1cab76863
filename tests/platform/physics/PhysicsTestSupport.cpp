/*
 * Records each contact hook as "hook:other" text along with its frame number, and counts events by
 * exact match, so tests can assert on plain strings.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>

namespace physicstest {

int ContactProbe::count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void ContactProbe::note(const std::string& hook, engine::Collider& other) {
    events.push_back(hook + ":" + other.gameObject().name());
    frames.push_back(scene().time().frameCount());
    if (react) react(*this, other, hook);
}

ENGINE_REGISTER_COMPONENT(ContactProbe, engine::Component);

}  // namespace physicstest
