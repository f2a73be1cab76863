#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components.
// Created and destroyed only through its Scene (Scene::createObject,
// Scene::destroy); hold a Handle<GameObject> to refer to one across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        transform_.noteChanged();  // physics filters by layer
    }

    // Activation. An object is active in the hierarchy when it and all its
    // ancestors are active. Changing it runs onCreated/onShown or onHidden
    // on the components of every object whose state changes, parents first.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Kept when the scene changes (Scene::changeScene); applies to the root object.
    void setSurvivesSceneChange(bool keep);
    // For services that outlive scenes: makes this object a root (keeping its
    // world pose), so that keeping it does not keep the rest of its old tree,
    // and marks it to survive scene changes.
    void surviveSceneChangesAsRoot();
    bool survivesSceneChange() const;

    bool markedForDestroy() const { return markedForDestroy_; }

    // Goes up whenever this object's subtree changes shape: an object added,
    // moved, reordered, (de)activated or marked for destruction, a component
    // added, enabled, disabled or destroyed. Caches built from a tree (the UI
    // layout's) compare it instead of walking the tree again.
    std::uint64_t hierarchyRevision() const { return hierarchyRevision_; }

    // --- Components. Destroyed components are never returned.
    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // By registered class name; nullptr (and a log line) when unknown or abstract.
    Component* addComponent(std::string_view className);
    Component& attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->markedForDestroy())
                if (auto p = c->template as<T>()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->markedForDestroy())
                if (auto p = c->template as<T>()) out.push_back(p);
        return out;
    }
    // This object first, then its descendants depth first in sibling order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto p = getComponent<T>()) return p;
        for (std::size_t i = 0; i < transform_.childCount(); ++i)
            if (auto p = transform_.child(i).gameObject().getComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto p = t->gameObject().getComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Each component's enabled flag, in order, as the low bits under a
    // leading 1 (so the count shows too), for fewer than 64 components; and
    // whether any component overrides onTriggerContinue. Both are kept until
    // the hierarchy revision moves: replays fingerprint every object every
    // few frames, and a step delivers many trigger continues.
    std::uint64_t enabledFlags() const { return componentSummary().enabledFlags; }
    bool hearsTriggerContinue() const { return componentSummary().hearsTriggerContinue; }

    // Calls `method` with `arg` on every component of this object whose class
    // registered it. Returns how many received it; none is an error in the log.
    int sendMessage(std::string_view method, const Value& arg = {});

    Handle<GameObject> handle() { return Handle<GameObject>(this); }

private:
    friend class Scene;
    friend class Transform;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->markedForDestroy())
                if (auto p = c->template as<T>()) out.push_back(p);
        for (std::size_t i = 0; i < transform_.childCount(); ++i)
            transform_.child(i).gameObject().collectInChildren(out, includeInactive);
    }
    void updateActiveInHierarchy();
    // Counts a change of shape here, in every ancestor and in the scene.
    void noteHierarchyChanged();
    void becameActive();
    void becameInactive();

    Scene* scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survives_ = false;
    bool markedForDestroy_ = false;
    bool destroying_ = false;
    std::uint64_t hierarchyRevision_ = 0;
    struct ComponentSummary {
        std::uint64_t enabledFlags = 0;
        bool hearsTriggerContinue = true;
        std::uint64_t revision = UINT64_MAX;  // the hierarchy revision it was taken at; none yet
    };
    const ComponentSummary& componentSummary() const;
    mutable ComponentSummary summary_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
