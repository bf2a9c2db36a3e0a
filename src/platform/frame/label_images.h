#pragma once
// The pictures of the UI's labels: each text quad rasterised once per text and
// style and kept for reuse (a label drawn scaled is rasterised at its own
// raster size and drawn at `textScale`). Prepare rasterises the labels the UI
// would draw now, ahead of the frame that shows them: the desktop shell does it
// on its set-up thread while the window opens.
#include <memory>

#include "platform/text/text_raster_cache.h"
#include "platform/ui/ui_quad.h"

namespace swell {

class UiSystem;

class LabelImages {
 public:
  // `largest`: the widest and tallest picture that can be drawn (the atlas page).
  LabelImages(const TextMeasure& measure, int largest);

  // The picture of a text quad (null when it has none) and the scale to draw it at.
  std::shared_ptr<const TextImage> Of(const UiQuad& quad, float& drawScale);
  // Rasterises every label of the UI's current draw list.
  void Prepare(UiSystem& ui);
  // Ends a drawn frame: pictures no frame used for a while are dropped.
  void EndFrame() { cache_.EndFrame(); }

 private:
  TextRasterCache cache_;
  int largest_;
};

}  // namespace swell
