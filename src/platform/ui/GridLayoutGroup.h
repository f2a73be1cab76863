#pragma once
// Places its children in a grid of cells of cellSize canvas units,
// `spacing` apart, each child sized to its cell, filling rows first
// (startAxis Horizontal) or columns first (Vertical) from the top-left.
// The number of columns: as many as fit the padded width (Flexible), or
// constraintCount columns (FixedColumnCount), or as many as needed for
// constraintCount rows (FixedRowCount). The block of cells sits in the
// padded area by childAlignment.
#include "platform/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridAxis { Horizontal, Vertical };

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    static void describe(ClassBuilder<GridLayoutGroup>& c);

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s) {
        cellSize_ = s;
        settingsChanged();
    }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) {
        spacing_ = s;
        settingsChanged();
    }
    GridConstraint constraint() const { return constraint_; }
    void setConstraint(GridConstraint c) {
        constraint_ = c;
        settingsChanged();
    }
    int constraintCount() const { return constraintCount_; }
    // Values below 1 count as 1.
    void setConstraintCount(int n) {
        constraintCount_ = n < 1 ? 1 : n;
        settingsChanged();
    }
    GridAxis startAxis() const { return startAxis_; }
    void setStartAxis(GridAxis a) {
        startAxis_ = a;
        settingsChanged();
    }

    // Columns and rows that `count` children take.
    struct Shape {
        int columns = 0;
        int rows = 0;
    };
    Shape shapeFor(int count) const;

    void arrange() override;
    Vec2 preferredSize() const override;

    void onCreated() override;

private:
    Vec2 cell() const;

    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_{};
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
    GridAxis startAxis_ = GridAxis::Horizontal;
};

}  // namespace engine
