#pragma once
// Sound assets by name, loaded (and synthesised) once and shared afterwards.
// A sound that fails to load logs its error once and reads as nullptr, so a
// broken asset costs one message, not one per play.
#include <string>
#include <unordered_map>

#include "platform/audio/audio_clip.h"

namespace swell {

class SoundBank {
 public:
  explicit SoundBank(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

  // The clip of assets/sounds/<name>.json (or .wav); nullptr when it cannot be loaded.
  AudioClipPtr Get(const std::string& name);
  // The error of the last failed load of `name`, empty when it loaded.
  const std::string& ErrorOf(const std::string& name) const;

 private:
  struct Entry {
    AudioClipPtr clip;
    std::string error;
  };
  std::string assetsDir_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace swell
