#pragma once
// Base of every behaviour. A component lives on one GameObject and is called
// by the engine through the hooks below, always on the main thread.
//
// Hook order for one component:
//   onCreated   once, the first time its object is active in the hierarchy
//               (fields from the template are already set; for an object
//               created inactive this waits until it is first activated)
//   onShown     each time it becomes active and enabled (after onCreated)
//   onStarted   once, before its first onFrame/onPhysicsStep, at the start or
//               end of a frame (never in the middle of the frame that made it)
//   onPhysicsStep, onFrame, onAfterFrame   while active and enabled
//   onHidden    each time it stops being active and enabled
//   onDestroyed once, when destroyed, if onCreated ran
// Contact hooks are delivered by the physics module after each step.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/ComponentType.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
public:
    static constexpr std::string_view kClassName = "Component";
    virtual std::string_view className() const { return kClassName; }
    // The record of the nearest class up from this one with ENGINE_COMPONENT.
    virtual const ComponentType& componentType() const { return componentTypeOf<Component>(); }
    using EngineComponentClass = Component;

    // This component as a T, or nullptr (what getComponent<T> asks of each).
    template <class T>
    T* as() {
        return const_cast<T*>(static_cast<const Component*>(this)->as<T>());
    }
    template <class T>
    const T* as() const {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
            return this;
        } else if constexpr (hasOwnComponentType<std::remove_cv_t<T>>()) {
            const ComponentType* want = &componentTypeOf<std::remove_cv_t<T>>();
            const ComponentType* root = &componentTypeOf<Component>();
            for (const ComponentType* t = &componentType();; t = t->base) {
                if (t == want) return static_cast<const T*>(this);
                if (t == root) return nullptr;
                if (!t->linked || !t->base) break;
            }
        }
        return dynamic_cast<const T*>(this);
    }

    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    // A disabled component gets no frame hooks; its routines keep running.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // --- Timed routines (see Routine.h). They end unfinished when this
    // component's object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // --- Delayed and repeating calls of a registered method with no argument,
    // on game time (held at time scale 0), cancelled when this component goes.
    void invoke(std::string_view method, float delaySeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

    // --- Hooks, called by the engine only.
    virtual void onCreated() {}
    virtual void onShown() {}
    virtual void onStarted() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onHidden() {}
    virtual void onDestroyed() {}
    virtual void onTriggerBegin(Collider& /*other*/) {}
    virtual void onTriggerContinue(Collider& /*other*/) {}
    virtual void onTriggerEnd(Collider& /*other*/) {}
    virtual void onCollisionBegin(const Collision& /*collision*/) {}
    virtual void onCollisionEnd(const Collision& /*collision*/) {}

    // Which of onPhysicsStep, onFrame and onAfterFrame this class overrides,
    // so that the scene calls only those. ENGINE_COMPONENT fills it in; a
    // class without that macro gets all three.
    enum FrameHook : unsigned { kPhysicsStepHook = 1, kFrameHook = 2, kAfterFrameHook = 4, kAllFrameHooks = 7 };
    virtual unsigned frameHooks() const { return kAllFrameHooks; }
    // The mask for a class, given the types of &Class::onPhysicsStep and the
    // others: a hook still declared by Component has type void (Component::*)().
    template <class Physics, class Frame, class After>
    static constexpr unsigned frameHooksOf() {
        using Base = void (Component::*)();
        return (std::is_same_v<Physics, Base> ? 0u : unsigned{kPhysicsStepHook}) |
               (std::is_same_v<Frame, Base> ? 0u : unsigned{kFrameHook}) |
               (std::is_same_v<After, Base> ? 0u : unsigned{kAfterFrameHook});
    }

    // Whether this class overrides onTriggerContinue, so that a step's many
    // continues skip objects none of whose components hears them (the
    // object keeps the answer for all of them: GameObject::hearsTriggerContinue).
    // ENGINE_COMPONENT fills it in; a class without that macro hears them.
    virtual bool hearsTriggerContinue() const { return true; }
    template <class Continue>
    static constexpr bool overridesTriggerContinue() {
        return !std::is_same_v<Continue, void (Component::*)(Collider&)>;
    }

    // Engine bookkeeping.
    bool created() const { return created_; }
    bool started() const { return started_; }
    bool markedForDestroy() const { return markedForDestroy_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool shown_ = false;  // onShown ran without a matching onHidden
    bool started_ = false;
    bool startQueued_ = false;
    bool markedForDestroy_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
