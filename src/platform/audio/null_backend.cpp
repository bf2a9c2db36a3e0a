/*
 * A backend whose start, stop and volume calls do nothing, so the audio code can run without a
 * sound library or device.
 */
#include "platform/audio/audio_backend.h"

namespace swell {

namespace {
class NullAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }
  void Start(int, const AudioClipPtr&, float) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void SetMasterVolume(float) override {}
};
}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() {
  return std::make_unique<NullAudioBackend>();
}

}  // namespace swell
