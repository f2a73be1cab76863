/*
 * Holds what the layout groups share: their settings, the choice of children and the arithmetic
 * for placing them. A changed setting only marks the layout through the object's RectTransform;
 * children move when a derived arrange() calls place(), normally within area().
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutGroup, Component);

void UiPadding::describeRecord(RecordBuilder<UiPadding>& r) {
    r.field("left", &UiPadding::left)
        .field("right", &UiPadding::right)
        .field("top", &UiPadding::top)
        .field("bottom", &UiPadding::bottom);
}

void LayoutGroup::describe(ClassBuilder<LayoutGroup>& c) {
    c.field("padding", &LayoutGroup::padding_).field("childAlignment", &LayoutGroup::childAlignment_);
}

void LayoutGroup::setPadding(UiPadding p) {
    // Setting an equal value asks for no layout pass.
    if (p == padding_) return;
    padding_ = p;
    settingsChanged();
}

void LayoutGroup::setChildAlignment(TextAnchor a) {
    if (a == childAlignment_) return;
    childAlignment_ = a;
    settingsChanged();
}

void LayoutGroup::settingsChanged() {
    if (auto* rt = gameObject().getComponent<RectTransform>()) rt->markLayoutChanged();
}

bool LayoutGroup::placesChildrenOf(const GameObject& object) {
    // Disabled groups and those marked for destruction do not count, so their children keep
    // positions set by others.
    for (const auto& c : object.components())
        if (auto* g = c->as<LayoutGroup>(); g && g->enabled() && !g->markedForDestroy()) return true;
    return false;
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& g = t.child(i).gameObject();
        // A child with its own Canvas is left out, as a canvas places itself.
        if (!g.activeSelf() || g.markedForDestroy() || g.getComponent<Canvas>()) continue;
        if (auto* rt = g.getComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

UiRect LayoutGroup::area() const {
    auto* rt = gameObject().getComponent<RectTransform>();
    UiRect r = rt ? rt->rect() : UiRect{};
    // The y axis points up, so the bottom padding shifts the origin. A rect of (-100, -50, 200,
    // 100) with left 10, right 20, top 5, bottom 15 gives (-90, -35, 170, 80).
    return {r.x + padding_.left, r.y + padding_.bottom, r.w - padding_.left - padding_.right,
            r.h - padding_.top - padding_.bottom};
}

void LayoutGroup::place(RectTransform& child, float left, float top, Vec2 size) const {
    auto* own = gameObject().getComponent<RectTransform>();
    UiRect r = own ? own->rect() : UiRect{};
    // Anchors come first, since setAnchoredPosition() measures from the point they define. With
    // both on one point, sizeDelta equals the size.
    child.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.setSizeDelta(size);
    // In a rect of (-100, -50, 200, 100), a 40 by 20 child with a centred pivot at left -90, top
    // 45 has its pivot at (-70, 35), which is (30, -15) from the top-left corner.
    Vec2 pivotAt{left + child.pivot().x * size.x, top - (1.0f - child.pivot().y) * size.y};
    child.setAnchoredPosition(pivotAt - Vec2{r.x, r.y + r.h});
}

}  // namespace engine
