// Grid placement from each start corner and axis, alignment of the used
// block, children that come and go, and preferred sizes for a fitter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "ui_fixture.h"

namespace swell {
namespace {

using testing::UiTest;
using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;

// Checks where a grid puts its children by giving it a known size, running a layout and comparing
// cellPositions() with worked-out numbers. Those positions are measured from the grid's top-left
// with y pointing down, while the children's world rectangles have y pointing up. Three tests
// build their grid in code through MakeGrid; the fitter test loads one from JSON and runs whole
// engine frames, since there the content's width has to follow the grid's preferred width.
// Positions are read only after a layout that follows the last change.
class GridLayoutTest : public UiTest {
 protected:
  // The grid is created before its cells, so in a scene loaded empty it is objects()[0] and cell i
  // is objects()[i + 1]. The flexible test picks cells by that index, so keep the creation order.
  GridLayoutGroup& MakeGrid(Scene& scene, Vec2 size, int children) {
    GameObject& go = scene.CreateObject("grid");
    go.AddComponent<RectTransform>()->SetSizeDelta(size);
    auto* grid = go.AddComponent<GridLayoutGroup>();
    for (int i = 0; i < children; ++i) {
      scene.CreateObject("cell" + std::to_string(i), &go.transform()).AddComponent<RectTransform>();
    }
    return *grid;
  }
};

// cells[i] is the expected top-left of child i, so the list runs in child order, not in reading
// order across the grid.
struct CornerCase {
  Corner corner;
  Axis axis;
  std::vector<Vec2> cells;
};

// Corner and axis change only the order of filling; the used block stays at the padding, x 5 and y
// 7. With steps of 110 and 55 the columns start at 5, 115 and 225, the rows at 7 and 62. Filled
// vertically, four children in two rows use just two columns, so LowerRight begins at x 115 rather
// than 225.
TEST_F(GridLayoutTest, CellsFromEachStartCorner) {
  // Three fixed columns, four children, 100 x 50 cells 10 / 5 apart.
  const CornerCase cases[] = {
      {Corner::UpperLeft, Axis::Horizontal, {{5, 7}, {115, 7}, {225, 7}, {5, 62}}},
      {Corner::UpperRight, Axis::Horizontal, {{225, 7}, {115, 7}, {5, 7}, {225, 62}}},
      {Corner::LowerLeft, Axis::Horizontal, {{5, 62}, {115, 62}, {225, 62}, {5, 7}}},
      {Corner::LowerRight, Axis::Horizontal, {{225, 62}, {115, 62}, {5, 62}, {225, 7}}},
      {Corner::UpperLeft, Axis::Vertical, {{5, 7}, {5, 62}, {115, 7}, {115, 62}}},
      {Corner::LowerRight, Axis::Vertical, {{115, 62}, {115, 7}, {5, 62}, {5, 7}}},
  };
  Scene& scene = LoadScene(R"({"objects": []})");
  GridLayoutGroup& grid = MakeGrid(scene, {400, 300}, 4);
  grid.SetCellSize({100, 50});
  grid.SetSpacing({10, 5});
  grid.SetPadding({5, 5, 7, 3});
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(3);
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.corner) * 10 + static_cast<int>(c.axis));
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    ui().UpdateLayout();
    EXPECT_EQ(grid.cellPositions(), c.cells);
    // Each child is sized to its cell and sits at it, measured from the grid's top-left.
    for (size_t i = 0; i < c.cells.size(); ++i) {
      // The grid is centred on the origin, so its top-left is (-200, 150). The cell at (5, 7)
      // gives x = -195 and y = 150 - 7 - 50 = 93; the cell height comes off because a Rect starts
      // at its bottom edge.
      const Rect r = grid.layoutChildren()[i]->worldRect();
      EXPECT_EQ(r, Rect({-200 + c.cells[i].x, 150 - c.cells[i].y - 50, 100, 50})) << i;
    }
  }
}

TEST_F(GridLayoutTest, FlexibleGridAlignsTheUsedBlockAndSkipsInactiveChildren) {
  Scene& scene = LoadScene(R"({"objects": []})");
  GridLayoutGroup& grid = MakeGrid(scene, {400, 300}, 5);
  grid.SetChildAlignment(TextAnchor::MiddleCenter);
  // The block is aligned as a whole, not row by row: (300 - 200) / 2 = 50 is left above it, while
  // the fifth cell, alone in its row, still starts at x 0.
  ui().UpdateLayout();
  // Four columns fit; two rows are used, centred vertically in the 300 high grid.
  EXPECT_EQ(grid.cellPositions(),
            (std::vector<Vec2>{{0, 50}, {100, 50}, {200, 50}, {300, 50}, {0, 150}}));

  scene.objects()[2]->SetActive(false);  // cell1
  scene.objects()[3]->SetActive(false);  // cell2
  ui().UpdateLayout();
  // Three left: one row of three, centred both ways.
  EXPECT_EQ(grid.cellPositions(), (std::vector<Vec2>{{50, 100}, {150, 100}, {250, 100}}));
  // The list closes up over inactive children, so index 1 here belongs to the second cell
  // position.
  EXPECT_EQ(grid.layoutChildren()[1]->gameObject().name(), "cell3");
}

TEST_F(GridLayoutTest, OneRowOfPagesSizedByAFitter) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "content", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                            "pivot": [0, 0.5], "sizeDelta": [0, 500]}},
      {"type": "GridLayoutGroup", "fields": {
        "cellSize": [750, 500], "spacing": [100, 0],
        "padding": {"left": 125, "right": 125, "top": 0, "bottom": 0},
        "constraint": "FixedRowCount", "constraintCount": 1}},
      {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}],
     "children": [
      {"name": "page0", "components": [{"type": "RectTransform"}]},
      {"name": "page1", "components": [{"type": "RectTransform"}]},
      {"name": "page2", "components": [{"type": "RectTransform"}]}]}]})");
  engine().Frame();
  auto& grid = Get<GridLayoutGroup>(scene, "content");
  // Pages step by 750 + 100 = 850 from the left padding. The content starts 0 wide, so the three
  // columns must come from the single fixed row, not from the room available.
  EXPECT_EQ(grid.cellPositions(), (std::vector<Vec2>{{125, 0}, {975, 0}, {1825, 0}}));
  EXPECT_FLOAT_EQ(Rt(scene, "content").rect().width, 125 + 3 * 750 + 2 * 100 + 125);

  // A fourth page grows the content at the next layout.
  GameObject& page3 = scene.CreateObject("page3", &Find(scene, "content")->transform());
  page3.AddComponent<RectTransform>();
  engine().Frame();
  EXPECT_FLOAT_EQ(Rt(scene, "content").rect().width, 125 + 4 * 750 + 3 * 100 + 125);
  EXPECT_EQ(grid.cellPositions().back(), Vec2(2675, 0));
}

TEST_F(GridLayoutTest, DegenerateSettingsStillGiveFinitePlaces) {
  Scene& scene = LoadScene(R"({"objects": []})");
  GridLayoutGroup& grid = MakeGrid(scene, {400, 300}, 3);
  const GridLayoutGroup::Constraint constraints[] = {GridLayoutGroup::Constraint::Flexible,
                                                     GridLayoutGroup::Constraint::FixedColumnCount,
                                                     GridLayoutGroup::Constraint::FixedRowCount};
  // Dividing the width by a zero cell, or the children by a zero count, would give infinity or
  // NaN, which would then spread into the children's positions.
  grid.SetCellSize({0, 0});
  grid.SetConstraintCount(0);
  for (auto constraint : constraints) {
    grid.SetConstraint(constraint);
    grid.CalculateLayout();
    // Stops here on a wrong count, since an empty list would pass the loop below without checking
    // anything.
    ASSERT_EQ(grid.cellPositions().size(), 3u);
    for (Vec2 p : grid.cellPositions()) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    EXPECT_TRUE(std::isfinite(grid.preferredWidth()));
    EXPECT_TRUE(std::isfinite(grid.preferredHeight()));
  }
}

}  // namespace
}  // namespace swell
