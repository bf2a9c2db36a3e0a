/*
 * Remembers the outcome of the first load of each name, failures included, so later requests touch
 * no files.
 */
#include "platform/audio/sound_bank.h"

#include "platform/audio/clip_loader.h"
#include "platform/core/log.h"

namespace swell {

AudioClipPtr SoundBank::Get(const std::string& name) {
  auto found = entries_.find(name);
  if (found != entries_.end()) return found->second.clip;
  ClipLoadResult result = LoadSoundAsset(assetsDir_, name);
  if (!result) Log::Error("audio: " + result.error);
  Entry& entry = entries_[name];
  entry.clip = result.clip;
  entry.error = std::move(result.error);
  return entry.clip;
}

const std::string& SoundBank::ErrorOf(const std::string& name) const {
  // Static because a reference is returned. A name that was not requested yet also reads as empty,
  // since this lookup loads nothing.
  static const std::string kNone;
  auto found = entries_.find(name);
  return found != entries_.end() ? found->second.error : kNone;
}

}  // namespace swell
