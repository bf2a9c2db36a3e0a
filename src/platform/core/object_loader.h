#pragma once
// Engine-internal: builds GameObjects from the JSON of scenes and templates.
//
// An object:   { "name": "Player", "id": "player", "active": true, "tag": "Untagged",
//                "layer": "Default", "position": [0,0,0], "rotation": [0,0,0] (Euler degrees),
//                "scale": [1,1,1], "components": [ {"type": "MyPlayer", "fields": {...}} ],
//                "children": [ ... ] }
// An instance of a template: { "template": "templates/coin", ...same keys as above,
//                "overrides": [ {"type": "Coin", "fields": {...}} ] }
// A reference field: null | {"ref": "player"} (object by id; the field's class picks the
//                component, "component": "Name" picks by class name) | {"asset": "skins/FancyBoy"}
// A callback list: [ {"target": "id", "component": "Name", "call": "Op", "arg": value} ]
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/load_error.h"

namespace swell {

class AssetDatabase;
class Component;
class Object;
class GameObject;
class Scene;
class Transform;

class ObjectLoader {
 public:
  ObjectLoader(AssetDatabase& assets, std::string file, LoadErrors& errors);
  ~ObjectLoader();

  // Pass one: objects and components, for every element of `objects` (a JSON array).
  std::vector<GameObject*> BuildObjects(const nlohmann::json& objects, const std::string& path,
                                        Scene& scene, Transform* parent);
  GameObject* BuildObject(const nlohmann::json& object, const std::string& path, Scene& scene,
                          Transform* parent);
  // Fields of a data asset (references in it can only name other assets).
  void ReadAssetFields(Object& asset, const nlohmann::json& fields, const std::string& path);
  // Pass two: editor fields, now that every id can be resolved; then OnValidate.
  void ResolveFields();

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string path;
  };
  void Error(const std::string& path, const std::string& message);
  // A number outside what the game can simulate: "expected RANGE, found VALUE".
  void OutOfRange(const std::string& path, const nlohmann::json& value, const std::string& range);
  // Counts objects about to be built; false (said once) past the file's limit.
  bool Count(int objects, const std::string& path);
  void ApplyPlacement(const nlohmann::json& object, const std::string& path, GameObject& go);
  void BuildComponents(const nlohmann::json& list, const std::string& path, GameObject& go);

  friend class JsonFieldReader;
  AssetDatabase& assets_;
  std::string file_;
  LoadErrors& errors_;
  std::map<std::string, GameObject*> ids_;
  std::vector<PendingFields> pending_;
  int objects_ = 0;
  bool tooMany_ = false;
};

}  // namespace swell
