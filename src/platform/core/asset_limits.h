#pragma once
// What the game can simulate, as read from asset files: every number is finite
// and inside these ranges, files are regular and small, and object trees are
// shallow enough to walk by recursion. Loaders report values outside them as
// problems naming the file, the JSON path and the range (docs/decisions.md,
// "Limits of authored content").
#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace swell::asset_limits {

// A position on any axis, relative to the parent (metres): a few km of world.
inline constexpr double kCoordinate = 5000;
// A scale on any axis: positive, neither vanishing nor vast.
inline constexpr double kMinScale = 0.001;
inline constexpr double kMaxScale = 1000;
// A collider's size, radius or height (before scale).
inline constexpr double kMaxExtent = 1000;
// Any other number an asset gives (a speed, a duration, a price, an angle).
inline constexpr double kNumber = 1e6;
// Extra courses beside the player's (as many as the benchmarks race).
inline constexpr int kMaxExtraCourses = 100;
// Objects one scene or template file builds, its template instances' included:
// Bullet's broadphase grows worse than linearly with objects piled in one place.
inline constexpr int kMaxObjectsPerFile = 5000;
// Objects of a built level: its layout once per course.
inline constexpr int kMaxLevelObjects = 50000;
// Objects nested inside objects (children, template instances included).
inline constexpr int kMaxObjectDepth = 64;
// Arrays and objects nested in one JSON file.
inline constexpr int kMaxJsonDepth = 256;
// Bytes of one asset or skin file (input scripts have the same cap).
inline constexpr size_t kMaxFileBytes = size_t{16} << 20;

// "a number from LO to HI": the range as a message says it.
std::string RangeText(double lo, double hi);
// `value` when it is a finite number inside [lo, hi].
std::optional<float> InRange(double value, double lo, double hi);

// Field rules (TypeBuilder::Check) for a collider's measures: "" when fine,
// else what was expected and what was found.
// A size, radius or height: above 0 (or 0 when `zeroAllowed`) and at most kMaxExtent.
std::string ExtentProblem(const float& value, bool zeroAllowed);
// A box's three sizes, each above 0 and at most kMaxExtent.
std::string SizeProblem(const Vec3& size);
// An offset from the object, each axis within kCoordinate.
std::string OffsetProblem(const Vec3& offset);
// Any other number of a field: finite and from `lo` to `hi`.
std::string NumberProblem(float value, double lo, double hi);
// A whole number (a count) from `lo` to `hi`.
std::string CountProblem(int value, int lo, int hi);

}  // namespace swell::asset_limits
