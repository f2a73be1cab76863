/*
 * Builds, runs and tears down a tree of objects, each owned by its parent's child list or by
 * roots_. Flags on the components keep the creation, start and destroy hooks from running twice.
 * Starts and ordinary destroys are queued and carried out at fixed points of step(). Hooks may
 * destroy the very thing being worked on, so the lifecycle code holds a Handle across them and
 * checks it before going on. The frame lists hold raw pointers, which are set to null when a
 * component goes and compacted at the end of the frame.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    shuttingDown_ = true;
    // Objects go before systems so that components can still reach them in onDestroyed.
    while (!roots_.empty()) destroyNow(*roots_.back());
    systems_.clear();
}

GameObject& Scene::createObject(std::string name, Transform* parent, bool active) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ref.activeSelf_ = active;
    // A parent that belongs to another scene is ignored and the object becomes a root of this one.
    if (parent && &parent->gameObject().scene() == this) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    ref.noteHierarchyChanged();
    ref.updateActiveInHierarchy();
    return ref;
}

// Inactive objects and those marked for destruction count too.
std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    std::vector<const Transform*> stack;
    for (const auto& r : roots_) stack.push_back(&r->transform());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        ++n;
        for (std::size_t i = 0; i < t->childCount(); ++i) stack.push_back(&t->child(i));
    }
    return n;
}

// --- component lifecycle -----------------------------------------------------

void Scene::registerComponent(Component& c) {
    // A component is listed as soon as it is registered, but forEachLive() passes over it until
    // its onStarted has been called.
    unsigned hooks = c.frameHooks();
    if (hooks & Component::kPhysicsStepHook) physicsStepList_.push_back(&c);
    if (hooks & Component::kFrameHook) frameList_.push_back(&c);
    if (hooks & Component::kAfterFrameHook) afterFrameList_.push_back(&c);
    registry_.added(c);
}

// Takes a component through onCreated, once in its life, then onShown, then the start queue. A
// disabled component still gets onCreated; the later steps wait until it is enabled. The enabled
// and active state is read after onCreated, so a change made in that hook counts.
void Scene::enterComponent(Component& c) {
    if (c.destroyed_) return;
    Handle<Component> h(&c);
    if (!c.created_) {
        // Set before the hook so that a nested call cannot run onCreated again.
        c.created_ = true;
        c.onCreated();
        if (!h) return;
    }
    if (c.enabled_ && !c.shown_ && c.owner_->activeInHierarchy()) {
        c.shown_ = true;
        c.onShown();
        if (!h) return;
        queueStart(c);
    }
}

void Scene::leaveComponent(Component& c) {
    // Only routines end here. Calls held by the invoker are cancelled when the component is
    // destroyed, not when its object is deactivated.
    routines_.stopAllOf(c);
    if (c.shown_) {
        c.shown_ = false;
        c.onHidden();
    }
}

void Scene::componentEnabledChanged(Component& c) {
    c.owner_->noteHierarchyChanged();
    if (!c.owner_->activeInHierarchy() || c.destroyed_) return;
    if (c.enabled_) {
        // Enabling takes the same path as activation, so a component that was disabled until now
        // gets its first onShown and is queued to start.
        enterComponent(c);
    } else if (c.shown_) {
        c.shown_ = false;
        c.onHidden();
    }
}

void Scene::queueStart(Component& c) {
    // startQueued_ keeps a component that is shown, hidden and shown again before its start from
    // being queued twice.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
}

void Scene::startPending() {
    while (!startQueue_.empty()) {
        std::vector<Handle<Component>> batch;
        // onStarted may create components, which append to startQueue_. Swapping keeps the batch
        // stable, and the outer loop starts the newcomers in the same call.
        batch.swap(startQueue_);
        for (auto& h : batch) {
            Component* c = h.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || c->markedForDestroy_ || !c->isActiveAndEnabled()) continue;  // queued again when shown
            c->started_ = true;
            c->onStarted();
        }
    }
}

// --- frame -----------------------------------------------------------------

void Scene::unlinkFromFrameLists(const Component& c) {
    // Entries become null instead of being erased because forEachLive() may be walking the same
    // list by index.
    for (auto* list : {&physicsStepList_, &frameList_, &afterFrameList_}) {
        auto it = std::find(list->begin(), list->end(), &c);
        if (it != list->end()) *it = nullptr;
    }
}

void Scene::forEachLive(std::vector<Component*>& list, void (Component::*hook)()) {
    // Components added during the pass wait for the next one (they start first).
    // Component::isActiveAndEnabled spelt out: this loop visits every live
    // component several times a frame, and the call was a fifth of a replay.
    std::size_t n = list.size();
    // Indexed access, since a hook that adds components can make the vector reallocate. The flags
    // are read afresh for each entry, so a component disabled by an earlier hook is skipped in
    // this same pass.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->owner_ && c->owner_->activeInHierarchy_)
            (c->*hook)();
    }
}

void Scene::step(float unscaledSeconds) {
    startPending();
    int physicsSteps = time_.beginFrame(unscaledSeconds);
    for (auto& s : systems_) s.system->onFrameBegin(*this);
    float fixed = time_.fixedDeltaTime();
    for (int i = 0; i < physicsSteps; ++i) {
        forEachLive(physicsStepList_, &Component::onPhysicsStep);
        for (auto& s : systems_) s.system->onPhysicsStep(*this, fixed);
    }
    forEachLive(frameList_, &Component::onFrame);
    routines_.update(time_.deltaTime(), time_.frameCount());
    invoker_.update(time_.deltaTime(), time_.frameCount());
    for (auto& s : systems_) s.system->onAnimate(*this, time_.deltaTime());
    forEachLive(afterFrameList_, &Component::onAfterFrame);
    for (auto& s : systems_) s.system->onRender(*this);

    // A delay requested earlier in this frame is already charged with this frame's time: 0.01 s
    // with a delta of 0.016 is due now. destroy() without a delay only fills the destroy queues,
    // so this list does not grow during the loop.
    for (auto& d : delayedDestroys_) {
        d.remaining -= time_.deltaTime();
        if (d.remaining <= 0.0f)
            if (GameObject* g = d.object.get()) destroy(*g);
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.remaining <= 0.0f || !d.object; });
    destroyMarked();
    // Compacted after destroyMarked() so that the nulls it left go too, and at a point where no
    // pass over these lists is under way.
    std::erase(physicsStepList_, nullptr);
    std::erase(frameList_, nullptr);
    std::erase(afterFrameList_, nullptr);
    startPending();
    for (auto& s : systems_) s.system->onFrameEnd(*this);
}

// --- destruction -----------------------------------------------------------

void Scene::markSubtree(GameObject& object) {
    object.markedForDestroy_ = true;
    for (auto& c : object.transform_.children_) markSubtree(*c);
}

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (&object.scene() != this || object.markedForDestroy_) return;
    if (delaySeconds > 0.0f) {
        // The object is not marked until the delay runs out, so the find functions still return it
        // meanwhile.
        delayedDestroys_.push_back({Handle<GameObject>(&object), delaySeconds});
        return;
    }
    markSubtree(object);
    object.noteHierarchyChanged();
    // Only the top object is queued although its whole subtree is marked; destroyNow() takes the
    // children with it.
    destroyQueue_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
    if (component.markedForDestroy_) return;
    component.markedForDestroy_ = true;
    if (component.owner_) component.owner_->noteHierarchyChanged();
    componentDestroyQueue_.emplace_back(&component);
}

// Only the flag on the root is looked at, so a surviving child of a root that does not survive
// goes with that root.
void Scene::changeScene() {
    for (auto& r : roots_)
        if (!r->survives_) destroy(*r);
}

void Scene::destroyMarked() {
    // Destroy hooks may mark more objects; they go in the same pass.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Hooks can append to the member queues, so each round works on a swapped-out batch. The
        // handles skip entries that were already destroyed, for instance along with a parent.
        std::vector<Handle<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& h : comps)
            if (Component* c = h.get()) destroyComponentNow(*c);
        std::vector<Handle<GameObject>> objs;
        objs.swap(destroyQueue_);
        for (auto& h : objs)
            if (GameObject* g = h.get()) destroyNow(*g);
    }
}

// Runs onDestroyed for an object's components in order, then for its children, so parents come
// before children. Nothing is freed here; destroyNow() does that afterwards.
void Scene::runDestroyHooks(GameObject& object) {
    Handle<GameObject> self(&object);
    // The size is read again on each turn because a hook may add or remove components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        // Set before the hook, so that destroying the component again from inside it does nothing.
        c.destroyed_ = true;
        c.markedForDestroy_ = true;
        routines_.stopAllOf(c);
        invoker_.cancel(c);
        if (c.created_) c.onDestroyed();
        if (!self) return;
    }
    // Handles are collected first, since a child's hook may detach or destroy its siblings.
    std::vector<Handle<GameObject>> kids;
    for (auto& k : object.transform_.children_) kids.push_back(k->handle());
    for (auto& k : kids)
        if (GameObject* g = k.get()) {
            // Makes a destroyNow() on this child from one of the hooks return at once.
            g->destroying_ = true;
            runDestroyHooks(*g);
        }
}

// Tears down a whole subtree: mark, hidden hooks, destroyed hooks, unlinking, and memory last. The
// handle is checked after each round of hooks.
void Scene::destroyNow(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    markSubtree(object);
    object.noteHierarchyChanged();
    Handle<GameObject> self(&object);
    // Hidden hooks first, for the whole subtree, then destroyed hooks.
    if (object.activeInHierarchy_) object.becameInactive();
    if (!self) return;
    runDestroyHooks(object);
    if (!self) return;

    // Unlink the components of the subtree from the frame lists.
    std::vector<const Transform*> stack{&object.transform_};
    // The frame lists and the registry must let go of the components while these still exist, as
    // they refer to them by address.
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        for (auto& c : t->gameObject().components_) {
            unlinkFromFrameLists(*c);
            registry_.removed(*c);
        }
        for (std::size_t i = 0; i < t->childCount(); ++i) stack.push_back(&t->child(i));
    }

    // Looked up only now because the hooks may have changed the sibling list.
    auto& list = object.transform_.siblings();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != list.end()) {
        // Ownership moves out before the erase, so the destructors run when the object is no
        // longer in the list.
        std::unique_ptr<GameObject> dying = std::move(*it);
        list.erase(it);
        dying.reset();
    }
}

void Scene::destroyImmediate(GameObject& object) {
    if (&object.scene() == this) destroyNow(object);
}

// Works on one component of an object that lives on: onHidden if it was shown, onDestroyed if it
// was created, then unlinking and release. Either hook may destroy the component itself, in which
// case the rest has been done already and this call returns.
void Scene::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    GameObject& owner = *c.owner_;
    owner.noteHierarchyChanged();
    Handle<Component> h(&c);
    routines_.stopAllOf(c);
    invoker_.cancel(c);
    if (c.shown_) {
        c.shown_ = false;
        c.onHidden();
    }
    if (!h) return;
    c.destroyed_ = true;
    if (c.created_) c.onDestroyed();
    if (!h) return;
    unlinkFromFrameLists(c);
    registry_.removed(c);
    auto it =
        std::find_if(owner.components_.begin(), owner.components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != owner.components_.end()) {
        std::unique_ptr<Component> dying = std::move(*it);
        owner.components_.erase(it);
        owner.summary_.revision = UINT64_MAX;  // its hooks ran after the revision moved
        dying->expire();
    }
}

void Scene::destroyImmediate(Component& component) { destroyComponentNow(component); }

// --- finding ---------------------------------------------------------------

const std::vector<Component*>& Scene::trackedList(std::type_index type, ComponentRegistry::Matcher matches) const {
    // The first request for a type fills its list by walking the tree. After that
    // registerComponent() and the destroy paths report changes to the registry. The walk pops the
    // last root first, so the list is not in hierarchy order and findTracked() sorts what it takes
    // from it.
    if (const auto* list = registry_.find(type)) return *list;
    auto& list = registry_.track(type, matches);
    std::vector<const Transform*> stack;
    for (const auto& r : roots_) stack.push_back(&r->transform());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        for (const auto& c : t->gameObject().components_)
            if (!c->destroyed_ && matches(*c)) list.push_back(c.get());
        for (std::size_t i = 0; i < t->childCount(); ++i) stack.push_back(&t->child(i));
    }
    return list;
}

// What findComponents would return: the object active in the hierarchy, the
// component not marked, and (as that walk starts from the roots) the root not marked.
bool Scene::isFound(const Component& c) const {
    const GameObject& owner = *c.owner_;
    if (c.markedForDestroy_ || !owner.activeInHierarchy()) return false;
    const Transform* t = &owner.transform();
    while (t->parent()) t = t->parent();
    return !t->gameObject().markedForDestroy();
}

void Scene::sortInHierarchyOrder(std::vector<Component*>& list) const {
    // Key: sibling indices + 1 from the root down, then 0 and the place on the
    // object, so that an object's own components come before its children's.
    std::vector<std::pair<std::vector<std::size_t>, Component*>> keyed;
    keyed.reserve(list.size());
    for (Component* c : list) {
        std::vector<std::size_t> path;
        const auto& comps = c->owner_->components_;
        for (std::size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == c) path.push_back(i);
        path.push_back(0);
        for (const Transform* t = &c->owner_->transform(); t; t = t->parent()) path.push_back(t->siblingIndex() + 1);
        // The key was collected from the component upwards. Component 2 on the second child of the
        // first root gives 2, 0, 2, 1 and reversed 1, 2, 0, 2. A component on a child of that
        // object begins 1, 2, 1 or higher and so sorts after it.
        std::reverse(path.begin(), path.end());
        keyed.emplace_back(std::move(path), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

namespace {
// Visits an object before its children and stops the whole walk once visit returns true. An
// inactive or marked object cuts off its entire subtree.
template <class F>
bool walkActive(const GameObject& o, F&& visit) {
    if (!o.activeInHierarchy() || o.markedForDestroy()) return false;
    if (visit(o)) return true;
    const Transform& t = o.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (walkActive(t.child(i).gameObject(), visit)) return true;
    return false;
}
}  // namespace

GameObject* Scene::findWithTag(std::string_view tag) const {
    const GameObject* found = nullptr;
    for (const auto& r : roots_)
        if (walkActive(*r, [&](const GameObject& o) { return o.tag() == tag ? (found = &o, true) : false; })) break;
    return const_cast<GameObject*>(found);
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_)
        walkActive(*r, [&](const GameObject& o) {
            if (o.tag() == tag) out.push_back(const_cast<GameObject*>(&o));
            // Returning false keeps the walk going, so that every match is collected.
            return false;
        });
    return out;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    // "Canvas/HUD/Score" looks for a root named "Canvas" and hands "HUD/Score" to its transform.
    // Roots may share a name, so a miss under one goes on to the next. A path that fails gives
    // nullptr without falling back to the search by name below.
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& r : roots_) {
            if (r->name() != rootName || !r->activeInHierarchy() || r->markedForDestroy()) continue;
            Transform* t = r->transform().find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy() && !t->gameObject().markedForDestroy())
                return &t->gameObject();
        }
        return nullptr;
    }
    const GameObject* found = nullptr;
    for (const auto& r : roots_)
        if (walkActive(*r, [&](const GameObject& o) { return o.name() == nameOrPath ? (found = &o, true) : false; }))
            break;
    return const_cast<GameObject*>(found);
}

}  // namespace engine
