// Arranges the active children of its rectangle in a grid of equal cells, filled row by row from the top
// left, with the block of cells aligned inside the padded rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class GridLayoutGroup final : public Component {
 public:
  enum class Constraint {
    Flexible,          // as many columns as fit the width
    FixedColumnCount,  // constraintCount columns
    FixedRowCount,     // constraintCount rows
  };
  struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  Padding padding;
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Positions the children now: each gets anchors and pivot-relative position at its cell's top-left corner
  // (anchors at the parent's top-left) and the cell size. Runs by itself when the group is enabled, on its
  // start step and after every frame's per-frame steps, so children added or shown meanwhile find their place.
  void SetLayout();
  // The size the padded grid needs for its active children (columns × rows of cells and spacings).
  Vector2 PreferredSize() const;

  void OnEnable() override { SetLayout(); }
  void Start() override { SetLayout(); }
  void LateUpdate() override { SetLayout(); }

 private:
  int LaidOutChildCount() const;
  void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine
