// Placement of a grid's cells: fixed and flexible column counts, padding, spacing, alignment, hidden cells.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::GridLayoutGroup;
using engine::Rect;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

struct Cell {
  float x;  // left, pixels
  float y;  // bottom, pixels
};

class GridLayoutGroupTest : public ::testing::Test {
 protected:
  // A 400 × 300 grid area whose top-left corner is at (100, 700) on the screen, with `count` children.
  GridLayoutGroup& MakeGrid(int count) {
    engine::Canvas& canvas = ui.MakeCanvas("Canvas");
    engine::GameObject& area = ui.MakeBox("Grid", canvas.gameObject(), 100.0f, 400.0f, 400.0f, 300.0f);
    auto& grid = area.AddComponent<GridLayoutGroup>();
    grid.cellSize = Vector2(100.0f, 50.0f);
    grid.spacing = Vector2(10.0f, 5.0f);
    for (int i = 0; i < count; ++i) {
      // Children arrive with arbitrary layouts, which the grid overrides.
      engine::GameObject& child = ui.MakeBox("Cell", area, 7.0f * i, 3.0f, 20.0f, 20.0f);
      child.GetComponent<RectTransform>()->pivot = Vector2(0.5f, 0.5f);
      cells.push_back(&child);
    }
    return grid;
  }

  void ExpectCells(const std::vector<Cell>& expected, const Vector2& size) {
    std::size_t next = 0;
    for (engine::GameObject* child : cells) {
      if (!child->activeSelf()) {
        continue;
      }
      ASSERT_LT(next, expected.size());
      SCOPED_TRACE(testing::Message() << "cell " << next);
      const Rect rect = child->GetComponent<RectTransform>()->GetScreenRect();
      EXPECT_FLOAT_EQ(rect.x, expected[next].x);
      EXPECT_FLOAT_EQ(rect.y, expected[next].y);
      EXPECT_FLOAT_EQ(rect.width, size.x);
      EXPECT_FLOAT_EQ(rect.height, size.y);
      ++next;
    }
    EXPECT_EQ(next, expected.size());
  }

  uitest::UiScene ui;
  std::vector<engine::GameObject*> cells;
};

TEST_F(GridLayoutGroupTest, FixedColumnsFillRowByRowFromTheTopLeftInsideThePadding) {
  GridLayoutGroup& grid = MakeGrid(5);
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.padding.left = 5.0f;
  grid.padding.top = 7.0f;
  grid.SetLayout();
  // Rows step down by cell height + spacing (55), columns right by cell width + spacing (110).
  ExpectCells({{105, 643}, {215, 643}, {325, 643}, {105, 588}, {215, 588}}, Vector2(100.0f, 50.0f));
  EXPECT_EQ(grid.PreferredSize(), Vector2(5.0f + 320.0f, 7.0f + 105.0f));
}

TEST_F(GridLayoutGroupTest, FlexibleGridFitsColumnsToTheWidthAndSkipsHiddenChildren) {
  GridLayoutGroup& grid = MakeGrid(4);
  grid.padding.left = 20.0f;
  grid.padding.right = 30.0f;  // 350 units left: three 100-unit cells with two 10-unit gaps fit (320)
  cells[1]->SetActive(false);
  ui.runtime.Frame();  // the grid lays itself out after the frame's per-frame steps
  ExpectCells({{120, 650}, {230, 650}, {340, 650}}, Vector2(100.0f, 50.0f));

  cells[1]->SetActive(true);
  ui.runtime.Frame();
  ExpectCells({{120, 650}, {230, 650}, {340, 650}, {120, 595}}, Vector2(100.0f, 50.0f));
}

TEST_F(GridLayoutGroupTest, AlignmentSharesOutTheSpareSpace) {
  GridLayoutGroup& grid = MakeGrid(2);
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;  // only two cells are used: the block is 210 × 50 in a 400 × 300 area
  grid.childAlignment = TextAnchor::MiddleCenter;
  grid.SetLayout();
  ExpectCells({{195, 525}, {305, 525}}, Vector2(100.0f, 50.0f));

  grid.childAlignment = TextAnchor::LowerRight;
  grid.SetLayout();
  ExpectCells({{290, 400}, {400, 400}}, Vector2(100.0f, 50.0f));
}

TEST_F(GridLayoutGroupTest, FixedRowsNeverExceedTheirCount) {
  GridLayoutGroup& grid = MakeGrid(5);
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 2;
  grid.SetLayout();
  ExpectCells({{100, 650}, {210, 650}, {320, 650}, {100, 595}, {210, 595}}, Vector2(100.0f, 50.0f));
}

}  // namespace
