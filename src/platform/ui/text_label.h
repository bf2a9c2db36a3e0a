#pragma once
// A plain UI text label. Its preferred size is that of its text at its font
// size, measured by the text layer; with horizontal wrapping the preferred
// height is that of the text wrapped at the label's width.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace swell {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int value) { fontSize_ = value; }
  bool bold() const { return bold_; }
  void SetBold(bool value) { bold_ = value; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor value) { alignment_ = value; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode value) { horizontalOverflow_ = value; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode value) { verticalOverflow_ = value; }

  float preferredWidth() const;
  float preferredHeight() const;

  void AppendQuads(std::vector<UiQuad>& out, const Rect& screenRect, const Rect& clip,
                   float scale) const override;

  static void Describe(TypeBuilder<Text>& t);

 private:
  std::string text_;
  int fontSize_ = 14;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
};

}  // namespace swell
