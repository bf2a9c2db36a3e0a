#pragma once
// Size a label's font so that its text fills its box. The text is measured at
// the size the label was authored with and scaled so that it takes
// CONTENT_RATE of the box in its tighter direction: small text is enlarged,
// text that is too large is shrunk. The label is made to let its text run
// past the box, and the box is the one it had before the first frame.
#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/text_label.h"

namespace swell {

template <class T>
class TypeBuilder;

// For a plain label: its whole-number font size.
class TextFontSizeGoodFitter : public Behaviour {
 public:
  static constexpr float CONTENT_RATE = 0.95f;

  bool updateOnAwake = true;
  bool everyUpdate = true;
  Ref<Text> text;

  void Start() override;
  void Update() override;
  void OnValidate() override;

  static void Describe(TypeBuilder<TextFontSizeGoodFitter>& t);

 private:
  void Fit();

  int startFontSize = 0;
  Rect rect;
  float rateX = 0;
  float rateY = 0;
};

// For a rich-text label: its fractional font size, also cut to a whole number.
class RichTextFontSizeGoodFitter : public Behaviour {
 public:
  static constexpr float CONTENT_RATE = 0.95f;

  bool updateOnAwake = true;
  bool everyUpdate = true;
  Ref<RichText> text;

  void Start() override;
  void Update() override;
  void OnValidate() override;

  static void Describe(TypeBuilder<RichTextFontSizeGoodFitter>& t);

 private:
  void Fit();

  float startFontSize = 0;
  Rect rect;
  float rateX = 0;
  float rateY = 0;
};

}  // namespace swell
