/*
 * Holds the installed screens in one file-local slot, through which install and current share the
 * same entry.
 */
#include "level/RunScreens.h"

#include "platform/core/InstalledSlot.h"

namespace Vestro::Game::Controller {

namespace {
engine::InstalledSlot<RunScreens> slot;
}  // namespace

void RunScreens::install(engine::Object& owner, RunScreens& screens) { slot.install(owner, screens); }

RunScreens* RunScreens::current() { return slot.get(); }

}  // namespace Vestro::Game::Controller
