#include "platform/text/text_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/text/text_raster_cache.h"

namespace swell {
namespace {

TextStyle Style(int size, TextColor color, bool bold = false) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.bold = bold;
  return s;
}

// The predicate gets a pointer to the four bytes of one pixel, in the order R, G, B, A.
int CountPixels(const TextImage& image, auto predicate) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) n += predicate(image.Pixel(x, y)) ? 1 : 0;
  }
  return n;
}

TEST(TextRaster, DrawsTheTextInItsColourOnTransparentPixels) {
  TextMeasure measure;
  const TextColor red{255, 0, 0, 255};
  const TextImage image = RasterizeText(measure, "GO!", Style(48, red));
  const TextSize size = measure.Measure("GO!", 48);
  EXPECT_EQ(image.width, static_cast<int>(std::ceil(size.width)));
  EXPECT_EQ(image.height, static_cast<int>(std::ceil(size.height)));
  ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
  // Only fully opaque pixels are judged, as the edges of glyphs may be partly transparent.
  const int solid = CountPixels(image, [](const uint8_t* p) { return p[3] == 255; });
  EXPECT_GT(solid, 200);
  // Byte order R, G, B, A: opaque pixels are pure red.
  EXPECT_EQ(
      CountPixels(image,
                  [](const uint8_t* p) { return p[3] == 255 && (p[0] != 255 || p[1] || p[2]); }),
      0);
  EXPECT_EQ(image.Pixel(0, 0)[3], 0);
  EXPECT_EQ(image.Pixel(image.width - 1, image.height - 1)[3], 0);
}

TEST(TextRaster, RichRunsKeepTheirOwnColoursAndSizes) {
  TextMeasure measure;
  const TextImage image =
      RasterizeRichText(measure, "<color=#00FF00>3</color> <size=60><color=blue>GO</color></size>",
                        Style(30, {255, 255, 255, 255}));
  // The size 60 run is the tallest, so it sets the height although the base size is 30.
  EXPECT_EQ(image.height, static_cast<int>(std::ceil(measure.LineHeight(60))));
  // Green can come only from the "3" and blue only from "GO", so each count shows that a run kept
  // its own colour.
  EXPECT_GT(
      CountPixels(image, [](const uint8_t* p) { return p[3] == 255 && p[1] == 255 && p[2] == 0; }),
      20);
  EXPECT_GT(
      CountPixels(image, [](const uint8_t* p) { return p[3] == 255 && p[2] == 255 && p[1] == 0; }),
      100);
  LogCapture log;  // text without width (a zero-width space) draws nothing and is no error
  EXPECT_EQ(RasterizeText(measure, "\xe2\x80\x8b", Style(30, {})).width, 0);
  EXPECT_EQ(log.Lines().size(), 0u);
  const TextImage lines = RasterizeText(measure, "1\n2", Style(30, {255, 255, 255, 255}));
  EXPECT_EQ(lines.height, static_cast<int>(2 * measure.LineHeight(30)));
}

// An outline grows the image by its width on every side, rings the glyphs in
// its colour and leaves the glyphs and the far corners as they were.
TEST(TextRaster, OutlineRingsTheGlyphs) {
  TextMeasure measure;
  const TextColor white{255, 255, 255, 255};
  const TextImage plain = RasterizeText(measure, "GO", Style(48, white, true));
  TextStyle style = Style(48, white, true);
  style.outline = 4;
  style.outlineColor = {0, 0, 80, 255};
  const TextImage ringed = RasterizeText(measure, "GO", style);
  EXPECT_EQ(ringed.width, plain.width + 8);
  EXPECT_EQ(ringed.height, plain.height + 8);
  auto isOutline = [](const uint8_t* p) { return p[3] == 255 && p[0] == 0 && p[2] == 80; };
  auto isGlyph = [](const uint8_t* p) { return p[3] == 255 && p[0] == 255; };
  EXPECT_GT(CountPixels(ringed, isOutline), CountPixels(plain, isGlyph) / 3);
  EXPECT_EQ(CountPixels(ringed, isGlyph), CountPixels(plain, isGlyph));
  EXPECT_EQ(ringed.Pixel(0, 0)[3], 0);
  EXPECT_EQ(ringed.Pixel(ringed.width - 1, ringed.height - 1)[3], 0);
}

// The ink's first and last column on rows [from, to).
std::pair<int, int> InkColumns(const TextImage& image, int from, int to) {
  int first = image.width, last = -1;
  for (int y = from; y < to; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.Pixel(x, y)[3] > 128) first = std::min(first, x), last = std::max(last, x);
    }
  }
  return {first, last};
}

// A short line under a long one sits at the left, in the middle or at the
// right of the long one, as the text's alignment asks.
TEST(TextRaster, LinesOfATextSitByItsAlignment) {
  TextMeasure measure;
  TextStyle style = Style(28, {255, 255, 255, 255}, true);
  for (const LineAlign align : {LineAlign::Left, LineAlign::Center, LineAlign::Right}) {
    style.lineAlign = align;
    const TextImage image = RasterizeRichText(measure, "UNLOCK RANDOM\n60", style);
    const auto [longFirst, longLast] = InkColumns(image, 0, image.height / 2);
    const auto [shortFirst, shortLast] = InkColumns(image, image.height / 2, image.height);
    ASSERT_LT(shortLast - shortFirst, (longLast - longFirst) / 3);
    const int left = shortFirst - longFirst, right = longLast - shortLast;
    if (align == LineAlign::Left) {
      EXPECT_LT(left, 4);
    } else if (align == LineAlign::Center) {
      EXPECT_NEAR(left, right, 4);
    } else {
      EXPECT_LT(right, 4);
    }
  }
}

TEST(TextRaster, FallbackGivesATransparentImageOfTheMeasuredSize) {
  TextMeasure measure(FontFiles{});
  const TextImage image = RasterizeText(measure, "abc", Style(10, {255, 255, 255, 255}));
  // 3 x 0.6 x 10 = 18 wide and 1.2 x 10 = 12 high.
  EXPECT_EQ(image.width, 18);
  EXPECT_EQ(image.height, 12);
  // Without a font there are no glyphs to draw, but the image still takes up the measured space.
  EXPECT_EQ(CountPixels(image, [](const uint8_t* p) { return p[3] != 0; }), 0);
  EXPECT_EQ(RasterizeText(measure, "", Style(10, {})).width, 0);
}

TEST(TextRasterCache, ReusesImagesPerTextSizeColourAndBoldness) {
  TextMeasure measure;
  TextRasterCache cache(measure, 3);
  const TextStyle white = Style(32, {255, 255, 255, 255});
  const auto first = cache.Text("100", white);
  // Compares pointers, so this asks for the same image and not just an equal one.
  EXPECT_EQ(cache.Text("100", white), first);
  EXPECT_EQ(cache.Hits(), 1u);
  EXPECT_NE(cache.Text("100", Style(32, {255, 255, 0, 255})), first);
  EXPECT_NE(cache.Text("100", Style(32, {255, 255, 255, 255}, true)), first);
  EXPECT_NE(cache.RichText("100", white), first);  // rich and plain are kept apart
  // White, yellow, bold and rich each missed once; the repeated white was the one hit.
  EXPECT_EQ(cache.Misses(), 4u);
  EXPECT_EQ(cache.Size(), 3u);  // the oldest was dropped...
  EXPECT_GT(first->width, 0);   // ...and its image is still valid for whoever holds it
  const auto again = cache.Text("100", white);
  // The test still holds the first image, so its address can't be reused, and a different pointer
  // proves a new drawing. The pixels have to match all the same.
  EXPECT_NE(again, first);
  EXPECT_EQ(again->rgba, first->rgba);
}

TEST(TextRasterCache, RecentlyUsedImagesSurviveEviction) {
  TextMeasure measure(FontFiles{});
  // With room for two images, the order of the look-ups below decides which one is dropped.
  TextRasterCache cache(measure, 2);
  const TextStyle style = Style(10, {});
  const auto a = cache.Text("a", style);
  cache.Text("b", style);
  cache.Text("a", style);  // "a" is now the most recent
  cache.Text("c", style);  // drops "b"
  EXPECT_EQ(cache.Text("a", style), a);
  // Taken after the hit on "a", so the next look-up alone accounts for the extra miss and shows
  // that "b" was dropped.
  const size_t misses = cache.Misses();
  cache.Text("b", style);
  EXPECT_EQ(cache.Misses(), misses + 1);
}

TEST(TextRasterCache, PixelsStayWithinTheByteBudget) {
  TextMeasure measure(FontFiles{});
  constexpr size_t kBudget = 64 * 1024;
  TextRasterCache cache(measure, 256, kBudget);
  size_t worst = 0;
  for (int i = 0; i < 10000; ++i) {
    const auto image = cache.Text(std::to_string(i * 7919), Style(12 + i % 40, {}));
    worst = std::max(worst, cache.Bytes());
    ASSERT_LE(cache.Bytes(), std::max(kBudget, image->rgba.size()));
  }
  EXPECT_GT(worst, kBudget / 2);  // the budget is used, not just respected
  EXPECT_LT(cache.Size(), 256u);  // the bytes bound it here, not the count
  // An image over the whole budget is kept alone (the next frame reuses it).
  const auto huge = cache.Text(std::string(400, 'W'), Style(60, {}));
  ASSERT_GT(huge->rgba.size(), kBudget);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Text(std::string(400, 'W'), Style(60, {})), huge);
  cache.Clear();
  EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(TextRasterCache, ImagesNoFrameUsedAreDropped) {
  TextMeasure measure(FontFiles{});
  TextRasterCache cache(measure);
  const TextStyle style = Style(10, {});
  const auto timer = cache.Text("0:59", style);
  for (uint64_t frame = 0; frame <= TextRasterCache::kUnusedFrames; ++frame) {
    cache.Text("Level 12", style);  // shown every frame
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Bytes(), cache.Text("Level 12", style)->rgba.size());
  EXPECT_EQ(cache.Hits(), TextRasterCache::kUnusedFrames + 1);
}

}  // namespace
}  // namespace swell
