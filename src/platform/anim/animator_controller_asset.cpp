/*
 * Turns a path such as "animations/Walk" into an AnimatorControllerAsset. The path is checked
 * before any file is touched, then ".json" is appended and the file is read and parsed. If either
 * step fails, one entry is added to the caller's error list and the result is null.
 */
#include "platform/anim/animator_controller_asset.h"

#include <string_view>

#include "platform/anim/controller_loader.h"

namespace swell {

namespace {
constexpr std::string_view kFolder = "animations/";

// Every segment after the folder must be a plain name, so the file stays inside it.
bool IsInsideAnimationsFolder(std::string_view path) {
  if (!path.starts_with(kFolder)) return false;
  std::string_view rest = path.substr(kFolder.size());
  if (rest.empty()) return false;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (!IsResourceName(segment)) return false;
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // Catches a trailing slash: "animations/a/" accepts the segment "a", is left with nothing and
    // fails here, where the loop condition alone would end the loop and accept it.
    if (slash != std::string_view::npos && rest.empty()) return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<Object> LoadAnimatorControllerAsset(AssetDatabase& assets, const std::string& path,
                                                    LoadErrors& errors) {
  if (!IsInsideAnimationsFolder(path)) {
    errors.push_back({assets.FullPath(path), "",
                      "expected an animator controller path \"animations/<name>\" whose name has "
                      "no leading dot or control characters"});
    return nullptr;
  }
  ControllerLoadResult result = LoadAnimatorControllerFile(assets.FullPath(path + ".json"));
  if (!result) {
    errors.push_back({result.errorFile, result.errorPath, result.errorExpected});
    return nullptr;
  }
  return std::make_unique<AnimatorControllerAsset>(std::move(result.controller));
}

}  // namespace swell
