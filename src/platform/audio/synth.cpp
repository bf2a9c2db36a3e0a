/*
 * Turns a sound description into 16-bit samples. RenderSynth sizes a float buffer from
 * SynthLength, adds every repetition of every layer into it, then scales, clamps and converts the
 * sum. Length and rendering both take their start times from SynthLayerStarts, which gives the
 * same jitter for the same seed, so the two agree.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace swell {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// xorshift32: small, fast and the same on every platform.
class NoiseSource {
 public:
  // Xorshift can't leave state 0 and would return 0 forever, so a zero seed is replaced.
  explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
  uint32_t NextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  double Next() { return static_cast<double>(NextBits()) / 2147483648.0 - 1.0; }

 private:
  uint32_t state_;
};

// Halfway from 200 to 800, the exponential curve gives 400 and the linear one 500. An end at or
// below zero has no usable ratio, so it falls back to linear.
double SweepAt(const SynthSweep& sweep, double progress) {
  if (sweep.curve == SweepCurve::Exponential && sweep.from > 0 && sweep.to > 0) {
    return sweep.from * std::pow(static_cast<double>(sweep.to) / sweep.from, progress);
  }
  return sweep.from + (sweep.to - sweep.from) * progress;
}

// With attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 gives 1 - 0.5 * 0.05 / 0.1 = 0.75. A zero
// attack or decay skips its branch, which avoids dividing by zero. Release scales whatever level
// was reached, so it may overlap the attack or decay.
double EnvelopeAt(const SynthEnvelope& env, double t, double duration) {
  double level;
  if (t < env.attack) {
    level = t / env.attack;
  } else if (t < env.attack + env.decay) {
    level = 1.0 - (1.0 - env.sustain) * (t - env.attack) / env.decay;
  } else {
    level = env.sustain;
  }
  const double untilEnd = duration - t;
  if (env.release > 0 && untilEnd < env.release) level *= std::max(0.0, untilEnd / env.release);
  return level;
}

// Expects phase in [0, 1). The triangle starts at 1, reaches -1 at 0.5 and climbs back.
double Oscillator(SynthWave wave, double phase, float duty, NoiseSource& noise) {
  switch (wave) {
    case SynthWave::Sine:
      return std::sin(kTwoPi * phase);
    case SynthWave::Square:
      return phase < duty ? 1.0 : -1.0;
    case SynthWave::Triangle:
      return 4.0 * std::abs(phase - 0.5) - 1.0;
    case SynthWave::Saw:
      return 2.0 * phase - 1.0;
    case SynthWave::Noise:
      return noise.Next();
  }
  return 0;
}

void RenderLayer(const SynthLayer& layer, double start, uint32_t seed, int channels,
                 std::vector<float>& mix) {
  const int64_t totalFrames = static_cast<int64_t>(mix.size()) / channels;
  const int64_t first = static_cast<int64_t>(std::llround(start * kAudioSampleRate));
  const int64_t frames = static_cast<int64_t>(std::llround(layer.duration * kAudioSampleRate));
  NoiseSource noise(seed);
  // Equal-power panning: -1 gives gains 1 and 0, the centre about 0.707 each, and 1 gives 0 and 1.
  // Mono uses only the first gain, fixed at 1.
  const double angle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1.0) * kTwoPi / 8.0;
  const double gains[2] = {channels == 2 ? std::cos(angle) : 1.0, std::sin(angle)};
  double phase = 0;
  double filtered = 0;
  // The second test drops frames beyond the buffer, which can happen when SynthLength caps the
  // sound.
  for (int64_t i = 0; i < frames && first + i < totalFrames; ++i) {
    const double t = static_cast<double>(i) / kAudioSampleRate;
    const double progress = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
    double sample = Oscillator(layer.wave, phase, layer.duty, noise);
    // Phase is accumulated, not computed from t, so the wave stays continuous while its frequency
    // sweeps. At 440 Hz each frame adds about 0.00998.
    phase += SweepAt(layer.frequency, progress) / kAudioSampleRate;
    phase -= std::floor(phase);
    if (layer.lowpass) {
      const double cutoff = SweepAt(*layer.lowpass, progress);
      // One-pole smoothing factor: a 1000 Hz cutoff gives about 0.133, so the output moves 13.3%
      // of the way to each new sample.
      const double a = 1.0 - std::exp(-kTwoPi * cutoff / kAudioSampleRate);
      filtered += a * (sample - filtered);
      sample = filtered;
    }
    sample *= layer.volume * EnvelopeAt(layer.envelope, t, layer.duration);
    float* frame = &mix[static_cast<size_t>((first + i) * channels)];
    for (int c = 0; c < channels; ++c) frame[c] += static_cast<float>(sample * gains[c]);
  }
}

}  // namespace

std::vector<double> SynthLayerStarts(const SynthLayer& layer) {
  std::vector<double> starts;
  // Separate from the noise generator in RenderLayer, so working out start times does not consume
  // noise values.
  NoiseSource jitter(layer.seed * 2654435761u + 1u);
  for (int r = 0; r < std::max(1, layer.repeat); ++r) {
    // Start 0.1, interval 0.5 and repeat 3 give 0.1, 0.6 and 1.1 before jitter. Jitter can push an
    // early start below zero, hence the clamp below.
    double start = layer.start + static_cast<double>(r) * layer.interval;
    if (layer.jitter > 0) start += layer.jitter * jitter.Next();
    starts.push_back(std::max(0.0, start));
  }
  return starts;
}

double SynthLength(const SynthDescription& description) {
  double length = 0;
  for (const SynthLayer& layer : description.layers) {
    for (double start : SynthLayerStarts(layer)) length = std::max(length, start + layer.duration);
  }
  return std::min(length, kMaxSynthLength);
}

std::vector<int16_t> RenderSynth(const SynthDescription& description) {
  const int channels = description.channels == 2 ? 2 : 1;
  const int64_t frames =
      static_cast<int64_t>(std::llround(SynthLength(description) * kAudioSampleRate));
  std::vector<float> mix(static_cast<size_t>(frames * channels), 0.0f);
  for (const SynthLayer& layer : description.layers) {
    const std::vector<double> starts = SynthLayerStarts(layer);
    for (size_t r = 0; r < starts.size(); ++r) {
      // Each repetition gets its own seed, so repeated noise does not sound identical.
      RenderLayer(layer, starts[r], layer.seed + static_cast<uint32_t>(r) * 7919u, channels, mix);
    }
  }
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    // Layers add up and can exceed full scale: 0.8 + 0.7 = 1.5 is clamped to 1 and becomes 32767
    // instead of overflowing.
    const float v = std::clamp(mix[i] * description.volume, -1.0f, 1.0f);
    samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return samples;
}

}  // namespace swell
