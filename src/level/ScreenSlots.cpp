/*
 * Checks a list of screen objects against the slot table and returns its findings as text, leaving
 * it to the caller to report them.
 */
#include "level/ScreenSlots.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Vestro::Game::ScreenSlots {

std::vector<std::string> problems(const std::vector<const engine::GameObject*>& screens) {
    std::vector<std::string> out;
    for (const Slot& slot : kAll) {
        const auto i = static_cast<std::size_t>(slot.index);
        // A list that is too short counts as empty slots: with seven entries, slots 7 and 8 are
        // reported as having no screen.
        const engine::GameObject* screen = i < screens.size() ? screens[i] : nullptr;
        if (!screen) {
            out.push_back(engine::Log::join("uiCores[", slot.index, "]: no screen; the slot is ", slot.what, " (",
                                            slot.panel, ")"));
            continue;
        }
        // One component whose class name equals the panel's exactly is enough; other components
        // are ignored.
        bool found = false;
        for (const auto& c : screen->components()) found = found || c->className() == slot.panel;
        if (!found)
            out.push_back(engine::Log::join("uiCores[", slot.index, "]: '", screen->name(), "' has no ", slot.panel,
                                            "; the slot is ", slot.what));
    }
    return out;
}

}  // namespace Vestro::Game::ScreenSlots
