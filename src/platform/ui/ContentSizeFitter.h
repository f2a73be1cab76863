#pragma once
// Sizes its object to what the LayoutGroup on the same object needs
// (preferredSize) along the axes set to PreferredSize, e.g. the content of a
// horizontal list growing with its entries. The pivot stays put, so a
// content pivoted on its left edge grows to the right. Without a layout
// group on the object it does nothing.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace engine {

template <class T>
class ClassBuilder;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    static void describe(ClassBuilder<ContentSizeFitter>& c);

    FitMode horizontalFit() const { return horizontal_; }
    void setHorizontalFit(FitMode m);
    FitMode verticalFit() const { return vertical_; }
    void setVerticalFit(FitMode m);

    // Resizes now (the layout calls it children first).
    void fit();

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
