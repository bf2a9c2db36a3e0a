/*
 * Finds, loads and caches a project's assets under normalised paths without extension. Load sends
 * requests for game objects and components to the template functions, and answers others from the
 * cache, a registered loader or a JSON data file, in that order. Templates are built once into a
 * scene of their own and shared as pointers into it. Failures are appended to the caller's error
 * list, and the overloads without such a list log them instead. The layer functions at the end
 * look names up in the current engine's project settings.
 */
#include "platform/core/asset_database.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/asset_limits.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/json_file.h"
#include "platform/core/object_loader.h"
#include "platform/core/scene.h"
#include "platform/core/startup_timings.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace fs = std::filesystem;
using nlohmann::json;

AssetDatabase::AssetDatabase(std::string root)
    : root_(std::move(root)), templates_(std::make_unique<Scene>("<templates>", "", false)) {}

// Template objects go first, while the assets their fields may point to still exist.
AssetDatabase::~AssetDatabase() {
  templates_.reset();
  assets_.clear();
}

// Cuts the last dot and what follows only when it lies after the last slash: "sounds\coin.wav"
// becomes "sounds/coin", and "v1.2/coin" stays whole. Different spellings of one path thus share a
// cache entry.
std::string AssetDatabase::Normalise(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  const auto dot = p.rfind('.');
  const auto slash = p.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p.erase(dot);
  return p;
}

std::string AssetDatabase::FullPath(std::string_view relative) const {
  return (fs::path(root_) / std::string(relative)).string();
}

// The settings are rewritten in place: a reference obtained from project() sees the new values,
// but iterators and references into its lists do not survive.
void AssetDatabase::ReloadProject() {
  projectLoaded_ = false;
  project();
}

const ProjectSettings& AssetDatabase::project() {
  if (projectLoaded_) return project_;
  // Set before reading, so a missing or broken file is reported once and the defaults then hold
  // until ReloadProject.
  projectLoaded_ = true;
  project_ = ProjectSettings{};
  project_.layers = {"Default"};
  const std::string file = FullPath("project.json");
  std::string text;
  LoadErrors errors;
  json j;
  if (const TextFileStatus status = ReadTextFile(file, text); status != TextFileStatus::Read) {
    if (status == TextFileStatus::Missing)
      Log::Warning("No project settings at " + file + ": only the layer \"Default\" exists.");
    else
      Log::Error(file + ": " + TextFileProblem(status, "project settings"));
    return project_;
  }
  if (!ParseJsonText(file, text, j, errors)) {
    Log::Error(errors.front().ToString());
    return project_;
  }
  // An absent key or one that is not an array leaves the list as it was, which for layers means
  // just "Default".
  auto strings = [&](const char* key, std::vector<std::string>& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_array()) {
      Log::Error(file + ":/" + key + ": expected an array of texts");
      return;
    }
    out.clear();
    // An entry that is not a text becomes an empty one instead of being dropped, because a layer's
    // number is its position: in ["Default", 5, "Water"], Water stays layer 2.
    for (const auto& v : j[key]) out.push_back(v.is_string() ? v.get<std::string>() : "");
  };
  strings("layers", project_.layers);
  strings("tags", project_.tags);
  strings("scenes", project_.scenes);
  return project_;
}

// Loaders are keyed by the type's address. Load also tries the base types, so a loader registered
// for a base serves derived types that have none of their own.
void AssetDatabase::RegisterLoader(const TypeInfo& type, Loader loader) {
  loaders_[&type] = std::move(loader);
}

void AssetDatabase::RegisterResourceFolder(const TypeInfo& type, std::string folder) {
  resourceFolders_[&type] = std::move(folder);
}

// The folder is looked up for exactly this type, not its bases. A type without a folder gives
// nullptr with nothing logged; other failures are logged here.
Object* AssetDatabase::LoadResource(std::string_view name, const TypeInfo& type) {
  auto it = resourceFolders_.find(&type);
  if (it == resourceFolders_.end()) return nullptr;
  LoadErrors errors;
  Object* o = Load(it->second + "/" + std::string(name), type, errors);
  for (const auto& e : errors) Log::Error(e.ToString());
  return o;
}

// Takes ownership and returns a plain pointer that is valid while the entry stays. Adopting a
// second object under the same path destroys the first. Assets also learn their path and take its
// last part as their name.
Object* AssetDatabase::Adopt(const std::string& path, std::unique_ptr<Object> asset) {
  Object* raw = asset.get();
  if (auto* a = dynamic_cast<Asset*>(raw)) {
    const std::string p = Normalise(path);
    a->SetAssetIdentity(p, fs::path(p).filename().string());
  }
  assets_[Normalise(path)] = std::move(asset);
  return raw;
}

// The extension includes its dot, as in ".json". Results are relative to the root, use forward
// slashes and keep their extension; a folder that does not exist gives an empty list.
std::vector<std::string> AssetDatabase::ListFiles(std::string_view folder,
                                                  std::string_view extension) const {
  std::vector<std::string> out;
  const fs::path base = fs::path(root_);
  std::error_code ec;
  const fs::path dir = base / std::string(folder);
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file() && it->path().extension() == extension) {
      out.push_back(fs::relative(it->path(), base, ec).generic_string());
    }
  }
  // Directory iteration has no defined order, so sorting makes the result the same from run to
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

Object* AssetDatabase::Load(std::string_view rawPath, const TypeInfo& expected,
                            LoadErrors& errors) {
  StartupTimings::Scope timing(StartupPhase::Assets);
  const std::string path = Normalise(rawPath);
  // These requests return the shared template itself or a part of it, not a new copy.
  if (&expected == &TypeOf<GameObject>() || expected.IsA(TypeOf<Component>())) {
    GameObject* root = LoadTemplate(path, errors);
    if (root == nullptr) return nullptr;
    if (&expected == &TypeOf<GameObject>()) return root;
    if (&expected == &TypeOf<Transform>()) return &root->transform();
    // The first component whose type is or derives from the expected one wins, so the order of
    // components on the root matters.
    for (const auto& c : root->components()) {
      if (c->Type().IsA(expected)) return c.get();
    }
    errors.push_back({FullPath(path + ".json"), "",
                      "the template's root has no " + expected.name + " component"});
    return nullptr;
  }
  // A path holds one asset whatever type is asked for; a request for an unrelated type is an error
  // and does not load the file again.
  if (auto it = assets_.find(path); it != assets_.end()) {
    if (!it->second->Type().IsA(expected)) {
      errors.push_back({FullPath(path), "",
                        "asset is a " + it->second->Type().name + ", not a " + expected.name});
      return nullptr;
    }
    return it->second.get();
  }
  // Goes from the expected type towards its bases, so the most specific loader is used. Its
  // failure is final: neither a base's loader nor the data file is tried after it.
  for (const TypeInfo* t = &expected; t != nullptr; t = t->base) {
    auto loader = loaders_.find(t);
    if (loader == loaders_.end()) continue;
    std::unique_ptr<Object> made = loader->second(*this, path, errors);
    if (made == nullptr) return nullptr;
    return Adopt(path, std::move(made));
  }
  return LoadDataAsset(path, expected, errors);
}

// The file's own "type" decides which class is created; expected only has to be that class or one
// of its bases.
Object* AssetDatabase::LoadDataAsset(const std::string& path, const TypeInfo& expected,
                                     LoadErrors& errors) {
  const std::string file = FullPath(path + ".json");
  std::string text;
  if (const TextFileStatus status = ReadTextFile(file, text); status != TextFileStatus::Read) {
    errors.push_back({file, "", TextFileProblem(status, "asset")});
    return nullptr;
  }
  json j;
  if (!ParseJsonText(file, text, j, errors)) return nullptr;
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    errors.push_back({file, "/type", "expected the asset's class name"});
    return nullptr;
  }
  const TypeInfo* type = TypeRegistry::Get().Find(j["type"].get<std::string>());
  if (type == nullptr || !type->factory) {
    errors.push_back({file, "/type", "unknown asset class '" + j["type"].get<std::string>() + "'"});
    return nullptr;
  }
  if (!type->IsA(expected)) {
    errors.push_back({file, "/type", "asset is a " + type->name + ", expected a " + expected.name});
    return nullptr;
  }
  // Register before reading fields so assets that refer to each other resolve.
  Object* asset = Adopt(path, type->factory());
  if (j.contains("fields")) {
    // Data assets have no objects of their own: their references are to other assets.
    ObjectLoader loader(*this, file, errors);
    // The caller's list may already hold errors from elsewhere, so only its growth shows that
    // reading these fields failed.
    const size_t before = errors.size();
    loader.ReadAssetFields(*asset, j["fields"], "/fields");
    if (errors.size() != before) {
      assets_.erase(path);
      return nullptr;
    }
  }
  return asset;
}

GameObject* AssetDatabase::LoadTemplate(std::string_view path) {
  LoadErrors errors;
  GameObject* root = LoadTemplate(path, errors);
  for (const auto& e : errors) Log::Error(e.ToString());
  return root;
}

// templateRoots_ tells three states apart: a pointer is a finished template, a null entry is one
// still being built, and no entry means not loaded or failed. The order of the tests below relies
// on this.
GameObject* AssetDatabase::LoadTemplate(std::string_view rawPath, LoadErrors& errors) {
  StartupTimings::Scope timing(StartupPhase::Assets);
  const std::string path = Normalise(rawPath);
  const auto known = templateRoots_.find(path);
  if (known != templateRoots_.end() && known->second != nullptr) return known->second;
  const std::string file = FullPath(path + ".json");
  if (known != templateRoots_.end()) {
    // Still being built: it names itself, directly or through other templates.
    std::string cycle;
    // The cycle starts where the path first appears on the building stack. If a contains b and b
    // contains a, the stack is [a, b] and the message ends in "a -> b -> a".
    const auto first = std::find(buildingTemplates_.begin(), buildingTemplates_.end(), path);
    for (auto step = first; step != buildingTemplates_.end(); ++step) cycle += *step + " -> ";
    errors.push_back({file, "", "the template contains itself: " + cycle + path});
    return nullptr;
  }
  // A failed template repeats its stored errors without reading the file again, until
  // AddTemplateFromText is called for that path.
  if (auto failed = failedTemplates_.find(path); failed != failedTemplates_.end()) {
    errors.insert(errors.end(), failed->second.begin(), failed->second.end());
    return nullptr;
  }
  // Bounds the recursion for long chains without a cycle. This return and the cycle's store no
  // failure for the path, since both depend on what is being built at the moment.
  if (buildingTemplates_.size() >= static_cast<size_t>(asset_limits::kMaxObjectDepth)) {
    errors.push_back({file, "",
                      "templates nested more than " +
                          std::to_string(asset_limits::kMaxObjectDepth) +
                          " deep inside one another"});
    return nullptr;
  }
  const size_t before = errors.size();
  GameObject* root = ReadTemplateFile(path, file, errors);
  // Stores only the messages added since before, leaving out those the caller's list already held.
  if (root == nullptr) failedTemplates_[path].assign(errors.begin() + before, errors.end());
  return root;
}

GameObject* AssetDatabase::ReadTemplateFile(const std::string& path, const std::string& file,
                                            LoadErrors& errors) {
  std::string text;
  if (const TextFileStatus status = ReadTextFile(file, text); status != TextFileStatus::Read) {
    errors.push_back({file, "", TextFileProblem(status, "template")});
    return nullptr;
  }
  return AddTemplateFromText(path, text, errors);
}

// Also works on text that did not come from a file; the file name then only labels errors. It
// forgets an earlier failure of the path before building.
GameObject* AssetDatabase::AddTemplateFromText(const std::string& rawPath, const std::string& text,
                                               LoadErrors& errors) {
  const std::string path = Normalise(rawPath);
  const std::string file = FullPath(path + ".json");
  json j;
  if (!ParseJsonText(file, text, j, errors)) return nullptr;
  if (!j.is_object() || !j.contains("root")) {
    errors.push_back({file, "/root", "a template file holds one object under \"root\""});
    return nullptr;
  }
  failedTemplates_.erase(path);
  // Guard against a template that contains itself.
  templateRoots_[path] = nullptr;
  // The null entry and the stack entry must both be in place while the loader runs, so that a
  // nested template naming this one is caught instead of recursing.
  buildingTemplates_.push_back(path);
  const size_t before = errors.size();
  ObjectLoader loader(*this, file, errors);
  GameObject* root = loader.BuildObject(j["root"], "/root", *templates_, nullptr);
  loader.ResolveFields();
  buildingTemplates_.pop_back();
  // A root built with errors counts as a failure too, so no partly read template is kept. Removing
  // the null entry matters: left behind, it would make the next request look like a cycle.
  if (root == nullptr || errors.size() != before) {
    templateRoots_.erase(path);
    if (root != nullptr && Engine::Exists()) Engine::Current().DestroyImmediate(root);
    return nullptr;
  }
  // A root without a name of its own takes the last part of the path: "props/coin" gives "coin".
  if (!j["root"].contains("name")) root->SetName(fs::path(path).filename().string());
  templateRoots_[path] = root;
  return root;
}

// A layer's number is its index in the project's list, and only the first 32 are searched. Unnamed
// slots are skipped, so an empty name gives -1 like an unknown one.
int LayerMask::NameToLayer(std::string_view name) {
  if (!Engine::Exists()) return name == "Default" ? 0 : -1;
  const auto& layers = Engine::Current().assets().project().layers;
  for (size_t i = 0; i < layers.size() && i < 32; ++i) {
    if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// A number outside the list gives an empty text, and so does any number while no engine exists.
std::string LayerMask::LayerToName(int layer) {
  if (!Engine::Exists() || layer < 0) return "";
  const auto& layers = Engine::Current().assets().project().layers;
  return layer < static_cast<int>(layers.size()) ? layers[layer] : "";
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (auto n : names) mask = mask | Of(NameToLayer(n));
  return mask;
}

}  // namespace swell
