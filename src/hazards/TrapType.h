#pragma once
// How a TrapCore moves and what touching it does (see TrapCore.h). Templates
// name a kind by its name ("UpDown") or its number (1).
#include <utility>

namespace Vestro::Game::Manager {

enum class TrapType : int {
    Static = 0,  // trigger; still; hurts once and vanishes
    UpDown = 1,  // trigger; bobs along its own up axis; hurts once and vanishes
    Rotate = 2,  // trigger; spins clockwise; hurts once and vanishes
    Active = 3,  // solid block; harmless; bobs once the runner bumps into it
};

}  // namespace Vestro::Game::Manager

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<Vestro::Game::Manager::TrapType> {
    using T = Vestro::Game::Manager::TrapType;
    static constexpr std::pair<const char*, T> values[] = {
        {"Static", T::Static}, {"UpDown", T::UpDown}, {"Rotate", T::Rotate}, {"Active", T::Active}};
};
}  // namespace engine
