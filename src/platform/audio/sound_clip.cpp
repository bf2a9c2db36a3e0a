#include "platform/audio/sound_clip.h"

#include "platform/audio/clip_loader.h"
#include "platform/core/startup_timings.h"

namespace swell {

namespace {

constexpr std::string_view kSoundFolder = "sounds/";

// Clip errors read "<file>: <JSON path>: <message>"; split them so the asset
// database reports them like its own.
LoadError ToLoadError(const std::string& fallbackFile, const std::string& error) {
  const size_t pathStart = error.find(": /");
  if (pathStart != std::string::npos) {
    const size_t messageStart = error.find(": ", pathStart + 2);
    if (messageStart != std::string::npos) {
      return {error.substr(0, pathStart), error.substr(pathStart + 2, messageStart - pathStart - 2),
              error.substr(messageStart + 2)};
    }
  }
  return {fallbackFile, "", error};
}

}  // namespace

std::unique_ptr<Object> LoadSoundClipAsset(AssetDatabase& assets, const std::string& path,
                                           LoadErrors& errors) {
  StartupTimings::Scope timing(StartupPhase::Audio);
  if (path.rfind(kSoundFolder, 0) != 0) {
    errors.push_back(
        {assets.FullPath(path), "",
         "a sound clip is an asset under sounds/ (\"sounds/<name>\"), got \"" + path + "\""});
    return nullptr;
  }
  // LoadSoundAsset refuses names with folders in them, so nothing outside sounds/ is read.
  ClipLoadResult result = LoadSoundAsset(assets.root(), path.substr(kSoundFolder.size()));
  if (!result) {
    errors.push_back(ToLoadError(assets.FullPath(path), result.error));
    return nullptr;
  }
  return std::make_unique<SoundClip>(std::move(result.clip));
}

}  // namespace swell
