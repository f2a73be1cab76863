#pragma once
// Places its children in a row, left to right, `spacing` canvas units apart,
// each at its own width. The row sits in the padded area by childAlignment
// (the row as a whole across, each child up and down). With
// childControlHeight each child is made as tall as the padded area.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    static void describe(ClassBuilder<HorizontalLayoutGroup>& c);

    float spacing() const { return spacing_; }
    void setSpacing(float s) {
        spacing_ = s;
        settingsChanged();
    }
    bool childControlHeight() const { return childControlHeight_; }
    void setChildControlHeight(bool on) {
        childControlHeight_ = on;
        settingsChanged();
    }

    void arrange() override;
    Vec2 preferredSize() const override;

private:
    float spacing_ = 0.0f;
    bool childControlHeight_ = false;
};

}  // namespace engine
