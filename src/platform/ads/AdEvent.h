#pragma once
// The ads SDK's multicast events (loaded, failed to load, rewarded, closed):
// the engine's listener list. The provider invokes them only from its
// update(); game code never raises SDK events.
#include "platform/core/Event.h"

namespace engine {

template <class... Args>
using AdEvent = Event<Args...>;

}  // namespace engine
