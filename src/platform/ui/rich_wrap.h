#pragma once
// Word wrap for rich-text lines (the text layer wraps plain text only).
#include <vector>

#include "platform/text/rich_text.h"
#include "platform/text/text_measure.h"

namespace swell {

// Greedy wrap at spaces: a word that does not fit after others starts a new
// line; a single word wider than `maxWidth` keeps a line of its own. Spaces
// at the start of a wrapped line are dropped.
std::vector<TextLine> WrapRichLines(const TextMeasure& measure, const std::vector<TextLine>& lines,
                                    float maxWidth);

}  // namespace swell
