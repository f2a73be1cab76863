/*
 * Derives a grid's columns and rows from the number of children, then places each child in its
 * cell. shapeFor() is the step shared by arrange(), which positions the children, and
 * preferredSize(), which measures the block, so both count cells by the same rule. Setters call
 * settingsChanged() and move nothing themselves.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace engine {

template <>
struct EnumNames<GridConstraint> {
    static constexpr std::pair<const char*, GridConstraint> values[] = {
        {"Flexible", GridConstraint::Flexible},
        {"FixedColumnCount", GridConstraint::FixedColumnCount},
        {"FixedRowCount", GridConstraint::FixedRowCount},
    };
};

template <>
struct EnumNames<GridAxis> {
    static constexpr std::pair<const char*, GridAxis> values[] = {
        {"Horizontal", GridAxis::Horizontal},
        {"Vertical", GridAxis::Vertical},
    };
};

ENGINE_REGISTER_COMPONENT(GridLayoutGroup, LayoutGroup);

void GridLayoutGroup::describe(ClassBuilder<GridLayoutGroup>& c) {
    c.field("cellSize", &GridLayoutGroup::cellSize_)
        .field("spacing", &GridLayoutGroup::spacing_)
        .field("constraint", &GridLayoutGroup::constraint_)
        .field("constraintCount", &GridLayoutGroup::constraintCount_)
        .field("startAxis", &GridLayoutGroup::startAxis_);
}

// The setter clamps the count, but describe() binds the field straight to the member, so the lower
// bound is enforced here as well.
void GridLayoutGroup::onCreated() {
    if (constraintCount_ < 1) {
        Log::error("GridLayoutGroup on '", gameObject().name(), "': constraintCount must be at least 1, got ",
                   constraintCount_, "; using 1");
        constraintCount_ = 1;
    }
}

Vec2 GridLayoutGroup::cell() const { return {std::max(cellSize_.x, 0.0f), std::max(cellSize_.y, 0.0f)}; }

GridLayoutGroup::Shape GridLayoutGroup::shapeFor(int count) const {
    if (count <= 0) return {};
    int fixed = std::max(constraintCount_, 1);  // an authored 0 or less would divide by zero
    // Rounds up, so a partly filled line still counts: 7 children in 3 columns take (7 + 3 - 1) /
    // 3 = 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    Vec2 c = cell();
    UiRect a = area();
    if (constraint_ == GridConstraint::FixedColumnCount) {
        // Fewer children than the fixed count shrink the grid, so that alignment works on occupied
        // columns: 2 children with a count of 3 give 2 columns and 1 row.
        int cols = std::min(fixed, count);
        return {cols, ceilDiv(count, fixed)};
    }
    if (constraint_ == GridConstraint::FixedRowCount) {
        int rows = std::min(fixed, count);
        return {ceilDiv(count, fixed), rows};
    }
    // Flexible: as many along the start axis as fit, at least one.
    if (startAxis_ == GridAxis::Horizontal) {
        // n cells have n - 1 gaps, so one spacing is added to the width before dividing: width
        // 320, cells 100 and spacing 10 give 330 / 110 = 3 columns. The 1e-3 keeps an exact fit
        // from losing a column to float rounding. A step of 0 or less can't be divided by and puts
        // all children on one line.
        float step = c.x + spacing_.x;
        int fit = step > 0.0f ? static_cast<int>(std::floor((a.w + spacing_.x + 1e-3f) / step)) : count;
        int cols = std::clamp(fit, 1, count);
        return {cols, ceilDiv(count, cols)};
    }
    float step = c.y + spacing_.y;
    int fit = step > 0.0f ? static_cast<int>(std::floor((a.h + spacing_.y + 1e-3f) / step)) : count;
    int rows = std::clamp(fit, 1, count);
    return {ceilDiv(count, rows), rows};
}

void GridLayoutGroup::arrange() {
    auto kids = layoutChildren();
    if (kids.empty()) return;
    int n = static_cast<int>(kids.size());
    Shape s = shapeFor(n);
    Vec2 c = cell();
    UiRect a = area();
    float blockW = s.columns * c.x + (s.columns - 1) * spacing_.x;
    float blockH = s.rows * c.y + (s.rows - 1) * spacing_.y;
    Vec2 f = anchorFraction(childAlignment_);
    float left = a.x + (a.w - blockW) * f.x;
    // y points up, so this is the block's upper edge: f.y = 1 gives the area's top, f.y = 0 gives
    // a.y + blockH, resting the block on the bottom.
    float top = a.y + a.h - (a.h - blockH) * (1.0f - f.y);
    bool rowsFirst = startAxis_ == GridAxis::Horizontal;
    for (int i = 0; i < n; ++i) {
        // With 3 columns and rows first, child 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
        int col = rowsFirst ? i % s.columns : i / s.rows;
        int row = rowsFirst ? i / s.columns : i % s.rows;
        place(*kids[static_cast<std::size_t>(i)], left + col * (c.x + spacing_.x), top - row * (c.y + spacing_.y), c);
    }
}

Vec2 GridLayoutGroup::preferredSize() const {
    // A Flexible grid counts cells from its current area, so the result changes when the object is
    // resized. No children gives a 0 by 0 shape, and the checks below then leave just the padding
    // instead of subtracting a spacing.
    Shape s = shapeFor(static_cast<int>(layoutChildren().size()));
    Vec2 c = cell();
    float w = s.columns > 0 ? s.columns * c.x + (s.columns - 1) * spacing_.x : 0.0f;
    float h = s.rows > 0 ? s.rows * c.y + (s.rows - 1) * spacing_.y : 0.0f;
    return {padding_.left + padding_.right + w, padding_.top + padding_.bottom + h};
}

}  // namespace engine
