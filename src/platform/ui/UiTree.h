#pragma once
// The UI elements of a scene in draw order, with the clip each one is drawn
// and hit-tested under. Canvases by ascending sort order (equal orders in
// hierarchy order), then each canvas depth first: a parent before its
// children, earlier siblings before later ones (later ones draw on top).
// Inactive objects and objects marked for destruction are left out with
// their children; a nested Canvas is listed as a canvas of its own.
// The pointers are valid for the current call only.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawTypes.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class Scene;

struct UiNode {
    RectTransform* rect = nullptr;
    bool clipped = false;
    ScreenRect clip;  // window pixels, when clipped
};

class UiTree {
public:
    static std::vector<Canvas*> canvases(const Scene& scene);
    // The same canvases in hierarchy order, and the sort that makes the first into the second.
    static std::vector<Canvas*> canvasesInHierarchyOrder(const Scene& scene);
    static void sortByOrder(std::vector<Canvas*>& canvases);
    static std::vector<UiNode> nodes(const Scene& scene);
    static void collect(Canvas& canvas, std::vector<UiNode>& out);
    // Whether the object clips its descendants: a RectMask, or the viewport of a ScrollView.
    static bool clipsChildren(const GameObject& object);
    // Whether presses stop at the object: an enabled raycast-target Graphic or an enabled Button.
    static bool isRaycastTarget(const GameObject& object);
    // The top-most raycast target of `nodes` (as nodes() lists them) under a
    // window point, with clipping; nullptr for none. What a press there hits.
    static GameObject* topTarget(const std::vector<UiNode>& nodes, Vec2 window);
};

}  // namespace engine
