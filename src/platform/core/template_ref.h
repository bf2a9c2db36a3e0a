#pragma once
// A template named by its asset path and loaded the first time it is asked
// for. Data assets that list many templates (the skin catalogue names one body
// per skin) then cost a run only the templates it instantiates, however many
// the game ships. Authored like a reference: {"asset": "templates/skins/Chef"}.
#include <string>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/load_error.h"
#include "platform/core/object.h"

namespace swell {

class AssetDatabase;

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool IsAssigned() const { return !path_.empty(); }
  // The template's root from the current engine's assets; nullptr when none is
  // named or it cannot load (the problems are logged).
  GameObject* Get() const;
  // The same from the given assets, with the problems appended (validation).
  GameObject* Load(AssetDatabase& assets, LoadErrors& errors) const;
  // The root's component of type T (a layout's LevelInfo, say), loading on first use.
  template <class T>
  T* GetComponent() const {
    GameObject* root = Get();
    return root != nullptr ? root->template GetComponent<T>() : nullptr;
  }

  static void Describe(RecordFields<TemplateRef>& f) { f("asset", &TemplateRef::path_); }
  // Authored null names no template, as for any reference.
  static constexpr bool kNullReadsEmpty = true;

 private:
  std::string path_;
  mutable Ref<GameObject> loaded_;
  mutable bool failed_ = false;  // Get() reports a broken template once, not on every use
};

}  // namespace swell
