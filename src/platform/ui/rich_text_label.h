#pragma once
// A rich-text label: text with inline tags (<b>, <color=..>, <size=..>) and a
// fractional font size. Preferred sizes come from the text layer's rich
// measure; with word wrapping the preferred height is that of the text
// wrapped at the label's width. The overflow mode says what happens to text
// beyond the box when drawn: Overflow draws it, the others cut it at the box.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace swell {

enum class TextOverflowModes {
  Overflow = 0,
  Ellipsis = 1,
  Masking = 2,
  Truncate = 3,
  ScrollRect = 4,
  Page = 5,
  Linked = 6,
};

class RichText : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float value) { fontSize_ = value; }
  bool enableWordWrapping() const { return enableWordWrapping_; }
  void SetEnableWordWrapping(bool value) { enableWordWrapping_ = value; }
  TextOverflowModes overflowMode() const { return overflowMode_; }
  void SetOverflowMode(TextOverflowModes value) { overflowMode_ = value; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor value) { alignment_ = value; }
  // The whole label in the bold face (tags can still set it per run).
  bool bold() const { return bold_; }
  void SetBold(bool value) { bold_ = value; }
  // A ring around the glyphs, in local units (0: none), so the text reads on any background.
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float value) { outlineWidth_ = value; }
  Vec4 outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Vec4 value) { outlineColor_ = value; }
  // A label that pops (its own scale animated) is rasterised once, at this
  // multiple of its size, and drawn scaled; 0 rasterises it at every size it
  // is drawn at.
  float rasterScale() const { return rasterScale_; }
  void SetRasterScale(float value) { rasterScale_ = value; }

  float preferredWidth() const;
  float preferredHeight() const;

  void AppendQuads(std::vector<UiQuad>& out, const Rect& screenRect, const Rect& clip,
                   float scale) const override;

  static void Describe(TypeBuilder<RichText>& t);

 private:
  struct Size {
    float width = 0;
    float height = 0;
  };
  Size Measure(bool wrap) const;

  std::string text_;
  float fontSize_ = 36;
  bool enableWordWrapping_ = true;
  TextOverflowModes overflowMode_ = TextOverflowModes::Overflow;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool bold_ = false;
  float outlineWidth_ = 0;
  Vec4 outlineColor_{0, 0, 0, 1};
  float rasterScale_ = 0;
};

}  // namespace swell
