/*
 * Turns the preferred size of a layout group into the width and height of the RectTransform on the
 * same object. The setters just record a mode and mark the layout changed; no size moves until
 * fit() is called.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

template <>
struct EnumNames<FitMode> {
    static constexpr std::pair<const char*, FitMode> values[] = {
        {"Unconstrained", FitMode::Unconstrained},
        {"PreferredSize", FitMode::PreferredSize},
    };
};

ENGINE_REGISTER_COMPONENT(ContentSizeFitter, Component);

void ContentSizeFitter::describe(ClassBuilder<ContentSizeFitter>& c) {
    c.field("horizontalFit", &ContentSizeFitter::horizontal_).field("verticalFit", &ContentSizeFitter::vertical_);
}

void ContentSizeFitter::setHorizontalFit(FitMode m) {
    horizontal_ = m;
    if (auto* rt = gameObject().getComponent<RectTransform>()) rt->markLayoutChanged();
}

void ContentSizeFitter::setVerticalFit(FitMode m) {
    vertical_ = m;
    if (auto* rt = gameObject().getComponent<RectTransform>()) rt->markLayoutChanged();
}

void ContentSizeFitter::fit() {
    auto* rt = gameObject().getComponent<RectTransform>();
    LayoutGroup* group = nullptr;
    // The first enabled group decides, so a disabled one ahead of it is passed over.
    for (LayoutGroup* g : gameObject().getComponents<LayoutGroup>())
        if (g->enabled()) {
            group = g;
            break;
        }
    if (!rt || !group) return;
    // Both axes use this one reading, taken before setWidth, so the new width doesn't affect the
    // height applied in the same call.
    Vec2 want = group->preferredSize();
    if (horizontal_ == FitMode::PreferredSize) rt->setWidth(want.x);
    if (vertical_ == FitMode::PreferredSize) rt->setHeight(want.y);
}

}  // namespace engine
