/*
 * Holds PCM samples handed over at construction or rendered on the first Samples() call. Length
 * comes from the stored frame count, so asking for it renders nothing.
 */
#include "platform/audio/audio_clip.h"

#include <utility>

namespace swell {

// Members initialise in declaration order, so frameCount_ reads the sample count before the move:
// 88200 stereo samples give 44100 frames, one second.
AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      frameCount_(static_cast<int64_t>(samples.size()) / channels_),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int channels, int64_t frameCount,
                     std::function<std::vector<int16_t>()> render)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      frameCount_(frameCount < 0 ? 0 : frameCount),
      render_(std::move(render)) {}

const std::vector<int16_t>& AudioClip::Samples() const {
  std::call_once(rendered_, [this] {
    if (!render_) return;
    samples_ = render_();
    // Cuts or zero-pads the output to the promised frame count.
    samples_.resize(static_cast<size_t>(frameCount_ * channels_));
    render_ = nullptr;
  });
  return samples_;
}

bool AudioClip::Rendered() const {
  return render_ == nullptr;
}

double AudioClip::Length() const {
  return static_cast<double>(FrameCount()) / static_cast<double>(kAudioSampleRate);
}

}  // namespace swell
