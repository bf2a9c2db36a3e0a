#pragma once
// A sound ready to play: 16-bit PCM samples, interleaved when stereo, at 44.1 kHz.
// Clips are immutable once made and shared between sources through shared_ptr.
// A clip may be made from a renderer instead of samples: its length is known at
// once and the samples are rendered on first use, so a run that plays nothing
// (headless) never pays for synthesis.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace swell {

inline constexpr int kAudioSampleRate = 44100;

class AudioClip {
 public:
  AudioClip(std::string name, int channels, std::vector<int16_t> samples);
  // Renders on the first Samples(); `render` must return frameCount * channels samples.
  AudioClip(std::string name, int channels, int64_t frameCount,
            std::function<std::vector<int16_t>()> render);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return kAudioSampleRate; }
  // Interleaved frames: Samples().size() == FrameCount() * Channels().
  const std::vector<int16_t>& Samples() const;
  int64_t FrameCount() const { return frameCount_; }
  // True once the samples exist (always for a clip made from samples).
  bool Rendered() const;
  double Length() const;

 private:
  std::string name_;
  int channels_;
  int64_t frameCount_;
  mutable std::function<std::vector<int16_t>()> render_;
  mutable std::once_flag rendered_;
  mutable std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The outcome of loading a clip: the clip, or a message naming the file, the
// place in it and what was expected.
struct ClipLoadResult {
  AudioClipPtr clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

}  // namespace swell
