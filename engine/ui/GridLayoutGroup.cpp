// Grid placement of child rectangles.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Arranges the participating children of an object in equal cells by rewriting their anchors, size
// and position. One filter decides which children take part, and counting and placing both go
// through it, so cell indices stay in step with the count. The count gives a column and row shape,
// the shape gives the padded size needed, and the surplus against the real rectangle gives the
// block's starting corner. Each pass recomputes all of this from the current children and fields.
RectTransform* LaidOutChild(const GameObject& object, std::size_t index) {
  const GameObject& child = object.ChildObject(index);
  if (!child.activeSelf() || child.IsMarkedForDestroy()) {
    return nullptr;
  }
  return child.GetComponent<RectTransform>();
}
}  // namespace

int GridLayoutGroup::LaidOutChildCount() const {
  int count = 0;
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i) {
    count += LaidOutChild(gameObject(), i) != nullptr ? 1 : 0;
  }
  return count;
}

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  // Returning here also protects the clamps at the end, whose upper bound must not fall below 1.
  if (count <= 0) {
    columns = 0;
    rows = 0;
    return;
  }
  // At least 1, because both fixed modes divide by it.
  const int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = fixed;
    rows = (count + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    // Filling row by row with this many columns never needs more than the fixed number of rows.
    rows = fixed;
    // Both divisions round up. Four children with 3 fixed rows give 2 columns and then only 2
    // rows, as two full rows already hold them.
    columns = (count + rows - 1) / rows;
    rows = (count + columns - 1) / columns;
  } else {
    const RectTransform* own = GetComponent<RectTransform>();
    const float width = own != nullptr ? own->rect().width : 0.0f;
    const float step = cellSize.x + spacing.x;
    // n columns need n cells but only n - 1 gaps, so one extra spacing makes the width divisible
    // by the step: width 320, cell 100, spacing 10 and no padding give 330 / 110 = 3 columns.
    const float available = width - padding.left - padding.right + spacing.x;
    // A small allowance keeps an exact fit from losing a column to rounding.
    columns = step > 0.0f ? std::max(1, static_cast<int>(std::floor((available + 0.001f) / step))) : 1;
    rows = (count + columns - 1) / columns;
  }
  // A partly filled grid only spans the cells it uses.
  columns = std::clamp(columns, 1, count);
  rows = std::clamp(rows, 1, count);
}

Vector2 GridLayoutGroup::PreferredSize() const {
  int columns = 0;
  int rows = 0;
  GridShape(LaidOutChildCount(), columns, rows);
  const auto span = [](int cells, float cell, float gap) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
  };
  return Vector2(padding.left + padding.right + span(columns, cellSize.x, spacing.x),
                 padding.top + padding.bottom + span(rows, cellSize.y, spacing.y));
}

void GridLayoutGroup::SetLayout() {
  const RectTransform* own = GetComponent<RectTransform>();
  if (own == nullptr) {
    return;
  }
  const int count = LaidOutChildCount();
  if (count == 0) {
    return;
  }
  int columns = 0;
  int rows = 0;
  GridShape(count, columns, rows);
  const Rect area = own->rect();
  // A grid larger than the area makes the surplus negative, so a centred block overflows equally
  // on both sides.
  const Vector2 needed = PreferredSize();
  // Surplus space is shared out by the alignment: left/top 0, centre 0.5, right/bottom 1.
  const float startX = padding.left + (area.width - needed.x) * HorizontalFraction(childAlignment);
  const float startY = padding.top + (area.height - needed.y) * (1.0f - VerticalFraction(childAlignment));
  int index = 0;
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i) {
    RectTransform* child = LaidOutChild(gameObject(), i);
    if (child == nullptr) {
      continue;
    }
    const int column = index % columns;
    const int row = index / columns;
    const float left = startX + static_cast<float>(column) * (cellSize.x + spacing.x);
    const float top = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
    // With equal anchors sizeDelta is the size itself, so the next line gives exactly one cell.
    child->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    child->sizeDelta = cellSize;
    // Offsets run down from the top while y points up, hence the minus. A 100 by 100 cell at left
    // 110, top 0 with a centred pivot gets position (160, -50).
    child->anchoredPosition =
        Vector2(left + cellSize.x * child->pivot.x, -(top + cellSize.y * (1.0f - child->pivot.y)));
    // Advances only for placed children, so a skipped one leaves no empty cell.
    ++index;
  }
}

}  // namespace engine
