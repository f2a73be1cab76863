/*
 * Builds a market address from a package id and hands it to the platform's openUrl. isPackageId
 * decides for the others: address returns an empty string for an id it rejects, and open takes
 * that as the refusal.
 */
#include "ui/common/StorePage.h"

#include <algorithm>
#include <string_view>

#include "platform/app/Services.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Vestro::Game::UI::StorePage {

namespace {
constexpr std::string_view kStorePrefix = "market://details?id=";
}

bool isPackageId(const std::string& id) {
    // all_of is true for an empty range, so emptiness needs its own test. The ranges are spelled
    // out to keep the result independent of the locale: "com.a_b1" passes, "com.a&b" stops at '&'.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' ||
               ch == '_';
    });
}

std::string address(const std::string& package) {
    if (!isPackageId(package)) return {};
    return std::string(kStorePrefix) + package;
}

void checkField(const engine::Component& owner, const std::string& package) {
    if (!isPackageId(package))
        engine::Log::error(owner.className(), " '", owner.gameObject().name(), "': field 'linkPackage' \"", package,
                           "\" is not a store package id (letters, digits, '.', '_')");
}

void open(const engine::Component& owner, const std::string& package) {
    std::string url = address(package);
    if (url.empty()) {
        engine::Log::error(owner.className(), " '", owner.gameObject().name(), "': field 'linkPackage' \"", package,
                           "\" is not a store package id; the store page is not opened");
        return;
    }
    engine::Services::of(owner.scene()).openUrl(url);
}

}  // namespace Vestro::Game::UI::StorePage
