// Costs of label text: measuring (what the font fitters do every frame),
// looking a rasterised label up in the cache, and rasterising one afresh.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/text_raster_cache.h"

namespace swell {
namespace {

// One measurer, built on the first call and shared by the benchmarks that use it, so its state
// carries over from one to the next.
TextMeasure& Measure() {
  static TextMeasure measure;
  return measure;
}

void BM_MeasureShortLabel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Measure().Measure("Level 12", 40));
}
BENCHMARK(BM_MeasureShortLabel);

void BM_MeasureRichLabel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Measure().MeasureRich("<size=80>3</size>", 40));
}
BENCHMARK(BM_MeasureRichLabel);

void BM_MeasureFallbackLabel(benchmark::State& state) {
  // Given no font files, and kept apart from the shared measurer so that neither affects the
  // other.
  TextMeasure fallback{FontFiles{}};
  for (auto _ : state) benchmark::DoNotOptimize(fallback.Measure("Level 12", 40));
}
BENCHMARK(BM_MeasureFallbackLabel);

void BM_CachedLabelLookup(benchmark::State& state) {
  TextRasterCache cache(Measure());
  TextStyle style;
  style.size = 40;
  // Fills the cache with 100 distinct labels, "0" to "3663"; "1234" is not a multiple of 37, so
  // the next line adds it as a new one before timing starts.
  for (int i = 0; i < 100; ++i) cache.Text(std::to_string(i * 37), style);
  cache.Text("1234", style);
  for (auto _ : state) benchmark::DoNotOptimize(cache.Text("1234", style));
  // Should not grow with the iteration count: if it does, the timed lookups were rasterising.
  state.counters["misses"] = static_cast<double>(cache.Misses());
}
BENCHMARK(BM_CachedLabelLookup);

void BM_RasteriseLabel(benchmark::State& state) {
  TextStyle style;
  style.size = 40;
  for (auto _ : state) benchmark::DoNotOptimize(RasterizeText(Measure(), "1234", style));
}
BENCHMARK(BM_RasteriseLabel);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
