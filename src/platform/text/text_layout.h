#pragma once
// Inside the text library: where each run of a label goes, shared by
// measuring and rasterising so both agree to the pixel.
#include <vector>

#include "platform/text/rich_text.h"
#include "platform/text/text_measure.h"

namespace swell {

struct PlacedRun {
  const TextRun* run = nullptr;
  int x = 0;         // left edge
  int baseline = 0;  // from the image top
};

struct TextLayout {
  int width = 0;
  int height = 0;
  std::vector<PlacedRun> runs;
};

// Lines one under the other, each placed against the widest by the first
// run's `lineAlign`; runs of a line share a baseline.
TextLayout LayOutLines(const TextMeasure& measure, const std::vector<TextLine>& lines);

}  // namespace swell
