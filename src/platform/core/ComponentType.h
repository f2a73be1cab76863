#pragma once
// A component class's identity for getComponent<T>: one record per class
// with ENGINE_COMPONENT, linked to its base's record when the class is
// registered. Asking "is this component a T" walks the few links up from the
// component's own class instead of a dynamic_cast, which compares type names
// with strcmp and was most of a UI frame.
//
// A class without ENGINE_COMPONENT has no record of its own (it reports its
// nearest base that has one), and a record that was never linked knows no
// base; both fall back to dynamic_cast, so every answer stays exact.
#include <type_traits>

namespace engine {

class Component;

struct ComponentType {
    const ComponentType* base = nullptr;
    bool linked = false;  // `base` is known (the root Component is linked with none)
};

template <class T>
ComponentType& componentTypeOf() {
    static ComponentType type;
    return type;
}

// Whether T declares ENGINE_COMPONENT itself rather than inheriting a base's.
template <class T>
constexpr bool hasOwnComponentType() {
    if constexpr (requires { typename T::EngineComponentClass; })
        return std::is_same_v<typename T::EngineComponentClass, T>;
    else
        return false;
}

}  // namespace engine
