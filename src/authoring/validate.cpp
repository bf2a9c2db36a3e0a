#include "authoring/validate.h"

#include <filesystem>
#include <set>
#include <tuple>

#include "flow/level/level_loader.h"
#include "platform/core/asset_database.h"
#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "skins/records/skin.h"

namespace swell {

namespace {
// Editor values a level loader cannot play with: they load, but the game
// would show a scene without a course.
void CheckLevelLoaders(const Scene& scene, const std::string& file, LoadErrors& errors) {
  for (const auto& object : scene.objects()) {
    for (const LevelLoader* loader : object->GetComponents<LevelLoader>()) {
      for (const std::string& problem : loader->AuthoringProblems()) {
        errors.push_back({file, "", "object '" + object->name() + "', LevelLoader." + problem});
      }
    }
  }
}
// A build the game can start at all: the folder, its project file and a first scene.
void CheckBuild(AssetDatabase& assets, LoadErrors& errors) {
  std::error_code ec;
  if (!std::filesystem::is_directory(assets.root(), ec)) {
    errors.push_back({assets.root(), "", "no such assets folder"});
    return;
  }
  const std::string project = assets.FullPath("project.json");
  if (!std::filesystem::exists(project, ec)) {
    errors.push_back({project, "", "no such project file; the game cannot start without one"});
  } else if (assets.project().scenes.empty()) {
    errors.push_back({project, "/scenes", "expected the names of the build's scenes, found none"});
  }
}

// Each problem once, in the order first found: a template's problems come
// back from every file that uses it.
LoadErrors Distinct(const LoadErrors& errors) {
  LoadErrors out;
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  for (const LoadError& e : errors) {
    if (seen.emplace(e.file, e.jsonPath, e.message).second) out.push_back(e);
  }
  return out;
}

}  // namespace

int ValidateAssets(Engine& engine, std::ostream& out) {
  LoadErrors errors;
  AssetDatabase& assets = engine.assets();
  CheckBuild(assets, errors);
  for (const std::string& scene : assets.project().scenes) {
    auto built = engine.scenes().BuildScene(scene, engine.scenes().PathOf(scene), nullptr, errors);
    if (built != nullptr) {
      CheckLevelLoaders(*built, engine.scenes().PathOf(scene), errors);
      for (auto* root : built->GetRootGameObjects()) {
        CheckAuthoring(*root, engine.scenes().PathOf(scene), errors);
      }
      for (auto* root : built->GetRootGameObjects()) engine.DestroyImmediate(root);
    }
  }
  int checked = static_cast<int>(assets.project().scenes.size());
  for (const std::string& file : assets.ListFiles("templates", ".json")) {
    if (const GameObject* root = assets.LoadTemplate(file, errors)) {
      CheckAuthoring(*root, assets.FullPath(file), errors);
    }
    ++checked;
  }
  // Data assets; sounds and animations are checked through the scenes and
  // templates that use them.
  for (const std::string& file : assets.ListFiles("skins", ".json")) {
    Object* asset = assets.Load(file, TypeOf<Asset>(), errors);
    // A run loads a skin's body on first use; validation loads every one now.
    if (auto* skin = dynamic_cast<Skin*>(asset)) skin->TemplateReference().Load(assets, errors);
    ++checked;
  }
  errors = Distinct(errors);
  for (const auto& e : errors) out << e.ToString() << "\n";
  out << (errors.empty() ? "ok: " : "problems: ") << errors.size() << " problem(s) in " << checked
      << " files of " << assets.root() << "\n";
  return static_cast<int>(errors.size());
}

}  // namespace swell
