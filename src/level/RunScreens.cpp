#include "level/RunScreens.h"

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace Vestro::Game::Controller {

namespace {

engine::Handle<engine::Object> installedOwner;
RunScreens* installed = nullptr;

}  // namespace

void RunScreens::install(engine::Object& owner, RunScreens& screens) {
    installedOwner = &owner;
    installed = &screens;
}

RunScreens* RunScreens::current() { return installedOwner ? installed : nullptr; }

}  // namespace Vestro::Game::Controller
