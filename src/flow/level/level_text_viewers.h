#pragma once
// "LEVEL n" labels, n being the one-based number of the level being played.
// The plain one counts on past the last layout; the rich one stops at the
// loader's number of layouts.
#include "foundation/save/save_id.h"
#include "platform/core/component.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/text_label.h"

namespace swell {

template <class T>
class TypeBuilder;
class LevelLoader;

class LevelTextViewer : public Behaviour {
 public:
  void Start() override;
  void OnValidate() override;

  static void Describe(TypeBuilder<LevelTextViewer>& t);

 private:
  Ref<Text> text;
  SaveID id = SaveID::Level;
};

class RichLevelTextViewer : public Behaviour {
 public:
  void Start() override;
  void OnValidate() override;

  static void Describe(TypeBuilder<RichLevelTextViewer>& t);

 private:
  Ref<RichText> text;
  SaveID id = SaveID::Level;
  Ref<LevelLoader> loader;
};

}  // namespace swell
