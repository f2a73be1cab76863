#pragma once
// The game's page in the phone's app store, opened from the rate buttons:
// "market://details?id=" + a package id. The id comes from a setting, so it
// is checked before it becomes an address: letters, digits, '.' and '_'
// only; anything else is refused with a log line naming the owner's field
// `linkPackage`. Opened through the platform services, never a shell.
#include <string>

namespace engine {
class Component;
}

namespace Vestro::Game::UI::StorePage {

bool isPackageId(const std::string& id);
// The store address of `package`, or empty when it is not a package id.
std::string address(const std::string& package);
// At creation: logs an error naming `owner`'s field when `package` is not an id.
void checkField(const engine::Component& owner, const std::string& package);
// Opens the store page, or logs why not.
void open(const engine::Component& owner, const std::string& package);

}  // namespace Vestro::Game::UI::StorePage
