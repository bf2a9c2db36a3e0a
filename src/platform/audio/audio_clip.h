#pragma once
// A sound ready to play: 16-bit PCM samples, interleaved when stereo, at 44.1 kHz.
// Clips are immutable once made and shared between sources through shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace swell {

inline constexpr int kAudioSampleRate = 44100;

class AudioClip {
 public:
  AudioClip(std::string name, int channels, std::vector<int16_t> samples);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return kAudioSampleRate; }
  // Interleaved frames: Samples().size() == FrameCount() * Channels().
  const std::vector<int16_t>& Samples() const { return samples_; }
  int64_t FrameCount() const;
  double Length() const;

 private:
  std::string name_;
  int channels_;
  std::vector<int16_t> samples_;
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
