#include "foundation/presentation/font_fitters.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace {

// Far beyond any real label; keeps the conversion to an int font size defined
// when a tiny text meets a huge box.
constexpr float kLargestFittedSize = 100000.0f;

struct Ratios {
  float x = 0;
  float y = 0;
};

// Preferred text size over the box, or nothing for a box without area (its
// ratios would be infinite or undefined).
template <class Label>
std::optional<Ratios> MeasureRatios(const Label& label, const Rect& box) {
  if (!(box.width > 0) || !(box.height > 0)) return std::nullopt;
  return Ratios{label.preferredWidth() / box.width, label.preferredHeight() / box.height};
}

// startFontSize / r x rate cut towards zero, r the larger ratio. Text that
// measures nothing in both directions has no fitted size.
std::optional<float> FittedSize(float startFontSize, Ratios ratios, float contentRate) {
  const float r = ratios.x > ratios.y ? ratios.x : ratios.y;
  if (!(r > 0) || !std::isfinite(r)) return std::nullopt;
  const float size = std::trunc(startFontSize / r * contentRate);
  return std::clamp(size, 0.0f, kLargestFittedSize);
}

// Back to the authored size, measure, then the size that fills the box.
template <class Label, class Size>
void FitLabel(Label& label, Size startFontSize, const Rect& rect, float contentRate, float& rateX,
              float& rateY) {
  label.SetFontSize(startFontSize);
  const std::optional<Ratios> ratios = MeasureRatios(label, rect);
  if (!ratios) return;
  rateX = ratios->x;
  rateY = ratios->y;
  if (auto size = FittedSize(static_cast<float>(startFontSize), *ratios, contentRate)) {
    label.SetFontSize(static_cast<Size>(*size));
  }
}

void ReportMissingLabel(const Component& fitter, const char* type) {
  Log::Error(fitter.name() + ": " + type + " has no label to fit (field text); it does nothing.");
}

Rect BoxOf(const Graphic& label) {
  const RectTransform* box = label.rectTransform();
  return box != nullptr ? box->rect() : Rect{};
}

}  // namespace

void TextFontSizeGoodFitter::Start() {
  Text* label = text.Get();
  if (label == nullptr) {
    ReportMissingLabel(*this, "TextFontSizeGoodFitter");
    return;
  }
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  startFontSize = label->fontSize();
  rect = BoxOf(*label);
  if (updateOnAwake) Fit();
}

void TextFontSizeGoodFitter::Update() {
  if (everyUpdate) Fit();
}

void TextFontSizeGoodFitter::OnValidate() {
  if (!text) text = GetComponent<Text>();
}

void TextFontSizeGoodFitter::Fit() {
  if (Text* label = text.Get()) FitLabel(*label, startFontSize, rect, CONTENT_RATE, rateX, rateY);
}

void TextFontSizeGoodFitter::Describe(TypeBuilder<TextFontSizeGoodFitter>& t) {
  t.Field("updateOnAwake", &TextFontSizeGoodFitter::updateOnAwake)
      .Field("everyUpdate", &TextFontSizeGoodFitter::everyUpdate)
      .Field("text", &TextFontSizeGoodFitter::text);
}

void RichTextFontSizeGoodFitter::Start() {
  RichText* label = text.Get();
  if (label == nullptr) {
    ReportMissingLabel(*this, "RichTextFontSizeGoodFitter");
    return;
  }
  label->SetOverflowMode(TextOverflowModes::Overflow);
  label->SetEnableWordWrapping(false);
  startFontSize = label->fontSize();
  rect = BoxOf(*label);
  if (updateOnAwake) Fit();
}

void RichTextFontSizeGoodFitter::Update() {
  if (everyUpdate) Fit();
}

void RichTextFontSizeGoodFitter::OnValidate() {
  if (!text) text = GetComponent<RichText>();
}

void RichTextFontSizeGoodFitter::Fit() {
  if (RichText* label = text.Get()) {
    FitLabel(*label, startFontSize, rect, CONTENT_RATE, rateX, rateY);
  }
}

void RichTextFontSizeGoodFitter::Describe(TypeBuilder<RichTextFontSizeGoodFitter>& t) {
  t.Field("updateOnAwake", &RichTextFontSizeGoodFitter::updateOnAwake)
      .Field("everyUpdate", &RichTextFontSizeGoodFitter::everyUpdate)
      .Field("text", &RichTextFontSizeGoodFitter::text);
}

}  // namespace swell
