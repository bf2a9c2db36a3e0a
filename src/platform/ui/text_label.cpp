/*
 * Measures a label's text for layout and turns the label into one text quad for the draw list.
 * Both measurements go through UiTextMeasure, so they work with or without a UI system.
 */
#include "platform/ui/text_label.h"

#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/text/text_measure.h"
#include "platform/ui/ui_system.h"

namespace swell {

float Text::preferredWidth() const {
  if (fontSize_ <= 0) return 0;
  return UiTextMeasure().Measure(text_, fontSize_, bold_).width;
}

float Text::preferredHeight() const {
  if (fontSize_ <= 0) return 0;
  const TextMeasure& measure = UiTextMeasure();
  const RectTransform* rt = rectTransform();
  // Wrapping needs a width, so a label without a rectangle is measured unwrapped.
  if (horizontalOverflow_ == HorizontalWrapMode::Wrap && rt != nullptr) {
    return measure.MeasureWrapped(text_, fontSize_, rt->rect().width, bold_).height;
  }
  return measure.Measure(text_, fontSize_, bold_).height;
}

void Text::AppendQuads(std::vector<UiQuad>& out, const Rect& screenRect, const Rect& clip,
                       float scale) const {
  if (text_.empty()) return;
  UiQuad& q = out.emplace_back();
  q.kind = UiQuadKind::Text;
  q.rect = screenRect;
  // Truncate narrows the clip to the label's own rectangle, which cuts sideways overflow as well
  // as lines that run past its height.
  q.clip = verticalOverflow_ == VerticalWrapMode::Truncate ? Intersect(clip, screenRect) : clip;
  q.color = color_;
  q.text = text_;
  // Size 14 at scale 2 becomes 28 screen pixels.
  q.fontSize = static_cast<float>(fontSize_) * scale;
  q.alignment = alignment_;
  q.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  q.bold = bold_;
  q.sourceId = InstanceId();
}

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize_)
      .Field("bold", &Text::bold_)
      .Field("alignment", &Text::alignment_)
      .Field("horizontalOverflow", &Text::horizontalOverflow_)
      .Field("verticalOverflow", &Text::verticalOverflow_)
      .Op("SetText", &Text::SetText)
      .Op("SetFontSize", &Text::SetFontSize);
}

}  // namespace swell
