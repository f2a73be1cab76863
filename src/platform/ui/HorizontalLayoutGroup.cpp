/*
 * Lays children out in one row. arrange() needs two passes: the first collects the sizes and their
 * total, without which the row's left edge can't be aligned, and the second steps x from child to
 * child.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/assets/Fields.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup, LayoutGroup);

void HorizontalLayoutGroup::describe(ClassBuilder<HorizontalLayoutGroup>& c) {
    c.field("spacing", &HorizontalLayoutGroup::spacing_)
        .field("childControlHeight", &HorizontalLayoutGroup::childControlHeight_);
}

void HorizontalLayoutGroup::arrange() {
    auto kids = layoutChildren();
    if (kids.empty()) return;
    UiRect a = area();
    std::vector<Vec2> sizes;
    float total = 0.0f;
    for (RectTransform* k : kids) {
        Vec2 s = k->size();
        if (childControlHeight_) s.y = std::max(a.h, 0.0f);
        sizes.push_back(s);
        total += s.x;
    }
    total += spacing_ * static_cast<float>(kids.size() - 1);
    Vec2 f = anchorFraction(childAlignment_);
    // A row wider than the area makes this difference negative: total 140 in width 100 at f.x =
    // 0.5 starts 20 left of the area and overhangs both sides equally.
    float x = a.x + (a.w - total) * f.x;
    float top = a.y + a.h;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        place(*kids[i], x, top - (a.h - s.y) * (1.0f - f.y), s);
        x += s.x + spacing_;
    }
}

Vec2 HorizontalLayoutGroup::preferredSize() const {
    auto kids = layoutChildren();
    float w = 0.0f, h = 0.0f;
    for (RectTransform* k : kids) {
        Vec2 s = k->size();
        w += s.x;
        h = std::max(h, s.y);
    }
    // size() is unsigned, so without the check an empty list would wrap to a huge gap count.
    if (!kids.empty()) w += spacing_ * static_cast<float>(kids.size() - 1);
    return {padding_.left + padding_.right + w, padding_.top + padding_.bottom + h};
}

}  // namespace engine
