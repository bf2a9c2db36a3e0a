#pragma once
// Loading clips from files: WAV files (any rate or sample format SDL reads,
// converted to 16-bit at 44.1 kHz, mono or stereo) and synthesised-sound JSON.
#include <string>

#include "platform/audio/audio_clip.h"

namespace swell {

ClipLoadResult LoadWavClip(const std::string& path);
// Chooses the loader by extension: ".wav" or ".json".
ClipLoadResult LoadClip(const std::string& path);
// A sound asset by name: <assetsDir>/sounds/<name>.json, else <name>.wav.
ClipLoadResult LoadSoundAsset(const std::string& assetsDir, const std::string& name);

}  // namespace swell
