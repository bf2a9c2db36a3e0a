#pragma once
// Lays out the active children with a RectTransform in a grid of equal cells.
//
// Cells are placed from `startCorner`, filling along `startAxis` first; the
// number of cells per row (or column) comes from `constraint`: Flexible fits
// as many as the grid's width (height) holds, FixedColumnCount and
// FixedRowCount use `constraintCount`. The block of used cells is placed
// inside the padding by `childAlignment`. Each child is anchored to the
// grid's top-left corner and sized to the cell.
//
// The UI system lays out a grid again whenever its settings, its size or its
// set of active children changed; CalculateLayout() does it at once.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_anchor.h"

namespace swell {

template <class T>
class TypeBuilder;
template <class T>
class RecordFields;

// Margins in whole UI units.
struct RectOffset {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
  static void Describe(RecordFields<RectOffset>& f);
};

class GridLayoutGroup : public Behaviour {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 value) { cellSize_ = value; }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 value) { spacing_ = value; }
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset value) { padding_ = value; }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner value) { startCorner_ = value; }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis value) { startAxis_ = value; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint value) { constraint_ = value; }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int value) { constraintCount_ = value; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor value) { childAlignment_ = value; }

  // The size that fits every child (what a content size fitter asks for).
  float preferredWidth() const;
  float preferredHeight() const;

  // Lays out the children now.
  void CalculateLayout();
  // Lays out when something it depends on changed; true when it did.
  bool LayoutIfChanged();

  // After a layout: the top-left corner of each laid-out child's cell,
  // measured from the grid's top-left corner (x to the right, y downwards),
  // in the children's order.
  const std::vector<Vec2>& cellPositions() const { return cellPositions_; }
  const std::vector<Ref<RectTransform>>& layoutChildren() const { return laidOutChildren_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<GridLayoutGroup>& t);

 private:
  void CollectChildren(std::vector<RectTransform*>& out) const;
  int ActiveChildCount() const;
  uint64_t Signature() const;

  Vec2 cellSize_{100, 100};
  Vec2 spacing_{0, 0};
  RectOffset padding_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int32_t constraintCount_ = 2;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

  std::vector<RectTransform*> children_;  // scratch for one layout
  std::vector<Ref<RectTransform>> laidOutChildren_;
  std::vector<Vec2> cellPositions_;
  uint64_t laidOutSignature_ = 0;
  bool laidOut_ = false;
};

}  // namespace swell
