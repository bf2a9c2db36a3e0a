/*
 * Judges authored numbers against fixed ranges and words the complaint when one falls outside. The
 * checks ending in Problem return an empty string for a good value, so a caller tests for
 * emptiness rather than for a flag. The helpers in the unnamed namespace print the found values
 * and hold the rule for extents.
 */
#include "platform/core/asset_limits.h"

#include <cmath>
#include <sstream>

#include "platform/core/number_text.h"

namespace swell::asset_limits {

std::string RangeText(double lo, double hi) {
  std::ostringstream text;
  // The default of 6 digits would print 1000000 as 1e+06; with 10 it reads 1000000.
  text.precision(10);
  text << "a number from " << lo << " to " << hi;
  return text.str();
}

std::optional<float> InRange(double value, double lo, double hi) {
  // NaN compares false with both bounds, so without the finite test it would pass. The bounds
  // themselves are accepted, and the comparison is done in double before narrowing to float.
  if (!std::isfinite(value) || value < lo || value > hi) return std::nullopt;
  return static_cast<float>(value);
}

namespace {

std::string Text(float v) {
  return ShortestText(v);
}

std::string Text(const Vec3& v) {
  return "[" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + "]";
}

bool GoodExtent(float v, bool zeroAllowed) {
  return std::isfinite(v) && (v > 0 || (zeroAllowed && v == 0)) && v <= kMaxExtent;
}

}  // namespace

std::string ExtentProblem(const float& value, bool zeroAllowed) {
  if (GoodExtent(value, zeroAllowed)) return {};
  return std::string("expected a number ") + (zeroAllowed ? "from 0" : "above 0") +
         " and at most " + Text(static_cast<float>(kMaxExtent)) + ", found " + Text(value);
}

std::string SizeProblem(const Vec3& size) {
  if (GoodExtent(size.x, false) && GoodExtent(size.y, false) && GoodExtent(size.z, false))
    return {};
  return "expected 3 numbers above 0 and at most " + Text(static_cast<float>(kMaxExtent)) +
         ", found " + Text(size);
}

std::string OffsetProblem(const Vec3& offset) {
  const auto good = [](float v) { return std::isfinite(v) && std::fabs(v) <= kCoordinate; };
  if (good(offset.x) && good(offset.y) && good(offset.z)) return {};
  return "expected 3 numbers from " + Text(static_cast<float>(-kCoordinate)) + " to " +
         Text(static_cast<float>(kCoordinate)) + ", found " + Text(offset);
}

std::string NumberProblem(float value, double lo, double hi) {
  // This tests whether InRange returned a value, not the value itself, so an accepted 0 counts as
  // fine.
  if (InRange(value, lo, hi)) return {};
  return "expected " + RangeText(lo, hi) + ", found " + Text(value);
}

std::string CountProblem(int value, int lo, int hi) {
  if (value >= lo && value <= hi) return {};
  return "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
         ", found " + std::to_string(value);
}

}  // namespace swell::asset_limits
