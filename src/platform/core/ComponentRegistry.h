#pragma once
// Per-scene lists of the components of a few classes, so that frequent
// questions ("every camera", "every canvas") need not walk the whole scene.
// A class is tracked from the first time it is asked for (Scene::findTracked);
// from then on the scene adds every component of that class (or a derived
// one) when it is attached and removes it when it is destroyed.
// Owned by its Scene; main thread only.
#include <typeindex>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Matcher = bool (*)(const Component&);

    // The list for `type`, or nullptr when that class is not tracked yet.
    const std::vector<Component*>* find(std::type_index type) const;
    // Starts tracking `type`; `matches` tells whether a component belongs.
    // The caller fills the list with the components already attached.
    std::vector<Component*>& track(std::type_index type, Matcher matches);

    // Called by the scene for every component attached and destroyed.
    void added(Component& component);
    void removed(const Component& component);

    std::size_t trackedClassCount() const { return entries_.size(); }

private:
    struct Entry {
        std::type_index type;
        Matcher matches;
        std::vector<Component*> members;  // attach order
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
