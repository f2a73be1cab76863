#pragma once
// Owns the objects of one running game, its clocks, random source, routines,
// delayed calls and engine systems, and runs the frame.
//
// Frame order (step()):
//   1. start components created since the last frame
//   2. systems: onFrameBegin (input)
//   3. each physics step the scaled clock owes: components' onPhysicsStep,
//      then systems' onPhysicsStep (world step, contact hooks)
//   4. components' onFrame
//   5. routines, then delayed and repeating calls
//   6. systems: onAnimate (tweens)
//   7. components' onAfterFrame
//   8. systems: onRender
//   9. destroy what was marked (children included), delayed destroys due
//  10. start components created during the frame; systems: onFrameEnd
// Components are called in the order they were added to the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invoker.h"
#include "platform/core/MovedTransforms.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Time.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object, a root or the last child of `parent`, at the
    // parent's origin. Owned by the scene; refer to it by Handle.
    // With active false the object starts inactive and no hook runs until it
    // is activated (templates build whole trees this way).
    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr, bool active = true);

    // Marks the object (and its children) to be destroyed at the end of the
    // frame, or after `delaySeconds` of game time. Marked objects are skipped
    // by the find functions but keep running until then.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component);
    // Destroys at once. Not from inside a hook of the object being destroyed.
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);

    // Marks every root object that does not survive scene changes for
    // destruction at the end of the frame.
    void changeScene();

    // Finding, among active objects not marked for destruction, depth first in hierarchy order.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // A name, or a path of names from a root ("Canvas/HUD/CointsPnl").
    GameObject* find(std::string_view nameOrPath) const;
    template <class T>
    T* findComponent() const {
        for (const auto& r : roots_)
            if (!r->markedForDestroy())
                if (auto c = r->getComponentInChildren<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (const auto& r : roots_)
            if (!r->markedForDestroy())
                for (auto c : r->getComponentsInChildren<T>()) out.push_back(c);
        return out;
    }
    // The same components as findComponents<T>(), in the same order, read
    // from a list the scene keeps for T instead of walking every object. The
    // first call for a class walks the scene once (inactive objects too);
    // later calls cost the number of T in the scene. For classes with few
    // instances asked for every frame (cameras, canvases).
    template <class T>
    std::vector<T*> findTracked() const {
        std::vector<Component*> found;
        for (Component* c : trackedList(std::type_index(typeid(T)), &isA<T>))
            if (isFound(*c)) found.push_back(c);
        if (found.size() > 1) sortInHierarchyOrder(found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Whether a tracked component of type T that findTracked would list meets
    // `pred`, without building the list (asked many times a frame).
    template <class T, class Pred>
    bool anyTracked(Pred&& pred) const {
        for (Component* c : trackedList(std::type_index(typeid(T)), &isA<T>))
            if (isFound(*c) && pred(static_cast<const T&>(*c))) return true;
        return false;
    }
    const ComponentRegistry& registry() const { return registry_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::size_t objectCount() const;
    // Goes up with every change of shape anywhere (see GameObject::hierarchyRevision).
    std::uint64_t hierarchyRevision() const { return hierarchyRevision_; }

    // Runs one frame of `unscaledSeconds` (see the order above).
    void step(float unscaledSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    Invoker& invoker() { return invoker_; }
    // Watched transforms that changed (see Transform::watch), for the system that mirrors them.
    MovedTransforms& movedTransforms() { return moved_; }

    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back({std::type_index(typeid(T)), std::move(system)});
        return ref;
    }
    template <class T>
    T* system() const {
        // The same type record first: comparing records by name costs a
        // string compare for every other system, and this is asked often.
        for (const auto& s : systems_)
            if (s.type.name() == typeid(T).name()) return static_cast<T*>(s.system.get());
        for (const auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        for (const auto& s : systems_)
            if (auto p = dynamic_cast<T*>(s.system.get())) return p;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void registerComponent(Component& c);
    void enterComponent(Component& c);  // its object became active in the hierarchy
    void leaveComponent(Component& c);  // its object stopped being active
    void componentEnabledChanged(Component& c);
    void queueStart(Component& c);
    void startPending();
    void destroyMarked();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void runDestroyHooks(GameObject& object);
    void markSubtree(GameObject& object);
    void forEachLive(std::vector<Component*>& list, void (Component::*hook)());
    void unlinkFromFrameLists(const Component& c);
    template <class T>
    static bool isA(const Component& c) {
        return c.template as<T>() != nullptr;
    }
    const std::vector<Component*>& trackedList(std::type_index type, ComponentRegistry::Matcher matches) const;
    bool isFound(const Component& c) const;
    void sortInHierarchyOrder(std::vector<Component*>& list) const;

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };
    struct DelayedDestroy {
        Handle<GameObject> object;
        float remaining;
    };

    // Declared before the objects so that they outlive them.
    mutable ComponentRegistry registry_;
    MovedTransforms moved_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Components that override each frame hook, in creation order; null where
    // destroyed, compacted at frame end.
    std::vector<Component*> physicsStepList_;
    std::vector<Component*> frameList_;
    std::vector<Component*> afterFrameList_;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<SystemEntry> systems_;
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    Invoker invoker_;
    bool shuttingDown_ = false;
    std::uint64_t hierarchyRevision_ = 0;
};

}  // namespace engine
