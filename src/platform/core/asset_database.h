#pragma once
// Authored data under the assets folder: the project settings (layers, tags,
// the build's scenes), object templates, data assets (skin records and the
// like) and any asset kind a platform layer registers a loader for.
//
// Paths are relative to the assets folder, with or without extension:
// "templates/coin", "skins/FancyBoy". An asset's name is its file name
// without extension. Assets live until the engine goes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/core/load_error.h"
#include "platform/core/object.h"

namespace swell {

class GameObject;
class Scene;
struct TypeInfo;

struct ProjectSettings {
  std::vector<std::string> layers;  // index = layer number; "" = unused
  std::vector<std::string> tags;
  std::vector<std::string> scenes;  // build order
};

// Data assets can tell their asset name (a Skin's buttons and look-ups use it).
class Asset : public Object {
 public:
  const std::string& assetName() const { return assetName_; }
  const std::string& assetPath() const { return assetPath_; }
  void SetAssetIdentity(std::string path, std::string name) {
    assetPath_ = std::move(path);
    assetName_ = std::move(name);
  }

 private:
  std::string assetPath_;
  std::string assetName_;
};

class AssetDatabase {
 public:
  // Builds an asset of a registered kind from a path (the loader finds the file).
  using Loader = std::function<std::unique_ptr<Object>(AssetDatabase&, const std::string& path,
                                                       LoadErrors& errors)>;

  explicit AssetDatabase(std::string root);
  ~AssetDatabase();

  const std::string& root() const { return root_; }
  std::string FullPath(std::string_view relative) const;
  const ProjectSettings& project();
  // Reads assets/project.json again (tests that write their own).
  void ReloadProject();

  // The asset at `path` of (at least) type `expected`; nullptr with errors appended.
  Object* Load(std::string_view path, const TypeInfo& expected, LoadErrors& errors);
  template <class T>
  T* Load(std::string_view path);
  // The root object of a template (never live: copy it with Instantiate).
  GameObject* LoadTemplate(std::string_view path, LoadErrors& errors);
  GameObject* LoadTemplate(std::string_view path);

  void RegisterLoader(const TypeInfo& type, Loader loader);
  // Built-in resources by name ("Animator Controller"): a registered kind's
  // resources folder searched by asset name.
  void RegisterResourceFolder(const TypeInfo& type, std::string folder);
  Object* LoadResource(std::string_view name, const TypeInfo& type);

  // Files under a folder of the assets with an extension (".json"), sorted.
  std::vector<std::string> ListFiles(std::string_view folder, std::string_view extension) const;

  // Keeps an asset built elsewhere (tests, generated assets) under a path.
  Object* Adopt(const std::string& path, std::unique_ptr<Object> asset);
  // Parses JSON text of a template into the template store (tests' inline fixtures).
  GameObject* AddTemplateFromText(const std::string& path, const std::string& jsonText,
                                  LoadErrors& errors);

  Scene& templateScene() { return *templates_; }

  // Content found unplayable while the game runs (a layout that cannot load,
  // a level loader with nothing to build): the app ends the run, exit 2.
  void RefuseToPlay(const LoadError& problem) { refusals_.push_back(problem); }
  const LoadErrors& refusals() const { return refusals_; }

 private:
  static std::string Normalise(std::string_view path);
  Object* LoadDataAsset(const std::string& path, const TypeInfo& expected, LoadErrors& errors);
  GameObject* ReadTemplateFile(const std::string& path, const std::string& file,
                               LoadErrors& errors);

  std::string root_;
  bool projectLoaded_ = false;
  ProjectSettings project_;
  std::unique_ptr<Scene> templates_;
  std::map<std::string, GameObject*> templateRoots_;
  // Templates being built, outermost first (a template naming one of them contains itself).
  std::vector<std::string> buildingTemplates_;
  // Template files that failed, with their problems: read once, reported to every user.
  std::map<std::string, LoadErrors> failedTemplates_;
  LoadErrors refusals_;
  std::map<std::string, std::unique_ptr<Object>> assets_;
  std::map<const TypeInfo*, Loader> loaders_;
  std::map<const TypeInfo*, std::string> resourceFolders_;
};

}  // namespace swell

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace swell {
template <class T>
T* AssetDatabase::Load(std::string_view path) {
  LoadErrors errors;
  Object* o = Load(path, TypeOf<T>(), errors);
  for (const auto& e : errors) Log::Error(e.ToString());
  return dynamic_cast<T*>(o);
}
}  // namespace swell
