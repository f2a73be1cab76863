#include "platform/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

const std::vector<Component*>* ComponentRegistry::find(std::type_index type) const {
    for (const auto& e : entries_)
        if (e.type == type) return &e.members;
    return nullptr;
}

std::vector<Component*>& ComponentRegistry::track(std::type_index type, Matcher matches) {
    for (auto& e : entries_)
        if (e.type == type) return e.members;
    entries_.push_back({type, matches, {}});
    return entries_.back().members;
}

void ComponentRegistry::added(Component& component) {
    for (auto& e : entries_)
        if (e.matches(component)) e.members.push_back(&component);
}

void ComponentRegistry::removed(const Component& component) {
    for (auto& e : entries_) std::erase(e.members, &component);
}

}  // namespace engine
