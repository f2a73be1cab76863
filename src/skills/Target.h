#pragma once
// What a projectile skill aims at. The names of Trap, Monster and TrapSlow
// are also the scene tags of those objects (tagOf).
#include <string_view>
#include <utility>

enum class Target : int { Trap = 0, Monster = 1, TrapAndMonster = 2, TrapSlow = 3 };

// The scene tag of a target kind; "" for TrapAndMonster, which is two tags.
constexpr std::string_view tagOf(Target t) {
    switch (t) {
        case Target::Trap:
            return "Trap";
        case Target::Monster:
            return "Monster";
        case Target::TrapSlow:
            return "TrapSlow";
        case Target::TrapAndMonster:
            return "";
    }
    return "";
}

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<Target> {
    static constexpr std::pair<const char*, Target> values[] = {{"Trap", Target::Trap},
                                                                {"Monster", Target::Monster},
                                                                {"TrapAndMonster", Target::TrapAndMonster},
                                                                {"TrapSlow", Target::TrapSlow}};
};
}  // namespace engine
