#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace dogsim {
namespace {

float along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

int ceilDiv(int count, int per) { return per > 0 ? (count + per - 1) / per : 0; }

}  // namespace

void GridLayoutGroup::setCellSize(Vector2 size) {
  cellSize_ = size;
  UiSystem::markDirty();
}

void GridLayoutGroup::setSpacing(Vector2 spacing) {
  spacing_ = spacing;
  UiSystem::markDirty();
}

void GridLayoutGroup::setStartCorner(Corner corner) {
  startCorner_ = corner;
  UiSystem::markDirty();
}

void GridLayoutGroup::setStartAxis(Axis axis) {
  startAxis_ = axis;
  UiSystem::markDirty();
}

void GridLayoutGroup::setConstraint(Constraint constraint) {
  constraint_ = constraint;
  UiSystem::markDirty();
}

void GridLayoutGroup::setConstraintCount(int count) {
  constraintCount_ = std::max(1, count);
  UiSystem::markDirty();
}

int GridLayoutGroup::columnsFor(int childCount, bool preferred) const {
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      return constraintCount_;
    case Constraint::FixedRowCount:
      return ceilDiv(childCount, constraintCount_);
    case Constraint::Flexible:
      break;
  }
  return preferred ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(childCount)))) : 1;
}

int GridLayoutGroup::rowsFor(int childCount) const {
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      return ceilDiv(childCount, constraintCount_);
    case Constraint::FixedRowCount:
      return constraintCount_;
    case Constraint::Flexible:
      break;
  }
  return ceilDiv(childCount, cellsFitting(0));
}

int GridLayoutGroup::cellsFitting(int axis) const {
  float room = along(ownSize(), axis) - paddingAlong(axis) + along(spacing_, axis) + 0.001f;
  float step = along(cellSize_, axis) + along(spacing_, axis);
  if (step <= 0.0f) return 1;
  return std::max(1, static_cast<int>(std::floor(room / step)));
}

float GridLayoutGroup::spanOf(int axis, int cells) const {
  if (cells <= 0) return 0.0f;
  return static_cast<float>(cells) * along(cellSize_, axis) +
         static_cast<float>(cells - 1) * along(spacing_, axis);
}

float GridLayoutGroup::minSize(int axis) {
  int count = static_cast<int>(rectChildren().size());
  int cells = axis == 0 ? columnsFor(count, false) : rowsFor(count);
  return paddingAlong(axis) + spanOf(axis, cells);
}

float GridLayoutGroup::preferredSize(int axis) {
  int count = static_cast<int>(rectChildren().size());
  int cells = axis == 0 ? columnsFor(count, true) : rowsFor(count);
  return paddingAlong(axis) + spanOf(axis, cells);
}

void GridLayoutGroup::arrangeChildren() {
  std::vector<RectTransform*> children = rectChildren();
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  int columns = cellsFitting(0);
  int rows = cellsFitting(1);
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraintCount_;
    rows = ceilDiv(count, columns);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    columns = ceilDiv(count, rows);
  }
  bool byRows = startAxis_ == Axis::Horizontal;
  int perLine = byRows ? columns : rows;
  int usedColumns = byRows ? std::clamp(columns, 1, count) : std::clamp(columns, 1, ceilDiv(count, perLine));
  int usedRows = byRows ? std::clamp(rows, 1, ceilDiv(count, perLine)) : std::clamp(rows, 1, count);
  float startX = startOffset(0, spanOf(0, usedColumns));
  float startY = startOffset(1, spanOf(1, usedRows));
  bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  for (int i = 0; i < count; ++i) {
    int column = byRows ? i % perLine : i / perLine;
    int row = byRows ? i / perLine : i % perLine;
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = usedRows - 1 - row;
    placeChild(*children[static_cast<std::size_t>(i)], 0,
               startX + (cellSize_.x + spacing_.x) * static_cast<float>(column), cellSize_.x);
    placeChild(*children[static_cast<std::size_t>(i)], 1,
               startY + (cellSize_.y + spacing_.y) * static_cast<float>(row), cellSize_.y);
  }
}

}  // namespace dogsim
