#pragma once
// A sound as game code holds it: the asset "sounds/<name>" (a synthesised-sound
// JSON file or a WAV file) wrapping the audio layer's shared AudioClip. Scene
// files refer to one as {"asset": "sounds/coin"}; components keep a Ref to it.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset_database.h"

namespace swell {

class SoundClip : public Asset {
 public:
  SoundClip() = default;
  explicit SoundClip(AudioClipPtr clip) : clip_(std::move(clip)) {}

  // The samples; nullptr for an empty asset.
  const AudioClipPtr& audioClip() const { return clip_; }
  // Seconds; 0 without samples.
  float length() const { return clip_ != nullptr ? static_cast<float>(clip_->Length()) : 0.0f; }

 private:
  AudioClipPtr clip_;
};

// The asset database's loader for SoundClip: `path` is "sounds/<name>" without
// extension; anything else (another folder, a sub-folder, "..") is an error.
std::unique_ptr<Object> LoadSoundClipAsset(AssetDatabase& assets, const std::string& path,
                                           LoadErrors& errors);

}  // namespace swell
