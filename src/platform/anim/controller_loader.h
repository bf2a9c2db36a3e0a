#pragma once
// Loading animator controllers from JSON files under assets/animations/.
//
// File layout (comments allowed):
//   { "defaultState": "Idle",                      optional, else the first state
//     "states": [ { "name": "Run", "speed": 1,      speed optional, default 1
//                   "clip": { "name": "Run",        optional, else the state name
//                             "duration": 0.5, "loop": true,
//                             "curves": [ { "bone": "upperLeg.L", "channel": "rotation",
//                                           "keys": [[t, x, y, z], ...] } ] } } ] }
// Rotation keys are Euler angles in degrees; position keys are offsets from the
// rest position; scale keys multiply the rest scale. Unknown keys are errors,
// so a misspelt field never goes unnoticed.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animator_controller.h"

namespace swell {

struct ControllerLoadResult {
  std::shared_ptr<const AnimatorController> controller;  // empty on failure
  // "<file>: <JSON path>: <what was expected>" on failure.
  std::string error;
  // The same, in parts, for callers that report errors in their own form.
  std::string errorFile;
  std::string errorPath;
  std::string errorExpected;

  explicit operator bool() const { return controller != nullptr; }
};

// Parses controller text. `fileLabel` names the source in errors; `name` becomes the controller's.
ControllerLoadResult ParseAnimatorController(std::string_view text, std::string_view fileLabel,
                                             std::string name);
// Reads and parses a file; the controller is named after the file's stem.
ControllerLoadResult LoadAnimatorControllerFile(const std::filesystem::path& file);

// True for names that stay inside their folder as a file name: not empty, no
// path separators, no leading dot, no control characters.
bool IsResourceName(std::string_view name);

// Controllers found by name in <assetsRoot>/animations/, each loaded once and shared.
class ControllerLibrary {
 public:
  explicit ControllerLibrary(std::filesystem::path assetsRoot);

  // The controller stored as animations/<name>.json, or empty (with an error
  // logged and kept in LastError) when the name is unsafe, the file is missing
  // or its contents are broken.
  std::shared_ptr<const AnimatorController> LoadControllerByName(std::string_view name);
  const std::string& LastError() const { return lastError_; }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
  std::string lastError_;
};

}  // namespace swell
