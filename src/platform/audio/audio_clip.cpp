#include "platform/audio/audio_clip.h"

#include <utility>

namespace swell {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      samples_(std::move(samples)) {}

int64_t AudioClip::FrameCount() const {
  return static_cast<int64_t>(samples_.size()) / channels_;
}

double AudioClip::Length() const {
  return static_cast<double>(FrameCount()) / static_cast<double>(kAudioSampleRate);
}

}  // namespace swell
