#pragma once
// Base of the components that place their object's children (Horizontal-
// and GridLayoutGroup). Every active child with a RectTransform that is not
// marked for destruction is placed, in sibling order: its anchors and pivot
// reference become the parent's top-left corner and its anchoredPosition and
// size are set by the group at every layout pass, so a child's own moves
// are overridden. Children marked for destruction are skipped at once, so a
// list emptied and refilled in one frame lays out its new entries only.
//
// To add a kind of group, derive from it and implement arrange() and
// preferredSize(); the layout calls arrange() top-down and ContentSizeFitter
// reads preferredSize().
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiRect.h"

namespace engine {

template <class T>
class ClassBuilder;
template <class R>
class RecordBuilder;
class RectTransform;
class GameObject;

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
    static void describeRecord(RecordBuilder<UiPadding>& r);
    bool operator==(const UiPadding&) const = default;
};

class LayoutGroup : public Component {
    ENGINE_COMPONENT(LayoutGroup)
public:
    static void describe(ClassBuilder<LayoutGroup>& c);

    UiPadding padding() const { return padding_; }
    void setPadding(UiPadding p);
    // Where the block of children sits in the padded area.
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a);

    // The children this group places, in order.
    std::vector<RectTransform*> layoutChildren() const;
    // Whether an enabled layout group on `object` places its children.
    static bool placesChildrenOf(const GameObject& object);

    // Places the children (called by the layout).
    virtual void arrange() = 0;
    // The size (canvas units) that holds every child with the padding.
    virtual Vec2 preferredSize() const = 0;

protected:
    // A setting changed: the next frame lays the children out again.
    void settingsChanged();
    // The padded area in this object's local space.
    UiRect area() const;
    // Puts a child's top-left corner at (left, top) of this object's local space with `size`.
    void place(RectTransform& child, float left, float top, Vec2 size) const;

    UiPadding padding_{};
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
