/*
 * Flattens a scene's active canvases into one list of rects, each carrying the window-space clip
 * it inherits from its ancestors, and answers hit tests from that list. nodes orders the canvases
 * and has walk append each subtree; topTarget then reads the list from its end, so what is drawn
 * last is hit first. Clips are taken from windowRect while walking, so layout has to be up to date
 * before the list is built.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace engine {

namespace {

void walk(GameObject& object, bool clipped, ScreenRect clip, std::vector<UiNode>& out) {
    if (!object.activeInHierarchy() || object.markedForDestroy()) return;
    auto* rt = object.getComponent<RectTransform>();
    // Added before its own clip is worked out: a mask limits its descendants, not itself.
    if (rt) out.push_back({rt, clipped, clip});
    if (rt && UiTree::clipsChildren(object)) {
        ScreenRect own = rt->windowRect();
        // The first mask replaces the unset clip; deeper ones only narrow it. An outer mask
        // spanning x 0 to 100 and an inner one 50 to 150 leave 50 to 100. clip and clipped are
        // passed by value, so siblings are unaffected.
        clip = clipped ? clip.intersect(own) : own;
        clipped = true;
    }
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i).gameObject();
        if (child.getComponent<Canvas>()) continue;  // drawn as a canvas of its own
        walk(child, clipped, clip, out);
    }
}

}  // namespace

std::vector<Canvas*> UiTree::canvasesInHierarchyOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.findTracked<Canvas>())
        if (c->isActiveAndEnabled() && !c->markedForDestroy()) out.push_back(c);
    return out;
}

void UiTree::sortByOrder(std::vector<Canvas*>& canvases) {
    // Has to be stable: canvases A, B, C with orders 1, 0, 1 become B, A, C, keeping A below C.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
}

std::vector<Canvas*> UiTree::canvases(const Scene& scene) {
    std::vector<Canvas*> out = canvasesInHierarchyOrder(scene);
    sortByOrder(out);
    return out;
}

void UiTree::collect(Canvas& canvas, std::vector<UiNode>& out) { walk(canvas.gameObject(), false, {}, out); }

std::vector<UiNode> UiTree::nodes(const Scene& scene) {
    std::vector<UiNode> out;
    for (Canvas* c : canvases(scene)) collect(*c, out);
    return out;
}

bool UiTree::clipsChildren(const GameObject& object) {
    for (RectMask* m : object.getComponents<RectMask>())
        if (m->enabled()) return true;
    auto* rt = object.getComponent<RectTransform>();
    if (!rt) return false;
    // Only the object itself and its direct parent are searched for the ScrollView that names this
    // rect as its viewport.
    auto isViewport = [&](const GameObject& holder) {
        for (ScrollView* s : holder.getComponents<ScrollView>())
            if (s->enabled() && s->viewport() == rt) return true;
        return false;
    };
    if (isViewport(object)) return true;
    const Transform* parent = object.transform().parent();
    return parent && isViewport(parent->gameObject());
}

bool UiTree::isRaycastTarget(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->markedForDestroy() || !c->isActiveAndEnabled()) continue;
        if (auto* g = c->as<Graphic>(); g && g->raycastTarget()) return true;
        if (c->as<Button>()) return true;
    }
    return false;
}

GameObject* UiTree::topTarget(const std::vector<UiNode>& nodes, Vec2 window) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // A target clipped away here is passed over, so the press can reach something lower in the
        // list.
        if (it->clipped && !it->clip.contains(window)) continue;
        GameObject& o = it->rect->gameObject();
        if (!isRaycastTarget(o)) continue;
        if (it->rect->containsWindowPoint(window)) return &o;
    }
    return nullptr;
}

}  // namespace engine
