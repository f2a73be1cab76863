#pragma once
// A UI element's listener list (a button's onClick): the engine's Event.
#include "platform/core/Event.h"

namespace engine {

template <class... Args>
using UiEvent = Event<Args...>;

}  // namespace engine
