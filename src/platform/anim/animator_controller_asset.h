#pragma once
// An animator controller as an engine asset, so scenes and templates can refer
// to one ({"asset": "animations/Animator Controller"}) and game code can load
// the built-in one by name. The controller itself is immutable and shared by
// every animator that plays it.
#include <memory>
#include <string>

#include "platform/anim/animator_controller.h"
#include "platform/core/asset_database.h"

namespace swell {

class AnimatorControllerAsset : public Asset {
 public:
  AnimatorControllerAsset() = default;
  explicit AnimatorControllerAsset(std::shared_ptr<const AnimatorController> controller)
      : controller_(std::move(controller)) {}

  // Empty for an asset that was never given a controller.
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  void SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
  }

 private:
  std::shared_ptr<const AnimatorController> controller_;
};

// The asset database loader for "animations/<name>" paths: reads
// <assets>/animations/<name>.json. Paths outside that folder, or with
// segments that could leave it, are refused with an error.
std::unique_ptr<Object> LoadAnimatorControllerAsset(AssetDatabase& assets, const std::string& path,
                                                    LoadErrors& errors);

}  // namespace swell
