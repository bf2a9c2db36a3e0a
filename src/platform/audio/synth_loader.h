#pragma once
// Reads synthesised-sound descriptions (assets/sounds/<name>.json) and renders them.
//
//   { "channels": 1, "volume": 0.9,          // optional; defaults 1 and 1
//     "layers": [ { "wave": "sine",          // sine, square, triangle, saw, noise
//                   "start": 0, "duration": 0.12,
//                   "frequency": 880,        // or {"from": 440, "to": 880, "curve": "linear"}
//                   "volume": 0.6, "pan": 0, "duty": 0.5,
//                   "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.4, "release": 0.05},
//                   "lowpass": 3000,         // or a sweep like "frequency"
//                   "repeat": 1, "interval": 0, "jitter": 0, "seed": 1 } ] }
//
// Comments are allowed. Unknown keys are errors, so a misspelt key is caught.
// Errors read "<file>: <JSON path>: expected <what>, got <what was there>".
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace swell {

// Returns the empty string on success, else the error message.
std::string ParseSynthDescription(std::string_view jsonText, const std::string& fileName,
                                  SynthDescription& out);

ClipLoadResult LoadSynthClipFromText(std::string_view jsonText, const std::string& fileName,
                                     const std::string& clipName);
ClipLoadResult LoadSynthClip(const std::string& path);

}  // namespace swell
