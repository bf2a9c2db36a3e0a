/*
 * Turns an object tree into JSON text in two passes. The first pass gives every object an id in
 * g_ids, and the second builds the JSON, looking pointers up there to write references as ids.
 * Component fields arrive through a visitor that appends to the innermost open list or record.
 * g_ids points at a map local to the running dump and is null between dumps, so the helpers work
 * only inside DumpObject or DumpScene, one dump at a time.
 */
#include "platform/core/scene_dump.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/asset_database.h"
#include "platform/core/callback_list.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace swell {

using nlohmann::json;

namespace {

// Ids of the objects of one dump, numbered in the order they are written, so
// two dumps of equal trees read the same. References to objects outside the
// dumped tree are written as null.
std::unordered_map<const GameObject*, std::string>* g_ids = nullptr;

// Numbers a parent before its children, depth first. A root with children A and C, where A has a
// child B, gives root o1, A o2, B o3 and C o4.
void NumberObjects(const GameObject& o) {
  const std::string id = "o" + std::to_string(g_ids->size() + 1);
  g_ids->emplace(&o, id);
  for (const Transform* child : o.transform().children()) NumberObjects(child->gameObject());
}

// Returns nullptr for an object that was not numbered. The pointer leads into the map, so it is
// good only while the dump runs.
const std::string* IdOf(const GameObject& o) {
  auto it = g_ids->find(&o);
  return it == g_ids->end() ? nullptr : &it->second;
}

// An asset becomes {"asset": path}, an object {"ref": "o3"}, and a component its owner's ref plus
// its own type name under "component". Null and any other kind of target give null.
json RefJson(const Object* target) {
  if (target == nullptr) return nullptr;
  if (auto* asset = dynamic_cast<const Asset*>(target)) return {{"asset", asset->assetPath()}};
  const GameObject* go = dynamic_cast<const GameObject*>(target);
  json j;
  if (go == nullptr) {
    const auto* c = dynamic_cast<const Component*>(target);
    if (c == nullptr) return nullptr;
    go = &c->gameObject();
    j["component"] = c->Type().name;
  }
  const std::string* id = IdOf(*go);
  if (id == nullptr) return nullptr;
  j["ref"] = *id;
  return j;
}

// The visitor passes fields by mutable reference, but this one only reads them, so dumping leaves
// the components as they were.
class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(json& root) { stack_.push_back(&root); }
  void Bool(const char* n, bool& v) override { Put(n, v); }
  void Int(const char* n, int32_t& v) override { Put(n, v); }
  void Float(const char* n, float& v) override { Put(n, v); }
  void String(const char* n, std::string& v) override { Put(n, v); }
  void Vector2(const char* n, Vec2& v) override { Put(n, json::array({v.x, v.y})); }
  void Vector3(const char* n, Vec3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
  void Vector4(const char* n, Vec4& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
  void Enum(const char* n, int64_t& v, const EnumInfo* info) override {
    // A value without a registered name is written as its number, so it still shows in the dump.
    const char* name = info != nullptr ? info->NameOf(v) : nullptr;
    if (name != nullptr) {
      Put(n, name);
    } else {
      Put(n, v);
    }
  }
  void Reference(const char* n, RefBase& r, const TypeInfo&) override {
    Put(n, RefJson(r.GetObject()));
  }
  void Callbacks(const char* n, CallbackListBase& list) override {
    json calls = json::array();
    for (const PersistentCall& c : list.persistentCalls()) {
      json call = RefJson(c.target.GetObject());
      // A call whose target is empty or outside the dumped tree is left out entirely, not written
      // with a null target.
      if (call.is_null()) continue;
      call["target"] = call["ref"];
      call.erase("ref");
      call["call"] = c.operation;
      switch (c.argument.kind) {
        case ArgKind::Bool:
          call["arg"] = c.argument.b;
          break;
        case ArgKind::Int:
          call["arg"] = c.argument.i;
          break;
        case ArgKind::Float:
          call["arg"] = c.argument.f;
          break;
        case ArgKind::String:
          call["arg"] = c.argument.s;
          break;
        case ArgKind::Vector2:
          call["arg"] = {c.argument.v2.x, c.argument.v2.y};
          break;
        case ArgKind::Object:
          // An object argument that cannot be referenced still writes "arg" as null, whereas
          // ArgKind::None writes no "arg" key.
          call["arg"] = RefJson(c.argument.object.GetObject());
          break;
        case ArgKind::None:
          break;
      }
      if (c.dynamicArgument) call["dynamic"] = true;
      calls.push_back(std::move(call));
    }
    Put(n, std::move(calls));
  }
  bool BeginList(const char* n, size_t&) override { return Begin(n, json::array()); }
  void EndList() override { stack_.pop_back(); }
  bool BeginRecord(const char* n) override { return Begin(n, json::object()); }
  void EndRecord() override { stack_.pop_back(); }

 private:
  // List elements are appended and their name is ignored; in a record the name becomes the key.
  void Put(const char* name, json value) {
    json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
    } else {
      top[name] = std::move(value);
    }
  }
  // Opens a nested list or record and makes it the target of later writes until the matching End
  // call pops it. The stacked pointer stays valid because the outer container gets no new elements
  // while the inner one is on top.
  bool Begin(const char* name, json empty) {
    json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(empty));
      stack_.push_back(&top.back());
    } else {
      top[name] = std::move(empty);
      stack_.push_back(&top[name]);
    }
    return true;
  }
  std::vector<json*> stack_;
};

// Needs the object to be numbered already, since the id is dereferenced unchecked. Values equal to
// the defaults (active, "Untagged", layer 0) and empty lists are left out to keep the output
// short.
json ObjectJson(const GameObject& o) {
  json j;
  j["name"] = o.name();
  j["id"] = *IdOf(o);
  if (!o.activeSelf()) j["active"] = false;
  if (o.tag() != "Untagged") j["tag"] = o.tag();
  if (o.layer() != 0) j["layer"] = LayerMask::LayerToName(o.layer());
  const Transform& t = o.transform();
  const Vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
  j["position"] = {p.x, p.y, p.z};
  j["rotation"] = {r.x, r.y, r.z};
  j["scale"] = {s.x, s.y, s.z};
  json components = json::array();
  for (const auto& c : o.components()) {
    // The transform is already covered by the position, rotation and scale written on the object
    // itself.
    if (dynamic_cast<const Transform*>(c.get()) != nullptr) continue;
    json cj;
    cj["type"] = c->Type().name;
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b != nullptr && !b->enabled())
      cj["enabled"] = false;
    json fields = json::object();
    JsonFieldWriter writer(fields);
    c->Type().VisitFields(*c, writer);
    if (!fields.empty()) cj["fields"] = std::move(fields);
    components.push_back(std::move(cj));
  }
  if (!components.empty()) j["components"] = std::move(components);
  json children = json::array();
  for (const Transform* child : t.children()) children.push_back(ObjectJson(child->gameObject()));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

}  // namespace

std::string DumpObject(const GameObject& object) {
  std::unordered_map<const GameObject*, std::string> ids;
  g_ids = &ids;
  NumberObjects(object);
  std::string out = ObjectJson(object).dump(1);
  g_ids = nullptr;
  return out;
}

std::string DumpScene(const Scene& scene) {
  std::unordered_map<const GameObject*, std::string> ids;
  g_ids = &ids;
  const std::vector<GameObject*> roots = scene.GetRootGameObjects();
  // All roots are numbered before any is written, so a field in the first root can refer to an
  // object under the last one.
  for (const GameObject* root : roots) NumberObjects(*root);
  json objects = json::array();
  for (const GameObject* root : roots) objects.push_back(ObjectJson(*root));
  g_ids = nullptr;
  return json{{"objects", std::move(objects)}}.dump(1);
}

}  // namespace swell
