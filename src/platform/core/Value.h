#pragma once
// The one argument a message or a by-name call carries.
#include <string>
#include <variant>

namespace engine {

class GameObject;

using Value = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

inline const char* valueTypeName(const Value& v) {
    switch (v.index()) {
        case 0:
            return "none";
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "float";
        case 4:
            return "string";
        case 5:
            return "object";
    }
    return "?";
}

}  // namespace engine
