/*
 * Turns each haptic request into a trace event and, if it is to be felt, a call on the installed
 * backend. Backend and switch share one process-wide state, which starts switched on with no
 * backend. Numeric values are clamped before tracing, so the trace and the backend see the same
 * numbers.
 */
#include "platform/device/haptics.h"

#include <algorithm>
#include <climits>

#include "platform/core/trace.h"

namespace swell {

namespace {
struct HapticsState {
  std::unique_ptr<HapticsBackend> backend;
  bool active = true;
};
HapticsState& State() {
  static HapticsState state;
  return state;
}
}  // namespace

const char* HapticTypeName(HapticTypes type) {
  // Member names are string literals, so the view's data ends with a NUL.
  const auto name = EnumName(type);
  return name ? name->data() : "Unknown";
}

namespace Haptics {

void HapticPulse(HapticTypes type) {
  HapticsState& s = State();
  TraceEvent("haptic")
      .Str("kind", "pulse")
      .Str("type", HapticTypeName(type))
      .Int("value", static_cast<int>(type))
      .Bool("active", s.active);
  // None is traced like the other types but is not passed on.
  if (s.active && s.backend && type != HapticTypes::None) s.backend->Pulse(type);
}

void TransientTap(float intensity, float sharpness) {
  HapticsState& s = State();
  intensity = std::clamp(intensity, 0.0f, 1.0f);
  sharpness = std::clamp(sharpness, 0.0f, 1.0f);
  TraceEvent("haptic")
      .Str("kind", "transient")
      .Num("intensity", intensity)
      .Num("sharpness", sharpness)
      .Bool("active", s.active);
  if (s.active && s.backend) s.backend->Transient(intensity, sharpness);
}

void Vibrate(long long milliseconds, int amplitude) {
  HapticsState& s = State();
  // Clamped before narrowing, because a large duration cast to int first could come out negative
  // or short: 3000000000 becomes 2147483647, and -5 becomes 0.
  const int ms = static_cast<int>(std::clamp(milliseconds, 0LL, static_cast<long long>(INT_MAX)));
  amplitude = std::clamp(amplitude, 0, 255);
  TraceEvent("haptic")
      .Str("kind", "vibrate")
      .Int("milliseconds", ms)
      .Int("amplitude", amplitude)
      .Bool("active", s.active);
  // A duration of zero stops at the trace, while an amplitude of zero is still sent.
  if (s.backend && ms > 0) s.backend->Vibrate(ms, amplitude);
}

void SetHapticsActive(bool active) {
  State().active = active;
  TraceEvent("haptic").Str("kind", "switch").Bool("active", active);
}

bool HapticsActive() {
  return State().active;
}

std::unique_ptr<HapticsBackend> InstallBackend(std::unique_ptr<HapticsBackend> backend) {
  // Only the backend changes hands; the switch stays as it was.
  std::swap(State().backend, backend);
  return backend;
}

}  // namespace Haptics

}  // namespace swell
