/*
 * Resolves a template path to its root object on first use and keeps the result, so later Get
 * calls skip the asset database while the kept reference still resolves.
 */
#include "platform/core/template_ref.h"

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace swell {

GameObject* TemplateRef::Get() const {
  if (GameObject* root = loaded_.Get()) return root;
  if (path_.empty() || failed_ || !Engine::Exists()) return nullptr;
  LoadErrors errors;
  AssetDatabase& assets = Engine::Current().assets();
  GameObject* root = Load(assets, errors);
  for (const auto& e : errors) {
    Log::Error(e.ToString());
    assets.RefuseToPlay(e);
  }
  // A null root makes later Get calls return early; Load ignores this flag and tries again.
  failed_ = root == nullptr;
  return root;
}

GameObject* TemplateRef::Load(AssetDatabase& assets, LoadErrors& errors) const {
  if (path_.empty()) return nullptr;
  GameObject* root = assets.LoadTemplate(path_, errors);
  loaded_ = root;
  return root;
}

}  // namespace swell
