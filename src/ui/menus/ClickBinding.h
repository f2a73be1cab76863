#pragma once
// Binds an authored button to a method of the screen that owns it. The
// listener holds a handle, so a tap after the screen is gone does nothing.
// An unset button is logged once, naming the screen object and the field,
// unless it is optional.
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace Vestro::Game::UI {

template <class T>
void bindClick(T& owner, engine::Handle<engine::Button>& button, std::string_view field, void (T::*fn)(),
               bool optional = false) {
    if (!button) {
        if (!optional)
            engine::Log::error(T::kClassName, " '", owner.gameObject().name(), "': field '", field, "' is not set");
        return;
    }
    engine::Handle<T> self(&owner);
    button->onClick.add([self, fn] {
        if (self) ((*self).*fn)();
    });
}

}  // namespace Vestro::Game::UI
