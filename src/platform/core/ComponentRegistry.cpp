/*
 * Keeps one component list per tracked class and uses each entry's matcher to decide which lists a
 * newly attached component joins, possibly several.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

namespace {

// The same type record first: a compare by name is a string compare.
template <class Entries>
auto* entryFor(Entries& entries, std::type_index type) {
    for (auto& e : entries)
        if (e.type.name() == type.name()) return &e;
    // One type can have several records, for instance across shared libraries, so a pointer miss
    // still needs the full comparison.
    for (auto& e : entries)
        if (e.type == type) return &e;
    return static_cast<decltype(&entries.front())>(nullptr);
}

}  // namespace

const std::vector<Component*>* ComponentRegistry::find(std::type_index type) const {
    const auto* e = entryFor(entries_, type);
    return e ? &e->members : nullptr;
}

std::vector<Component*>& ComponentRegistry::track(std::type_index type, Matcher matches) {
    if (auto* e = entryFor(entries_, type)) return e->members;
    entries_.push_back({type, matches, {}});
    // This reference points into entries_, so tracking another class can reallocate the vector and
    // leave it dangling.
    return entries_.back().members;
}

void ComponentRegistry::added(Component& component) {
    for (auto& e : entries_)
        if (e.matches(component)) e.members.push_back(&component);
}

void ComponentRegistry::removed(const Component& component) {
    // Compares addresses only, without calling the matcher on a component being destroyed.
    for (auto& e : entries_) std::erase(e.members, &component);
}

}  // namespace engine
