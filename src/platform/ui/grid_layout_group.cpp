/*
 * Arranges a grid's active children in equal cells and computes the size the grid would prefer.
 * LayoutIfChanged hashes the settings, the grid's own size and its children, and calls
 * CalculateLayout when the hash differs from the stored one. CalculateLayout collects the
 * children, derives the cell counts, aligns the used block, places each child and finally stores
 * the new hash. The preferred sizes come from the child count alone or with the current width, and
 * move nothing.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/transform.h"
#include "platform/ui/component_lookup.h"
#include "platform/ui/ui_system.h"

namespace swell {
namespace {

// Order-dependent mix of 32-bit words (the settings are floats and ints).
class SignatureHash {
 public:
  // Hashes the raw bits, so 0.0f and -0.0f differ although they compare equal; the cost is one
  // extra layout.
  template <class T>
  void Add(const T& value) {
    static_assert(sizeof(T) % 4 == 0);
    uint32_t words[sizeof(T) / 4];
    std::memcpy(words, &value, sizeof(T));
    for (uint32_t w : words) hash_ = (hash_ ^ w) * 0x9E3779B97F4A7C15ull + (hash_ >> 29);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Rounds up without forming a + b - 1, which would overflow when b is INT_MAX, a value FitCount
// can return. 7 over 3 gives 2 + 1 = 3.
int CeilDiv(int a, int b) {
  return a / b + (a % b > 0 ? 1 : 0);
}

// How many cells of `step` fit in `available` (at least one; no step fits any number).
int FitCount(float available, float step) {
  if (step <= 0) return INT_MAX;
  // The small allowance keeps rounding from losing a cell: 299.9995 over a step of 100 still gives
  // 3.
  const double n = std::floor((static_cast<double>(available) + 0.001) / step);
  // Clamped while still a double, since converting an out-of-range value to int is undefined.
  return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(INT_MAX)));
}

}  // namespace

void RectOffset::Describe(RecordFields<RectOffset>& f) {
  f("left", &RectOffset::left)("right", &RectOffset::right)("top", &RectOffset::top)(
      "bottom", &RectOffset::bottom);
}

// ActiveChildCount and Signature apply this same filter; change all three together, or sizes and
// change detection will disagree with the layout.
void GridLayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    if (auto* rt = FindComponent<RectTransform>(go)) out.push_back(rt);
  }
}

int GridLayoutGroup::ActiveChildCount() const {
  int n = 0;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (go.activeSelf() && FindComponent<RectTransform>(go) != nullptr) ++n;
  }
  return n;
}

float GridLayoutGroup::preferredWidth() const {
  const int count = ActiveChildCount();
  int columns;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    columns = static_cast<int>(
        std::ceil(count / static_cast<float>(std::max(1, constraintCount_)) - 0.001f));
  } else {
    // Flexible aims at a roughly square block: 10 children give 4 columns.
    columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  // n columns have n - 1 gaps, hence one spacing taken off: padding 20, cells of 100, spacing 10
  // and 3 columns give 20 + 330 - 10 = 340.
  return padding_.horizontal() + (cellSize_.x + spacing_.x) * columns - spacing_.x;
}

float GridLayoutGroup::preferredHeight() const {
  const int count = ActiveChildCount();
  int rows;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = static_cast<int>(
        std::ceil(count / static_cast<float>(std::max(1, constraintCount_)) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount_);
  } else {
    const auto* rt = GetComponent<RectTransform>();
    const float width = rt != nullptr ? rt->rect().width : 0;
    // Spacing is added to the width because the last cell needs no gap after it: 320 wide with
    // cells of 100 and spacing 10 is 330 / 110 = 3 columns.
    const int columns =
        FitCount(width - padding_.horizontal() + spacing_.x, cellSize_.x + spacing_.x);
    rows = static_cast<int>(std::ceil(count / static_cast<float>(columns) - 0.001f));
  }
  return padding_.vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
}

uint64_t GridLayoutGroup::Signature() const {
  SignatureHash h;
  h.Add(cellSize_);
  h.Add(spacing_);
  h.Add(padding_.left);
  h.Add(padding_.right);
  h.Add(padding_.top);
  h.Add(padding_.bottom);
  h.Add(startCorner_);
  h.Add(startAxis_);
  h.Add(constraint_);
  h.Add(constraintCount_);
  h.Add(childAlignment_);
  if (const auto* rt = FindComponent<RectTransform>(gameObject())) h.Add(rt->rect().size());
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf() || FindComponent<RectTransform>(go) == nullptr) continue;
    // Ids are mixed in sibling order, so reordering children triggers a layout. Their own
    // positions and sizes are not hashed, so moving a child does not.
    h.Add(go.InstanceId());
  }
  return h.value();
}

bool GridLayoutGroup::LayoutIfChanged() {
  const uint64_t signature = Signature();
  if (laidOut_ && signature == laidOutSignature_) return false;
  CalculateLayout();
  return true;
}

void GridLayoutGroup::CalculateLayout() {
  CollectChildren(children_);
  cellPositions_.clear();
  laidOutChildren_.clear();
  auto* self = GetComponent<RectTransform>();
  const Rect ownRect = self != nullptr ? self->rect() : Rect{};
  const Vec2 size = ownRect.size();
  const int count = static_cast<int>(children_.size());

  int cellCountX = 1;
  int cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = std::max(1, constraintCount_);
    if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = std::max(1, constraintCount_);
    if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
  } else {
    cellCountX = FitCount(size.x - padding_.horizontal() + spacing_.x, cellSize_.x + spacing_.x);
    cellCountY = FitCount(size.y - padding_.vertical() + spacing_.y, cellSize_.y + spacing_.y);
  }

  // The corner's value splits into two flags: LowerRight (3) gives 1 and 1, mirroring both axes.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  const int used = std::max(1, count);
  int cellsPerMainAxis;
  int actualX;
  int actualY;
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Only occupied cells count for alignment: 2 children where 5 columns fit make a block 2 wide.
    // cellsPerMainAxis keeps the unclamped count for wrapping.
    actualX = std::clamp(cellCountX, 1, used);
    actualY = std::clamp(cellCountY, 1, CeilDiv(used, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, used);
    actualX = std::clamp(cellCountX, 1, CeilDiv(used, cellsPerMainAxis));
  }

  const Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                      actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  const int alignment = static_cast<int>(childAlignment_);
  // Negative when the block is larger than the padded area; centring then lets it spill over
  // equally on both sides.
  const Vec2 surplus{size.x - (required.x + padding_.horizontal()),
                     size.y - (required.y + padding_.vertical())};
  // The remainder picks the horizontal share and the quotient the vertical one, in halves:
  // alignment 5 takes all the surplus in x (2 * 0.5) and half in y (1 * 0.5).
  const Vec2 start{padding_.left + surplus.x * (alignment % 3) * 0.5f,
                   padding_.top + surplus.y * (alignment / 3) * 0.5f};

  for (int i = 0; i < count; ++i) {
    int x;
    int y;
    if (startAxis_ == Axis::Horizontal) {
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirrors within the used block, not the whole grid: with 3 used columns, x = 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    const Vec2 cell{start.x + (cellSize_.x + spacing_.x) * x,
                    start.y + (cellSize_.y + spacing_.y) * y};
    cellPositions_.push_back(cell);
    RectTransform* child = children_[i];
    laidOutChildren_.emplace_back(child);
    child->PlaceFromTopLeft(ownRect, cell, cellSize_);
  }
  // Drops the raw pointers once the layout is done; laidOutChildren_ holds Refs for later readers.
  children_.clear();
  // Hashed after placement, so the next check compares against the state this layout left behind.
  laidOutSignature_ = Signature();
  laidOut_ = true;
}

void GridLayoutGroup::OnEnable() {
  // Forces a layout at the next check even if the hash still matches, which puts back children
  // moved while the grid was disabled.
  laidOut_ = false;
  if (UiSystem* ui = FindSystem<UiSystem>()) ui->Register(*this);
}

void GridLayoutGroup::OnDisable() {
  if (UiSystem* ui = FindSystem<UiSystem>()) ui->Unregister(*this);
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
  t.Field("padding", &GridLayoutGroup::padding_)
      .Field("cellSize", &GridLayoutGroup::cellSize_)
      .Field("spacing", &GridLayoutGroup::spacing_)
      .Field("startCorner", &GridLayoutGroup::startCorner_)
      .Field("startAxis", &GridLayoutGroup::startAxis_)
      .Field("childAlignment", &GridLayoutGroup::childAlignment_)
      .Field("constraint", &GridLayoutGroup::constraint_)
      .Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

}  // namespace swell
