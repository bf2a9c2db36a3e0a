#include "platform/core/asset_limits.h"

#include <cmath>
#include <sstream>

namespace swell::asset_limits {

std::string RangeText(double lo, double hi) {
  std::ostringstream text;
  text.precision(10);
  text << "a number from " << lo << " to " << hi;
  return text.str();
}

std::optional<float> InRange(double value, double lo, double hi) {
  if (!std::isfinite(value) || value < lo || value > hi) return std::nullopt;
  return static_cast<float>(value);
}

namespace {

std::string Text(const Vec3& v) {
  std::ostringstream text;
  text.precision(10);
  text << "[" << v.x << ", " << v.y << ", " << v.z << "]";
  return text.str();
}

std::string Text(double v) {
  std::ostringstream text;
  text.precision(10);
  text << v;
  return text.str();
}

bool GoodExtent(float v, bool zeroAllowed) {
  return std::isfinite(v) && (v > 0 || (zeroAllowed && v == 0)) && v <= kMaxExtent;
}

}  // namespace

std::string ExtentProblem(const float& value, bool zeroAllowed) {
  if (GoodExtent(value, zeroAllowed)) return {};
  return std::string("expected a number ") + (zeroAllowed ? "from 0" : "above 0") +
         " and at most " + Text(kMaxExtent) + ", found " + Text(value);
}

std::string SizeProblem(const Vec3& size) {
  if (GoodExtent(size.x, false) && GoodExtent(size.y, false) && GoodExtent(size.z, false))
    return {};
  return "expected 3 numbers above 0 and at most " + Text(kMaxExtent) + ", found " + Text(size);
}

std::string OffsetProblem(const Vec3& offset) {
  const auto good = [](float v) { return std::isfinite(v) && std::fabs(v) <= kCoordinate; };
  if (good(offset.x) && good(offset.y) && good(offset.z)) return {};
  return "expected 3 numbers from " + Text(-kCoordinate) + " to " + Text(kCoordinate) + ", found " +
         Text(offset);
}

}  // namespace swell::asset_limits
