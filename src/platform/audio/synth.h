#pragma once
// Synthesised sounds: a description made of layers (a tone or noise with a
// frequency sweep, an ADSR envelope, a volume and an optional low-pass sweep),
// rendered to 16-bit PCM once at load time. Rendering is deterministic: noise
// and repeat jitter come from each layer's seed.
#include <cstdint>
#include <optional>
#include <vector>

namespace swell {

enum class SynthWave { Sine, Square, Triangle, Saw, Noise };
enum class SweepCurve { Linear, Exponential };

// A value that moves from `from` to `to` over a layer's duration.
struct SynthSweep {
  float from = 440;
  float to = 440;
  SweepCurve curve = SweepCurve::Exponential;
};

// Attack, decay and release in seconds; sustain is a level (0..1). The release
// ends with the layer: it starts `release` seconds before the layer's end.
struct SynthEnvelope {
  float attack = 0.005f;
  float decay = 0;
  float sustain = 1;
  float release = 0.01f;
};

struct SynthLayer {
  SynthWave wave = SynthWave::Sine;
  float start = 0;  // seconds from the clip's start
  float duration = 0.1f;
  SynthSweep frequency;  // Hz; ignored by noise
  float volume = 1;
  float pan = 0;      // -1 left .. 1 right, stereo clips only
  float duty = 0.5f;  // square waves: share of the period spent high
  SynthEnvelope envelope;
  std::optional<SynthSweep> lowpass;  // one-pole low-pass cutoff in Hz
  int repeat = 1;                     // the layer sounds this many times...
  float interval = 0;                 // ...this many seconds apart...
  float jitter = 0;                   // ...each start moved by up to +-jitter seconds
  uint32_t seed = 1;
};

struct SynthDescription {
  int channels = 1;
  float volume = 1;
  std::vector<SynthLayer> layers;
};

inline constexpr double kMaxSynthLength = 10.0;

// Start times (seconds) of every repetition of a layer, never negative.
std::vector<double> SynthLayerStarts(const SynthLayer& layer);
// Length in seconds of the rendered clip: the end of its last sounding layer.
double SynthLength(const SynthDescription& description);
// Interleaved 16-bit samples at 44.1 kHz.
std::vector<int16_t> RenderSynth(const SynthDescription& description);

}  // namespace swell
