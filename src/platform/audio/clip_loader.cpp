/*
 * Chooses the loader for a sound, either from the extension of a full path or by looking in the
 * sounds folder for a plain name, and passes that loader's result back unchanged.
 */
#include "platform/audio/clip_loader.h"

#include <filesystem>

#include "platform/audio/synth_loader.h"

namespace swell {

ClipLoadResult LoadClip(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  if (extension == ".wav") return LoadWavClip(path);
  if (extension == ".json") return LoadSynthClip(path);
  // The ": /: " stands for an error at the root, so the caller can split the text into file, JSON
  // path and message. The match is case-sensitive: "a.WAV" ends up here.
  return {nullptr, path + ": /: expected a .wav or .json sound file, got the extension \"" +
                       extension + "\""};
}

ClipLoadResult LoadSoundAsset(const std::string& assetsDir, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(assetsDir) / "sounds";
  // Names are plain file names: no folders, so a name cannot reach outside sounds/.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." ||
      name == "..") {
    return {nullptr,
            (folder / name).string() + ": /: expected a plain sound name, got \"" + name + "\""};
  }
  // JSON wins when both files exist. The extension is appended, so "hit.v2" looks for
  // "hit.v2.json".
  const std::filesystem::path json = folder / (name + ".json");
  if (std::filesystem::exists(json)) return LoadSynthClip(json.string());
  const std::filesystem::path wav = folder / (name + ".wav");
  if (std::filesystem::exists(wav)) return LoadWavClip(wav.string());
  return {nullptr,
          (folder / name).string() + ": /: expected a sound file (.json or .wav), got none"};
}

}  // namespace swell
