#pragma once
// The shop's preview stand: shows the model of the selected skin, locked or
// not, with a try-on notice while a locked one is shown (SkinPreviewer), and
// turns at a steady speed (PreviewRotatior).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "skins/shop/skin_manager.h"

namespace swell {

template <class T>
class TypeBuilder;

class SkinPreviewer : public Behaviour {
 public:
  void Start() override;
  void UpdatePreview(SkinButton* button);
  static void Describe(TypeBuilder<SkinPreviewer>& t);

 private:
  Ref<SkinManager> manager;
  Ref<Transform> previewParent;
  Ref<GameObject> tryOnDisplay;
};

class PreviewRotatior : public Behaviour {
 public:
  Vec3 vector{0, 0, 0};
  void Update() override;
  static void Describe(TypeBuilder<PreviewRotatior>& t);
};

}  // namespace swell
