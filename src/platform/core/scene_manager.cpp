/*
 * Builds scenes from JSON, makes them live, unloads them, and copies object trees into them.
 * Immediate and queued loads share one path: BuildScene produces a complete scene that is not yet
 * live, or null with errors, and Activate then puts it into loaded_ and starts its objects.
 * Because building comes first, a load that fails leaves the loaded scenes as they were. Queued
 * operations advance only in ProcessOperations, which must be called repeatedly for them to
 * finish.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/asset_database.h"
#include "platform/core/json_file.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/object_copy.h"
#include "platform/core/object_loader.h"
#include "platform/core/startup_timings.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"

namespace swell {

using nlohmann::json;

// Keeps the source text beside its parsed tree, so a changed file is noticed by comparing
// contents.
struct SceneManager::ParsedScenes {
  struct Entry {
    std::string text;
    json root;
  };
  std::unordered_map<std::string, Entry> byPath;
};

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), parsed_(std::make_unique<ParsedScenes>()) {}
SceneManager::~SceneManager() = default;

bool SceneManager::IsInBuild(std::string_view name) {
  const auto& scenes = engine_.assets().project().scenes;
  return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

std::string SceneManager::PathOf(std::string_view sceneName) const {
  return engine_.assets().FullPath("scenes/" + std::string(sceneName) + ".json");
}

// Returns null with at least one entry added to errors, or a finished scene with live_ still
// false. The file is read on each call even when its parse is cached; only the parsing is saved.
std::unique_ptr<Scene> SceneManager::BuildScene(std::string_view name, const std::string& path,
                                                const std::string* jsonText, LoadErrors& errors) {
  StartupTimings::Scope timing(StartupPhase::SceneBuild);
  std::string text;
  if (jsonText != nullptr) {
    text = *jsonText;
  } else if (const TextFileStatus status = ReadTextFile(path, text);
             status != TextFileStatus::Read) {
    errors.push_back({path, "", TextFileProblem(status, "scene")});
    return nullptr;
  }
  // Texts given directly are one-offs; files are kept parsed, keyed by their path.
  ParsedScenes::Entry* cached = nullptr;
  if (jsonText == nullptr) {
    auto it = parsed_->byPath.find(path);
    if (it != parsed_->byPath.end() && it->second.text == text) cached = &it->second;
  }
  json parsed;
  if (cached == nullptr && !ParseJsonText(path, text, parsed, errors)) return nullptr;
  // The loader's pending fields point into this JSON tree, so it has to stay in place until
  // ResolveFields has run. That is why parsed is moved into the cache only afterwards.
  const json& j = cached != nullptr ? cached->root : parsed;
  if (!j.is_object() || !j.contains("objects")) {
    errors.push_back({path, "/objects", "a scene file holds its objects under \"objects\""});
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(std::string(name), path, false);
  // The caller's list may already hold errors, so failure is judged by growth: 2 entries before
  // and 3 after means this build failed.
  const size_t before = errors.size();
  ObjectLoader loader(engine_.assets(), path, errors);
  loader.BuildObjects(j["objects"], "/objects", *scene, nullptr);
  loader.ResolveFields();
  if (errors.size() != before) return nullptr;
  // Only a file that built without errors is cached; a faulty one is parsed again on the next try.
  if (jsonText == nullptr && cached == nullptr) {
    parsed_->byPath[path] = ParsedScenes::Entry{std::move(text), std::move(parsed)};
  }
  return scene;
}

// In Single mode the old scenes go first, newest to oldest. The new scene is live and listed in
// loaded_ before its trees are activated, so code run by that activation can already find it by
// name.
void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    while (!loaded_.empty()) UnloadNow(*loaded_.back());
  }
  Scene& s = *scene;
  s.live_ = true;
  loaded_.push_back(std::move(scene));
  TraceEvent("scene.active").Str("scene", s.name());
  engine_.lifecycle().ActivateTrees(s.GetRootGameObjects());
  engine_.FlushDestroyQueueOutsideFrame();
}

// Systems are told while the scene's objects still exist. The scene itself is destroyed by the
// erase at the end, so references to it must not be used after this returns.
void SceneManager::UnloadNow(Scene& scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(),
                         [&](const auto& p) { return p.get() == &scene; });
  if (it == loaded_.end()) return;
  for (auto& system : engine_.systems()) system->OnSceneUnloading(scene);
  TraceEvent("scene.unload").Str("scene", scene.name());
  engine_.DestroySceneObjects(scene);
  // Searched again because the first iterator would be invalid if loaded_ changed while the
  // objects were being destroyed.
  it = std::find_if(loaded_.begin(), loaded_.end(),
                    [&](const auto& p) { return p.get() == &scene; });
  loaded_.erase(it);
}

void SceneManager::UnloadAllNow() {
  while (!loaded_.empty()) UnloadNow(*loaded_.back());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Load;
  op->mode_ = mode;
  op->sceneName_ = std::string(name);
  op->readyAt_ = Time::unscaledTime() + simulatedLoadSeconds_;
  if (!IsInBuild(name)) {
    Log::Error("Scene '" + std::string(name) +
               "' is not in the build's scene list (project.json).");
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  TraceEvent("scene.load")
      .Str("scene", name)
      .Str("mode", mode == LoadSceneMode::Single ? "single" : "additive");
  operations_.push_back(op);
  return op;
}

// The name is looked up when the operation is processed, so an unknown scene shows up as a failure
// then, not here.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Unload;
  op->sceneName_ = std::string(name);
  op->loaded_ = true;
  operations_.push_back(op);
  return op;
}

void SceneManager::ProcessOperations() {
  if (operations_.empty()) return;
  // Operations started while these run wait for the next frame.
  std::vector<std::shared_ptr<AsyncOperation>> batch = operations_;
  for (auto& op : batch) {
    if (op->done_) continue;
    if (op->kind_ == AsyncOperation::Kind::Load) {
      // The small tolerance keeps rounding in the summed times from delaying the load by another
      // pass.
      if (!op->loaded_ && Time::unscaledTime() + 1e-9 >= op->readyAt_) {
        LoadErrors errors;
        op->staged_ = BuildScene(op->sceneName_, PathOf(op->sceneName_), nullptr, errors);
        op->loaded_ = true;
        if (op->staged_ == nullptr) {
          lastErrors_ = errors;
          for (const auto& e : errors) Log::Error(e.ToString());
          op->failed_ = true;
          op->done_ = true;
          continue;
        }
      }
      // A built scene waits in staged_ across passes until allow_ is set; if it is set already,
      // building and activation happen in the same pass.
      if (op->loaded_ && op->allow_) {
        // Marked done before activation, so code that runs during it sees a finished operation and
        // a nested pass skips it.
        op->done_ = true;
        Activate(std::move(op->staged_), op->mode_);
      }
    } else if (op->allow_) {
      op->done_ = true;
      if (Scene* scene = GetSceneByName(op->sceneName_)) {
        UnloadNow(*scene);
      } else {
        op->failed_ = true;
      }
    }
  }
  // Filters operations_ rather than the batch, which keeps requests added during the loop.
  operations_.erase(std::remove_if(operations_.begin(), operations_.end(),
                                   [](const auto& op) { return op->done_; }),
                    operations_.end());
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  lastErrors_.clear();
  if (!IsInBuild(name)) {
    lastErrors_.push_back({engine_.assets().FullPath("project.json"), "/scenes",
                           "scene '" + std::string(name) + "' is not in the build"});
    Log::Error(lastErrors_.back().ToString());
    return nullptr;
  }
  TraceEvent("scene.load")
      .Str("scene", name)
      .Str("mode", mode == LoadSceneMode::Single ? "single" : "additive");
  auto scene = BuildScene(name, PathOf(name), nullptr, lastErrors_);
  if (scene == nullptr) {
    for (const auto& e : lastErrors_) Log::Error(e.ToString());
    return nullptr;
  }
  Scene* raw = scene.get();
  Activate(std::move(scene), mode);
  return raw;
}

// Skips the build list and the parse cache. The name in angle brackets, such as "<Level>", stands
// in for a file path in error messages.
Scene* SceneManager::LoadSceneFromText(std::string_view name, const std::string& jsonText,
                                       LoadSceneMode mode) {
  lastErrors_.clear();
  auto scene = BuildScene(name, "<" + std::string(name) + ">", &jsonText, lastErrors_);
  if (scene == nullptr) {
    for (const auto& e : lastErrors_) Log::Error(e.ToString());
    return nullptr;
  }
  Scene* raw = scene.get();
  Activate(std::move(scene), mode);
  return raw;
}

// The longest-loaded scene counts as active: additive loads append behind it, and unloading it
// promotes the next.
Scene* SceneManager::GetActiveScene() const {
  return loaded_.empty() ? nullptr : loaded_.front().get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : loaded_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

// Takes the first match by scene load order, then object order; objects inactive in the hierarchy
// are skipped.
Component* FindObjectOfTypeInfo(const TypeInfo& type) {
  for (const auto& scene : Engine::Current().scenes().loadedScenes()) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      for (const auto& c : object->components()) {
        if (c->Type().IsA(type)) return c.get();
      }
    }
  }
  return nullptr;
}

namespace {
// Prefers the parent's scene, then the active one, and otherwise loads an empty scene so that a
// copy always has an owner.
Scene& DestinationScene(Transform* parent) {
  if (parent != nullptr && parent->gameObject().scene() != nullptr)
    return *parent->gameObject().scene();
  Engine& engine = Engine::Current();
  if (Scene* active = engine.activeScene()) return *active;
  return *engine.scenes().LoadSceneFromText("Untitled", R"({"objects": []})");
}
}  // namespace

// Without a parent the copy takes the original's position and rotation; with one, it keeps the
// placement CopyObjectTree gave it. SetActive comes last, once name and placement are final.
GameObject& Instantiate(const GameObject& original, Transform* parent) {
  bool active = true;
  GameObject& copy = CopyObjectTree(original, DestinationScene(parent), parent, active);
  if (parent == nullptr) {
    copy.transform().SetPosition(original.transform().position());
    copy.transform().SetRotation(original.transform().rotation());
  }
  copy.SetName(original.name() + "(Clone)");
  copy.SetActive(active);
  return copy;
}

// Here the given position and rotation are applied whether or not there is a parent.
GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent) {
  bool active = true;
  GameObject& copy = CopyObjectTree(original, DestinationScene(parent), parent, active);
  copy.transform().SetPosition(position);
  copy.transform().SetRotation(rotation);
  copy.SetName(original.name() + "(Clone)");
  copy.SetActive(active);
  return copy;
}

}  // namespace swell
