/*
 * Carries out an object's changes of state and keeps its cached active flag, revision counters and
 * component list in step. Activation runs down the tree, each parent setting its flag before its
 * children recompute theirs, while revision counts run up to the root and the scene. Hooks can
 * change or destroy the objects being walked, so the activation walks hold handles and check them
 * again between calls.
 */
#include "platform/core/GameObject.h"

#include "platform/core/ComponentClass.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    expire();
    // Children go first so that they never see a half-destroyed parent.
    transform_.children_.clear();
    for (auto& c : components_) c->expire();
    components_.clear();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Counted before the update, whose hooks may destroy this object.
    noteHierarchyChanged();
    updateActiveInHierarchy();
}

void GameObject::updateActiveInHierarchy() {
    // Reads the parent's cached flag instead of walking up, so the parent must be up to date
    // first.
    bool want = activeSelf_ && !destroying_ && (!transform_.parent_ || transform_.parent_->owner_->activeInHierarchy_);
    if (want == activeInHierarchy_) return;
    if (want)
        becameActive();
    else
        becameInactive();
}

const GameObject::ComponentSummary& GameObject::componentSummary() const {
    if (summary_.revision != hierarchyRevision_) {
        std::uint64_t flags = 1;
        bool hears = false;
        for (const auto& c : components_) {
            // With components enabled, disabled, enabled, the value goes 1, 11, 110, 1101 in
            // binary.
            flags = flags << 1 | (c->enabled() ? 1 : 0);
            hears = hears || c->hearsTriggerContinue();
        }
        summary_ = {flags, hears, hierarchyRevision_};
    }
    return summary_;
}

void GameObject::noteHierarchyChanged() {
    ++scene_->hierarchyRevision_;
    for (Transform* t = &transform_; t; t = t->parent_) ++t->owner_->hierarchyRevision_;
}

void GameObject::becameActive() {
    // Set before any hook runs: children read it, and a nested update that wants the same state
    // returns at once.
    activeInHierarchy_ = true;
    Handle<GameObject> self(this);
    // Hooks may add components, deactivate this object or destroy it: index
    // loops and re-checks after every call.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // self is tested first, because after destruction the member may no longer be read.
        if (!self || !activeInHierarchy_) return;
        scene_->enterComponent(*components_[i]);
    }
    std::vector<Handle<GameObject>> kids;
    for (auto& c : transform_.children_) kids.push_back(c->handle());
    for (auto& k : kids) {
        if (!self || !activeInHierarchy_) return;
        // A child that a hook moved to another parent is no longer this object's to update.
        if (GameObject* g = k.get(); g && g->transform_.parent_ == &transform_) g->updateActiveInHierarchy();
    }
}

void GameObject::becameInactive() {
    // Cleared first so that children see an inactive parent; a hook that activates the object
    // again ends this walk.
    activeInHierarchy_ = false;
    Handle<GameObject> self(this);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!self || activeInHierarchy_) return;
        scene_->leaveComponent(*components_[i]);
    }
    std::vector<Handle<GameObject>> kids;
    for (auto& c : transform_.children_) kids.push_back(c->handle());
    for (auto& k : kids) {
        if (!self || activeInHierarchy_) return;
        if (GameObject* g = k.get(); g && g->transform_.parent_ == &transform_) g->updateActiveInHierarchy();
    }
}

void GameObject::setSurvivesSceneChange(bool keep) {
    GameObject& root = transform_.root().gameObject();
    if (&root != this) Log::warning("'", name_, "' is not a root object: its root '", root.name_, "' survives instead");
    root.survives_ = keep;
}

void GameObject::surviveSceneChangesAsRoot() {
    // Detached first, as survivesSceneChange reads the root's flag and one set on a child would
    // have no effect.
    if (transform_.parent()) transform_.setParent(nullptr);
    survives_ = true;
}

bool GameObject::survivesSceneChange() const {
    return const_cast<Transform&>(transform_).root().gameObject().survives_;
}

Component* GameObject::addComponent(std::string_view className) {
    const ComponentClass* cls = ClassRegistry::instance().find(className);
    if (!cls) {
        Log::error("no component class named '", className, "'");
        return nullptr;
    }
    if (!cls->create) {
        Log::error("component class '", className, "' is abstract");
        return nullptr;
    }
    return &attach(cls->create());
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set and the component stored before the scene hears of it. On an inactive
    // object, enterComponent is left to becameActive.
    c.owner_ = this;
    components_.push_back(std::move(component));
    noteHierarchyChanged();
    scene_->registerComponent(c);
    if (activeInHierarchy_) scene_->enterComponent(c);
    return c;
}

int GameObject::sendMessage(std::string_view method, const Value& arg) {
    // Targets are fixed up front, as a called method may add or destroy components: added ones
    // miss this message, destroyed ones are skipped.
    std::vector<Handle<Component>> targets;
    for (auto& c : components_)
        if (!c->markedForDestroy()) targets.emplace_back(c.get());
    int received = 0;
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c) continue;
        const MethodCaller* m = ClassRegistry::instance().findMethod(c->className(), method);
        if (!m) continue;
        std::string error;
        // Only a successful call counts, so if every call fails the no-receiver error is logged as
        // well.
        if ((*m)(*c, arg, error))
            ++received;
        else
            Log::error("message '", method, "' to '", name_, "' (", c->className(), "): ", error);
    }
    if (received == 0) Log::error("message '", method, "' has no receiver on '", name_, "'");
    return received;
}

}  // namespace engine
