#include "platform/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/text/rich_text.h"
#include "platform/text/text_measure.h"
#include "platform/ui/rich_wrap.h"
#include "platform/ui/ui_system.h"

namespace swell {

// The text layer measures whole pixel sizes: measure at the nearest one and
// scale, so a fractional size still grows the text smoothly.
RichText::Size RichText::Measure(bool wrap) const {
  if (fontSize_ <= 0) return {};
  const TextMeasure& measure = UiTextMeasure();
  const int whole = std::max(1, static_cast<int>(std::lround(fontSize_)));
  const float scale = fontSize_ / static_cast<float>(whole);
  TextStyle style;
  style.size = whole;
  style.bold = bold_;
  std::vector<TextLine> lines = ParseRichText(text_, style);
  const RectTransform* rt = rectTransform();
  if (wrap && rt != nullptr) lines = WrapRichLines(measure, lines, rt->rect().width / scale);
  TextSize size = measure.MeasureLines(lines);
  return {size.width * scale, size.height * scale};
}

float RichText::preferredWidth() const {
  return Measure(false).width;
}

float RichText::preferredHeight() const {
  return Measure(enableWordWrapping_).height;
}

void RichText::AppendQuads(std::vector<UiQuad>& out, const Rect& screenRect, const Rect& clip,
                           float scale) const {
  if (text_.empty()) return;
  UiQuad& q = out.emplace_back();
  q.kind = UiQuadKind::RichText;
  q.rect = screenRect;
  q.clip = overflowMode_ == TextOverflowModes::Overflow ? clip : Intersect(clip, screenRect);
  q.color = color_;
  q.text = text_;
  // A popping label is rasterised at its raster scale of the size it has
  // without its own scale, so that scale can change without a new picture.
  const float own = std::abs(transform().localScale().y);
  float rasterScale = scale;
  if (rasterScale_ > 0 && own > 0) {
    rasterScale = rasterScale_ * scale / own;
    q.textScale = own / rasterScale_;
  }
  q.fontSize = fontSize_ * rasterScale;
  q.alignment = alignment_;
  q.wrap = enableWordWrapping_;
  q.bold = bold_;
  q.outline = outlineWidth_ * rasterScale;
  q.outlineColor = outlineColor_;
  q.sourceId = InstanceId();
}

void RichText::Describe(TypeBuilder<RichText>& t) {
  t.Field("text", &RichText::text_)
      .Field("fontSize", &RichText::fontSize_)
      .Field("enableWordWrapping", &RichText::enableWordWrapping_)
      .Field("overflowMode", &RichText::overflowMode_)
      .Field("alignment", &RichText::alignment_)
      .Field("bold", &RichText::bold_)
      .Field("outlineWidth", &RichText::outlineWidth_)
      .Field("outlineColor", &RichText::outlineColor_)
      .Field("rasterScale", &RichText::rasterScale_)
      .Op("SetText", &RichText::SetText)
      .Op("SetFontSize", &RichText::SetFontSize);
}

}  // namespace swell
