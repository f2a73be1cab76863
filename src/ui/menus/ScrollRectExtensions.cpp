/*
 * Turns the local heights of a viewport and a child into a scroll offset, keeping no state.
 */
#include "ui/menus/ScrollRectExtensions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

engine::Vec2 ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(engine::ScrollView& instance,
                                                                         engine::RectTransform& child) {
    if (auto* canvas = child.canvas()) canvas->forceUpdate();
    float viewportY = 0.0f;
    if (auto* viewport = instance.viewport()) viewportY = viewport->transform().localPosition().y;
    // A viewport at y 0 and a child at y -300 give (0, 300).
    return {0.0f, -(viewportY + child.transform().localPosition().y)};
}
