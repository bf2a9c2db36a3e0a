#pragma once
// One skin: its identity, display data and the body template the race and
// the shop instantiate. Authored as a data asset (assets/skins/<Name>.json);
// its asset name is the file name without extension.
#include <string>
#include <vector>

#include "platform/core/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/core/sprite.h"
#include "platform/core/template_ref.h"
#include "skins/records/skin_id.h"

namespace swell {

template <class T>
class TypeBuilder;

class Skin : public Asset {
 public:
  SkinID ID() const { return id; }
  const std::string& Name() const { return name; }
  int32_t Price() const { return price; }
  swell::Sprite* Sprite() const { return sprite.Get(); }
  // Loaded on first use: a run loads the bodies it dresses runners in, not the catalogue's.
  GameObject* Template() const { return template_.Get(); }
  const TemplateRef& TemplateReference() const { return template_; }

  static void Describe(TypeBuilder<Skin>& t);

 private:
  SkinID id = SkinID::A;
  std::string name;
  int32_t price = 0;
  Ref<swell::Sprite> sprite;
  TemplateRef template_;
};

// The catalogue: an ordered list of skins (the order of the shop's buttons).
class Skins : public Asset {
 public:
  const std::vector<Ref<Skin>>& Data() const { return data; }

  static void Describe(TypeBuilder<Skins>& t);

 private:
  std::vector<Ref<Skin>> data;
};

}  // namespace swell
