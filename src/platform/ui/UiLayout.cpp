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
    for (ContentSizeFitter* f : o.getComponents<ContentSizeFitter>())
        if (f->enabled()) f->fit();
}

void place(GameObject& o) {
    if (skipped(o)) return;
    if (auto* rt = o.getComponent<RectTransform>()) rt->refresh();
    for (LayoutGroup* g : o.getComponents<LayoutGroup>())
        if (g->enabled()) g->arrange();
    forChildren(o, [](GameObject& c) { place(c); });
}

void finish(GameObject& o) {
    if (skipped(o)) return;
    for (ScrollView* s : o.getComponents<ScrollView>())
        if (s->enabled()) s->applyLimits();
    for (Button* b : o.getComponents<Button>()) b->applyLook();
    forChildren(o, [](GameObject& c) { finish(c); });
}

}  // namespace

void UiLayout::layoutCanvas(Canvas& canvas) {
    GameObject& root = canvas.gameObject();
    if (skipped(root)) return;
    canvas.updateRoot();
    fit(root);
    place(root);
    finish(root);
}

}  // namespace engine
