#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace engine {

namespace {

bool skipped(const GameObject& o) { return !o.activeInHierarchy() || o.markedForDestroy(); }

// Each live component of `o` that is a T, in order. No list is built: this
// runs over every element of a canvas in a pass.
template <class T, class F>
void eachOf(const GameObject& o, F&& f) {
    for (const auto& c : o.components())
        if (!c->markedForDestroy())
            if (T* t = c->template as<T>()) f(*t);
}

// A nested canvas places itself at the window centre, whatever holds it, so
// it is laid out on its own.
template <class F>
void forChildren(GameObject& o, F&& f) {
    const Transform& t = o.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i).gameObject();
        if (!child.getComponent<Canvas>()) f(child);
    }
}

void fit(GameObject& o) {
    if (skipped(o)) return;
    forChildren(o, [](GameObject& c) { fit(c); });
    eachOf<ContentSizeFitter>(o, [](ContentSizeFitter& f) {
        if (f.enabled()) f.fit();
    });
}

void place(GameObject& o, std::vector<RectTransform*>& placed) {
    if (skipped(o)) return;
    if (auto* rt = o.getComponent<RectTransform>()) rt->refresh();
    const LayoutGroup* grouped = nullptr;
    eachOf<LayoutGroup>(o, [&](LayoutGroup& g) {
        if (!g.enabled()) return;
        g.arrange();
        grouped = &g;
    });
    if (grouped)
        for (RectTransform* child : grouped->layoutChildren()) placed.push_back(child);
    forChildren(o, [&](GameObject& c) { place(c, placed); });
}

void finish(GameObject& o) {
    if (skipped(o)) return;
    eachOf<ScrollView>(o, [](ScrollView& s) {
        if (s.enabled()) s.applyLimits();
    });
    eachOf<Button>(o, [](Button& b) { b.applyLook(); });
    forChildren(o, [](GameObject& c) { finish(c); });
}

}  // namespace

bool UiLayout::needsLayout(Canvas& canvas) {
    const GameObject& root = canvas.gameObject();
    if (skipped(root)) return false;
    std::uint64_t generation = canvas.sizeGeneration();  // takes a new window size in first
    if (canvas.layoutChanged_ || root.hierarchyRevision() != canvas.laidOutRevision_ ||
        generation != canvas.laidOutGeneration_)
        return true;
    for (const RectTransform* rt : canvas.placedByGroups_)
        if (rt->movedSinceLayout()) return true;
    return false;
}

void UiLayout::layoutCanvas(Canvas& canvas) {
    if (needsLayout(canvas)) layoutCanvasNow(canvas);
}

void UiLayout::layoutCanvasNow(Canvas& canvas) {
    GameObject& root = canvas.gameObject();
    if (skipped(root)) return;
    canvas.updateRoot();
    // What the pass starts from; a change it makes itself (a fitter growing a
    // list, a group moving a child) is taken in by one more pass next time.
    canvas.layoutChanged_ = false;
    canvas.laidOutRevision_ = root.hierarchyRevision();
    canvas.laidOutGeneration_ = canvas.sizeGeneration();
    canvas.placedByGroups_.clear();
    fit(root);
    place(root, canvas.placedByGroups_);
    finish(root);
}

}  // namespace engine
