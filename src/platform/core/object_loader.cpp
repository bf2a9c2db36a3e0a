// The scene and template loader, in this order:
//   JSON helpers        describing a value, vectors and colours
//   JsonFieldReader     editor fields read from a "fields" object (values,
//                       enums, references, callbacks, lists, records), every
//                       problem reported with its JSON path
//   ObjectLoader        errors, the object list, placement, components, one
//                       object (templates, name, id, active, tag, layer,
//                       overrides), asset fields, and references resolved last
#include "platform/core/object_loader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/core/asset_database.h"
#include "platform/core/asset_limits.h"
#include "platform/core/callback_list.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_copy.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace swell {

using nlohmann::json;

namespace {

// Supplies the "found ..." half of the type errors. Integers and fractions get different words
// because a whole-number field turns 1.5 down: "expected a whole number, found a number" still
// tells the reader what is wrong.
std::string Describe(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

namespace limits = asset_limits;

// Reads an array of `n` numbers, each inside [lo, hi]. False when `j` is not
// such an array; `bad` then names the element out of range, if that was it.
bool ReadVector(const json& j, float* out, size_t n, double lo = -limits::kNumber,
                double hi = limits::kNumber, size_t* bad = nullptr) {
  // A wrong shape returns false with `bad` untouched. Callers preset `bad` to SIZE_MAX and read it
  // afterwards to tell "not such an array" from "element i is out of range".
  if (!j.is_array() || j.size() != n) return false;
  // Types are checked in a pass of their own before anything is stored, so [1, "a", 3] fails as a
  // whole and leaves `out` as it was.
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
  }
  for (size_t i = 0; i < n; ++i) {
    // The range test sees the double from the file, before it is narrowed to float.
    const std::optional<float> v = limits::InRange(j[i].get<double>(), lo, hi);
    if (!v) {
      if (bad != nullptr) *bad = i;
      return false;
    }
    out[i] = *v;
  }
  return true;
}

// Takes four numbers, three numbers (alpha becomes 1) or a text "#RRGGBB" or "#RRGGBBAA".
// "#FF8000" gives 255, 128, 0 and the preset 255, so about (1, 0.502, 0, 1). `bad` can only be set
// by the two array forms; a malformed text leaves it alone and so is reported as a wrong kind of
// value.
bool ReadColour(const json& j, Vec4& out, size_t* bad) {
  if (j.is_array() && j.size() == 4)
    return ReadVector(j, &out.x, 4, -limits::kNumber, limits::kNumber, bad);
  Vec3 rgb;
  if (j.is_array() && j.size() == 3) {
    if (!ReadVector(j, &rgb.x, 3, -limits::kNumber, limits::kNumber, bad)) return false;
    out = Vec4(rgb, 1.0f);
    return true;
  }
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  // Runs three times for 7 characters and four times for 9, so the short form keeps the opaque
  // alpha that `v` starts with.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const std::string byte = s.substr(1 + i * 2, 2);
    char* end = nullptr;
    v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
    // Both characters must have been read as hex: for "1G" strtoul stops after the first one and
    // the colour is refused.
    if (end != byte.c_str() + 2) return false;
  }
  out = Vec4(v[0], v[1], v[2], v[3]) / 255.0f;
  return true;
}

// Objects from `t` up to its root: 1 for a root.
int DepthOf(const Transform* t) {
  // Null gives 0, so BuildObject can add 1 to the parent's depth and get the new object's level
  // whether or not there is a parent.
  int depth = 0;
  for (; t != nullptr; t = t->parent()) ++depth;
  return depth;
}

// What a template instance would add to the scene. BuildObject holds the height against the depth
// limit and the object count against the per-file limit, both before it copies anything.
struct TreeSize {
  int height = 0;  // levels of objects, the root's included
  int objects = 0;
};

// The tree under `root`, measured without recursion.
TreeSize SizeOf(const Transform& root) {
  TreeSize size;
  // Objects still to visit, each with its level. The order of visits does not matter, since only a
  // maximum and a count come out: a root with two children, one of which has a child, gives height
  // 3 and 4 objects.
  std::vector<std::pair<const Transform*, int>> open = {{&root, 1}};
  while (!open.empty()) {
    const auto [t, level] = open.back();
    open.pop_back();
    size.height = std::max(size.height, level);
    ++size.objects;
    for (const Transform* child : t->children()) open.push_back({child, level + 1});
  }
  return size;
}

std::string DepthProblem(int depth) {
  return "objects nested " + std::to_string(depth) + " deep; at most " +
         std::to_string(limits::kMaxObjectDepth) + " levels are allowed";
}

}  // namespace

// Reads editor fields from a JSON "fields" object, reporting every problem.
class JsonFieldReader final : public FieldVisitor {
 public:
  // The bottom frame is the "fields" object itself. Frames keep pointers into the JSON, so
  // `fields` has to outlive the reader. `className` is only used in messages, and unknown keys
  // inside nested records are reported under it too.
  JsonFieldReader(ObjectLoader& loader, const json& fields, const std::string& path,
                  const std::string& className)
      : loader_(loader), className_(className) {
    frames_.push_back({&fields, path, false, 0, {}});
  }

  // Call this once, after VisitFields: a key counts as unknown when no field asked for it, which
  // is known only when all fields have been visited. The bottom frame needs this call because no
  // EndRecord closes it.
  void Finish() { CheckUnknown(frames_.back()); }

  // The pattern of the value readers: an absent key returns null from Next and leaves `v` at its
  // present value (the class default, or what a template copy brought along); a value of the wrong
  // type is reported and also leaves `v` alone.
  void Bool(const char* name, bool& v) override {
    std::string path;
    if (const json* j = Next(name, path)) {
      if (j->is_boolean())
        v = j->get<bool>();
      else
        Expected(path, "true or false", *j);
    }
  }
  void Int(const char* name, int32_t& v) override {
    std::string path;
    if (const json* j = Next(name, path)) {
      // The limits are compared as 64-bit integers before the value is narrowed to int32_t. The
      // JSON library counts unsigned numbers as integers here, but 3.0 is a floating-point number
      // to it and gets the "whole number" message.
      const auto limit = static_cast<int64_t>(limits::kNumber);
      if (j->is_number_integer() && j->get<int64_t>() >= -limit && j->get<int64_t>() <= limit)
        v = j->get<int32_t>();
      else if (j->is_number_integer())
        loader_.OutOfRange(
            path, *j,
            "a whole number from " + std::to_string(-limit) + " to " + std::to_string(limit));
      else
        Expected(path, "a whole number", *j);
    }
  }
  void Float(const char* name, float& v) override {
    std::string path;
    if (const json* j = Next(name, path)) {
      // Whole numbers are welcome in a float field. An empty result can mean a number out of range
      // or no number at all, so is_number is asked again below to choose the message.
      const std::optional<float> read =
          j->is_number() ? limits::InRange(j->get<double>(), -limits::kNumber, limits::kNumber)
                         : std::nullopt;
      if (read)
        v = *read;
      else if (j->is_number())
        loader_.OutOfRange(path, *j, limits::RangeText(-limits::kNumber, limits::kNumber));
      else
        Expected(path, "a number", *j);
    }
  }
  void String(const char* name, std::string& v) override {
    std::string path;
    if (const json* j = Next(name, path)) {
      if (j->is_string())
        v = j->get<std::string>();
      else
        Expected(path, "a text", *j);
    }
  }
  void Vector2(const char* name, Vec2& v) override {
    std::string path;
    if (const json* j = Next(name, path)) {
      ReadFieldVector(*j, path, &v.x, 2);
    }
  }
  void Vector3(const char* name, Vec3& v) override {
    std::string path;
    if (const json* j = Next(name, path)) {
      ReadFieldVector(*j, path, &v.x, 3);
    }
  }
  void Vector4(const char* name, Vec4& v) override {
    std::string path;
    if (const json* j = Next(name, path)) {
      // Still SIZE_MAX after a failure means that the value had the wrong form; otherwise it is
      // the index of the component that was out of range.
      size_t bad = SIZE_MAX;
      if (ReadColour(*j, v, &bad)) return;
      if (bad != SIZE_MAX)
        OutOfRange(path, *j, bad, -limits::kNumber, limits::kNumber);
      else
        Expected(path, "an array of 4 numbers or a colour \"#RRGGBB\"", *j);
    }
  }
  void Enum(const char* name, int64_t& v, const EnumInfo* info) override {
    std::string path;
    const json* j = Next(name, path);
    if (j == nullptr) return;
    // A number is accepted when it is one of the enum's values, or freely when there is no
    // EnumInfo to check against. For a name, ValueOf is handed `v` itself, which is why that
    // branch has an empty body.
    if (j->is_number_integer() && (info == nullptr || info->NameOf(j->get<int64_t>()) != nullptr)) {
      v = j->get<int64_t>();
    } else if (j->is_string() && info != nullptr && info->ValueOf(j->get<std::string>(), v)) {
    } else {
      // Lists the accepted names in the message, as in "A, B, C". Without EnumInfo the list stays
      // empty and the message asks for a whole number only.
      std::string names;
      if (info != nullptr) {
        for (const auto& [n, value] : info->members) names += (names.empty() ? "" : ", ") + n;
      }
      Expected(path, names.empty() ? "a whole number" : "a whole number or one of " + names, *j);
    }
  }
  void Reference(const char* name, RefBase& ref, const TypeInfo& expected) override {
    std::string path;
    const json* j = Next(name, path);
    if (j == nullptr) return;
    // An explicit null clears the reference, while an absent key keeps it. This is how an override
    // can remove a reference that the template had set.
    if (j->is_null()) {
      ref = RefBase{};
      return;
    }
    if (!j->is_object() || (!j->contains("ref") && !j->contains("asset"))) {
      Expected(path, "null, {\"ref\": id} or {\"asset\": path}", *j);
      return;
    }
    Object* target = nullptr;
    // "asset" is looked at first, so it decides when an object has both keys.
    if (j->contains("asset")) {
      const json& a = (*j)["asset"];
      if (!a.is_string()) {
        Expected(path + "/asset", "an asset path", a);
        return;
      }
      // A list of its own shows whether Load explained the failure itself. Its errors are passed
      // on in either case, and the general "is not a" message is added only when there were none,
      // so a failure does not go unreported.
      LoadErrors errors;
      target = loader_.assets_.Load(a.get<std::string>(), expected, errors);
      for (auto& e : errors) loader_.errors_.push_back(e);
      if (target == nullptr) {
        if (errors.empty()) {
          loader_.Error(path + "/asset",
                        "asset '" + a.get<std::string>() + "' is not a " + expected.name);
        }
        return;
      }
    } else {
      target = ResolveLocal(*j, path, expected);
      // ResolveLocal has already reported why.
      if (target == nullptr) return;
    }
    ref.SetObject(target);
  }
  void Callbacks(const char* name, CallbackListBase& list) override {
    std::string path;
    const json* j = Next(name, path);
    if (j == nullptr) return;
    if (!j->is_array()) {
      Expected(path, "an array of calls", *j);
      return;
    }
    // The file's calls replace the ones already in the list instead of adding to them, so an empty
    // array removes them all. This comes after the array check: a value of the wrong type leaves
    // the old calls in place. From here on a faulty call is reported and skipped, and the others
    // are still read.
    list.persistentCalls().clear();
    for (size_t i = 0; i < j->size(); ++i) {
      const json& c = (*j)[i];
      const std::string cp = path + "/" + std::to_string(i);
      if (!c.is_object() || !c.contains("target") || !c.contains("call") ||
          !c["call"].is_string()) {
        Expected(cp, "{\"target\": id, \"call\": operation}", c);
        continue;
      }
      PersistentCall call;
      call.operation = c["call"].get<std::string>();
      // Asking for a GameObject makes ResolveLocal return the object itself and disregard the
      // "component" key, which is handled below. The static_cast there relies on it.
      Object* target = ResolveLocal(c, cp, TypeOf<GameObject>(), "target");
      if (target == nullptr) continue;
      if (c.contains("component")) {
        auto* go = static_cast<GameObject*>(target);
        const std::string cname =
            c["component"].is_string() ? c["component"].get<std::string>() : "";
        target = nullptr;
        // Matches the exact class name, not base classes, and takes the first component that has
        // it.
        for (const auto& comp : go->components()) {
          if (comp->Type().name == cname) {
            target = comp.get();
            break;
          }
        }
        if (target == nullptr) {
          loader_.Error(cp + "/component",
                        "object '" + go->name() + "' has no component '" + cname + "'");
          continue;
        }
      }
      ArgKind kind = ArgKind::None;
      // Must come before c.value("dynamic", false), which throws when the key is there with a
      // value that does not convert to a boolean.
      if (c.contains("dynamic") && !c["dynamic"].is_boolean()) {
        Expected(cp + "/dynamic", "true or false", c["dynamic"]);
        continue;
      }
      // A dynamic call gets its argument from the event, so the list says which kind that is, and
      // an "arg" next to it is not read.
      if (c.value("dynamic", false)) {
        call.dynamicArgument = true;
        kind = list.DynamicArgKind();
      } else if (c.contains("arg")) {
        // The order of these tests matters: the range is checked before any conversion to int32_t
        // or float, and integers come before numbers in general because is_number is true for them
        // as well.
        const json& a = c["arg"];
        if (a.is_boolean()) {
          kind = ArgKind::Bool;
          call.argument.b = a.get<bool>();
        } else if (a.is_number() &&
                   !limits::InRange(a.get<double>(), -limits::kNumber, limits::kNumber)) {
          loader_.OutOfRange(cp + "/arg", a, limits::RangeText(-limits::kNumber, limits::kNumber));
          continue;
        } else if (a.is_number_integer()) {
          // Both members are filled, because an integer may still end up with an operation that
          // takes a float (see the second lookup below).
          kind = ArgKind::Int;
          call.argument.i = a.get<int32_t>();
          call.argument.f = a.get<float>();
        } else if (a.is_number()) {
          kind = ArgKind::Float;
          call.argument.f = a.get<float>();
        } else if (a.is_string()) {
          kind = ArgKind::String;
          call.argument.s = a.get<std::string>();
        } else if (ReadVector(a, &call.argument.v2.x, 2)) {
          kind = ArgKind::Vector2;
        } else if (a.is_object() && a.contains("ref")) {
          kind = ArgKind::Object;
          Object* o = ResolveLocal(a, cp + "/arg", TypeOf<GameObject>());
          if (o == nullptr) continue;
          call.argument.object.SetObject(o);
        } else {
          Expected(cp + "/arg", "a boolean, number, text, [x, y] or {\"ref\": id}", a);
          continue;
        }
      }
      // The operation is looked up now, by name and argument kind, so a misspelt call is a load
      // error with a path.
      const TypeInfo& type = target->Type();
      const OperationInfo* op = type.FindOperation(call.operation, kind);
      // Lets a file say 2 where the operation takes a float: the lookup for Int finds nothing, the
      // one for Float succeeds, and the call uses argument.f, which is 2.0. An operation that does
      // take an integer is preferred, as it is tried first.
      if (op == nullptr && kind == ArgKind::Int) {
        op = type.FindOperation(call.operation, ArgKind::Float);
        if (op != nullptr) kind = ArgKind::Float;
      }
      if (op == nullptr) {
        loader_.Error(cp + "/call", "'" + type.name + "' has no operation '" + call.operation +
                                        "' taking " + ArgKindName(kind));
        continue;
      }
      // Set only now, so that the stored kind is the one `op` was found with, after a possible
      // change from Int to Float.
      call.argument.kind = kind;
      call.op = op;
      call.target.SetObject(target);
      list.persistentCalls().push_back(std::move(call));
    }
  }
  // Gives the visitor the element count and opens a frame from which the following reads take one
  // element each. When it returns false no frame was opened, so EndList must not be called: it
  // would close the enclosing level.
  bool BeginList(const char* name, size_t& size) override {
    std::string path;
    const json* j = Next(name, path);
    if (j == nullptr) return false;
    if (!j->is_array()) {
      Expected(path, "an array", *j);
      return false;
    }
    size = j->size();
    frames_.push_back({j, path, true, 0, {}});
    return true;
  }
  void EndList() override { frames_.pop_back(); }
  // Consumes the next value only if it is null. In [null, {...}] the first call returns true and
  // moves on to index 1; the second returns false and leaves the object for an ordinary read. In
  // an object the key is marked as consumed, so that it is not reported as unknown later.
  bool SkipNull(const char* name) override {
    Frame& f = frames_.back();
    if (f.array) {
      if (f.index >= f.node->size() || !(*f.node)[f.index].is_null()) return false;
      ++f.index;
      return true;
    }
    auto it = f.node->find(name);
    if (it == f.node->end() || !it->is_null()) return false;
    f.consumed.insert(name);
    return true;
  }
  // As with BeginList, false means that no frame was opened and EndRecord must not follow.
  bool BeginRecord(const char* name) override {
    std::string path;
    const json* j = Next(name, path);
    if (j == nullptr) return false;
    if (!j->is_object()) {
      Expected(path, "an object", *j);
      return false;
    }
    frames_.push_back({j, path, false, 0, {}});
    return true;
  }
  void EndRecord() override {
    // Has to happen before the pop, since the frame holds the set of keys that were asked for.
    CheckUnknown(frames_.back());
    frames_.pop_back();
  }

 private:
  // One open level of the JSON. Arrays are read by position and use `index`; objects are read by
  // key and use `consumed`. `node` is borrowed from the document.
  struct Frame {
    const json* node;
    std::string path;
    bool array;
    size_t index;
    std::set<std::string> consumed;
  };

  // Finds the value for the next field at the innermost level and builds the path for messages. In
  // a list the name is ignored and the position counts: with the list at "/fields/items", the
  // third read returns element 2 under "/fields/items/2". Null means that there is nothing to
  // read, which is not an error.
  const json* Next(const char* name, std::string& path) {
    Frame& f = frames_.back();
    if (f.array) {
      const size_t i = f.index++;
      path = f.path + "/" + std::to_string(i);
      return i < f.node->size() ? &(*f.node)[i] : nullptr;
    }
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    // Marked before the value is looked at, so a field of the wrong type gets one error for its
    // type and not a second one for being unknown.
    f.consumed.insert(name);
    path = f.path + "/" + name;
    return &*it;
  }

  void CheckUnknown(const Frame& f) {
    // List elements have no keys that could be unknown.
    if (f.array || !f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
      if (f.consumed.count(it.key()) == 0) {
        loader_.Error(f.path + "/" + it.key(),
                      "'" + className_ + "' has no field '" + it.key() + "'");
      }
    }
  }

  void Expected(const std::string& path, const std::string& what, const json& got) {
    loader_.Error(path, "expected " + what + ", found " + Describe(got));
  }

  // Picks between two messages: an element out of range is reported under its own index, any other
  // failure under the field as a whole.
  void ReadFieldVector(const json& j, const std::string& path, float* out, size_t n) {
    size_t bad = SIZE_MAX;
    if (ReadVector(j, out, n, -limits::kNumber, limits::kNumber, &bad)) return;
    if (bad != SIZE_MAX)
      OutOfRange(path, j, bad, -limits::kNumber, limits::kNumber);
    else
      Expected(path, "an array of " + std::to_string(n) + " numbers", j);
  }

  void OutOfRange(const std::string& path, const json& array, size_t index, double lo, double hi) {
    loader_.OutOfRange(path + "/" + std::to_string(index), array[index], limits::RangeText(lo, hi));
  }

  // Turns an id of this file into the object, or into the component of it that `expected` asks
  // for; on null the error has been reported. It only knows ids that BuildObject has registered,
  // so fields that hold references must be read after the objects are built.
  Object* ResolveLocal(const json& j, const std::string& path, const TypeInfo& expected,
                       const char* key = "ref") {
    // operator[] on a const JSON object requires the key to exist, so callers test contains(key)
    // first.
    const json& id = j[key];
    if (!id.is_string()) {
      Expected(path + "/" + key, "an object id", id);
      return nullptr;
    }
    auto it = loader_.ids_.find(id.get<std::string>());
    if (it == loader_.ids_.end()) {
      loader_.Error(path + "/" + key,
                    "no object with id '" + id.get<std::string>() + "' in this file");
      return nullptr;
    }
    GameObject* go = it->second;
    // GameObject and Transform are recognised by the address of their type record and answered
    // directly; the other types are searched for among the components.
    if (&expected == &TypeOf<GameObject>()) return go;
    if (&expected == &TypeOf<Transform>()) return &go->transform();
    const std::string wanted = j.contains("component") && j["component"].is_string()
                                   ? j["component"].get<std::string>()
                                   : "";
    // Takes the first component that is of the expected class or derives from it. When several
    // qualify, "component" in the JSON picks one by its exact class name.
    for (const auto& c : go->components()) {
      const TypeInfo& t = c->Type();
      if (!t.IsA(expected)) continue;
      if (!wanted.empty() && t.name != wanted) continue;
      return c.get();
    }
    loader_.Error(path, "object '" + id.get<std::string>() + "' has no " +
                            (wanted.empty() ? expected.name : wanted) + " component");
    return nullptr;
  }

  ObjectLoader& loader_;
  std::string className_;
  // The last entry is the level being read. Begin calls push and End calls pop, above the bottom
  // frame from the constructor.
  std::vector<Frame> frames_;
};

ObjectLoader::ObjectLoader(AssetDatabase& assets, std::string file, LoadErrors& errors)
    : assets_(assets), file_(std::move(file)), errors_(errors) {}
ObjectLoader::~ObjectLoader() = default;

void ObjectLoader::Error(const std::string& path, const std::string& message) {
  errors_.push_back({file_, path, message});
}

bool ObjectLoader::Count(int objects, const std::string& path) {
  // The total is raised even when the answer is no. Once a large template has gone over the limit,
  // later single objects are refused as well, and `tooMany_` keeps that to one message per loader.
  objects_ += objects;
  if (objects_ <= limits::kMaxObjectsPerFile) return true;
  if (!tooMany_) {
    Error(path, "more than " + std::to_string(limits::kMaxObjectsPerFile) +
                    " objects in one file (template instances count theirs)");
    tooMany_ = true;
  }
  return false;
}

void ObjectLoader::OutOfRange(const std::string& path, const json& value,
                              const std::string& range) {
  // Prints the value itself, where the type errors only name its kind: the number is what the
  // author of the file has to change.
  Error(path, "expected " + range + ", found " + value.dump());
}

std::vector<GameObject*> ObjectLoader::BuildObjects(const json& objects, const std::string& path,
                                                    Scene& scene, Transform* parent) {
  std::vector<GameObject*> out;
  if (!objects.is_array()) {
    Error(path, "expected an array of objects, found " + Describe(objects));
    return out;
  }
  // An element that cannot be built is left out and the rest still are, so one load reports the
  // problems of all of them. The recursion runs through here: BuildObject calls back for its
  // children.
  for (size_t i = 0; i < objects.size(); ++i) {
    if (GameObject* go = BuildObject(objects[i], path + "/" + std::to_string(i), scene, parent)) {
      out.push_back(go);
    }
  }
  return out;
}

// Sets only the parts that are present; without a key, a template instance keeps the placement
// copied from the template's root. Values are read into `v` first, so a bad array leaves the
// transform as it was.
void ObjectLoader::ApplyPlacement(const json& o, const std::string& path, GameObject& go) {
  Transform& t = go.transform();
  Vec3 v;
  size_t bad = SIZE_MAX;
  // Reports a range failure and returns true, or returns false so that the caller reports a wrong
  // form. Resetting `bad` matters because the three keys share it: a stale index from "position"
  // would be taken for an error in "rotation".
  const auto outOfRange = [&](const std::string& key, double lo, double hi) {
    if (bad == SIZE_MAX) return false;
    OutOfRange(path + "/" + key + "/" + std::to_string(bad), o[key][bad],
               limits::RangeText(lo, hi));
    bad = SIZE_MAX;
    return true;
  };
  if (o.contains("position")) {
    if (ReadVector(o["position"], &v.x, 3, -limits::kCoordinate, limits::kCoordinate, &bad))
      t.SetLocalPosition(v);
    else if (!outOfRange("position", -limits::kCoordinate, limits::kCoordinate))
      Error(path + "/position", "expected an array of 3 numbers, found " + Describe(o["position"]));
  }
  if (o.contains("rotation")) {
    if (ReadVector(o["rotation"], &v.x, 3, -limits::kNumber, limits::kNumber, &bad))
      t.SetLocalEulerAngles(v);
    else if (!outOfRange("rotation", -limits::kNumber, limits::kNumber))
      Error(path + "/rotation",
            "expected Euler angles [x, y, z], found " + Describe(o["rotation"]));
  }
  if (o.contains("scale")) {
    const json& s = o["scale"];
    // A single number scales all axes alike: 2 means (2, 2, 2).
    if (s.is_number()) {
      if (const auto uniform =
              limits::InRange(s.get<double>(), limits::kMinScale, limits::kMaxScale))
        t.SetLocalScale(Vec3(*uniform));
      else
        OutOfRange(path + "/scale", s, limits::RangeText(limits::kMinScale, limits::kMaxScale));
    } else if (ReadVector(s, &v.x, 3, limits::kMinScale, limits::kMaxScale, &bad)) {
      t.SetLocalScale(v);
    } else if (!outOfRange("scale", limits::kMinScale, limits::kMaxScale)) {
      Error(path + "/scale", "expected a number or an array of 3 numbers, found " + Describe(s));
    }
  }
}

// Creates the components at once but only queues their fields. A field may refer to an object
// further down the file, which does not exist yet at this point.
void ObjectLoader::BuildComponents(const json& list, const std::string& path, GameObject& go) {
  if (!list.is_array()) {
    Error(path, "expected an array of components, found " + Describe(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    const std::string cp = path + "/" + std::to_string(i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Error(cp, "expected {\"type\": class name, \"fields\": {...}}");
      continue;
    }
    const std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // A registered type without a factory cannot be created from a file and is reported like an
    // unknown one.
    if (type == nullptr || !type->factory) {
      Error(cp + "/type", "unknown component class '" + typeName + "'");
      continue;
    }
    Component* component = go.AddComponentOfType(*type);
    if (component == nullptr) {
      Error(cp + "/type", "'" + typeName + "' is not a component class");
      continue;
    }
    if (c.contains("enabled")) {
      // Only a Behaviour can be enabled or disabled; on other components the cast gives null and
      // the key is an error.
      auto* b = dynamic_cast<Behaviour*>(component);
      if (b != nullptr && c["enabled"].is_boolean())
        b->SetEnabled(c["enabled"].get<bool>());
      else
        Error(cp + "/enabled", "expected true or false");
    }
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled") {
        Error(cp + "/" + it.key(), "unknown key (a component has type, enabled and fields)");
      }
    }
    // The queue entry points into the JSON document, so the document must stay alive and unchanged
    // until ResolveFields has run.
    if (c.contains("fields")) {
      if (c["fields"].is_object())
        pending_.push_back({component, &c["fields"], cp + "/fields"});
      else
        Error(cp + "/fields", "expected an object, found " + Describe(c["fields"]));
    }
  }
}

// Builds one object and, through BuildObjects, everything below it. The refusals that return null
// all come before anything is created in the scene; after that, a bad key is reported and the
// object is kept.
GameObject* ObjectLoader::BuildObject(const json& o, const std::string& path, Scene& scene,
                                      Transform* parent) {
  if (!o.is_object()) {
    Error(path, "expected an object, found " + Describe(o));
    return nullptr;
  }
  static const std::set<std::string> keys = {"name",       "id",       "active",   "tag",
                                             "layer",      "position", "rotation", "scale",
                                             "components", "children", "template", "overrides"};
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (keys.count(it.key()) == 0) Error(path + "/" + it.key(), "unknown key of an object");
  }

  // Each level of children is one call deeper: a bounded depth keeps the
  // stack (here, and in every walk over the built tree) small.
  const int depth = DepthOf(parent) + 1;
  if (depth > limits::kMaxObjectDepth) {
    Error(path, DepthProblem(depth));
    return nullptr;
  }
  GameObject* go = nullptr;
  bool active = true;
  if (o.contains("template")) {
    if (!o["template"].is_string()) {
      Error(path + "/template", "expected a template path");
      return nullptr;
    }
    // Kept apart from this file's errors so that they can be sorted below, and so that a null
    // result without any error can be given a message.
    LoadErrors templateErrors;
    GameObject* original = assets_.LoadTemplate(o["template"].get<std::string>(), templateErrors);
    for (auto& e : templateErrors) {
      // A missing file is this file's mistake: report it where the template is named.
      if (e.message == "no such template file")
        Error(path + "/template", "no such template file " + e.file);
      else if (std::find(errors_.begin(), errors_.end(), e) == errors_.end())
        errors_.push_back(e);  // a broken template used twice is reported once
    }
    if (original == nullptr) {
      if (templateErrors.empty())
        Error(path + "/template", "no template '" + o["template"].get<std::string>() + "'");
      return nullptr;
    }
    const TreeSize size = SizeOf(original->transform());
    // The template's root sits at `depth`, so its deepest object is height - 1 levels further
    // down: at depth 3, a template of height 2 reaches level 4.
    if (const int deepest = depth - 1 + size.height; deepest > limits::kMaxObjectDepth) {
      Error(path + "/template", DepthProblem(deepest));
      return nullptr;
    }
    if (!Count(size.objects, path)) return nullptr;
    // Sets `active` to the state the template's root should have; an "active" key below can still
    // replace it.
    go = &CopyObjectTree(*original, scene, parent, active);
  } else {
    if (!Count(1, path)) return nullptr;
    go = &scene.CreateObject("GameObject", nullptr);
    go->SetActive(false);  // built inactive; the caller's activation decides
    if (parent != nullptr) go->transform().SetParent(parent, false);
  }

  if (o.contains("name")) {
    if (o["name"].is_string())
      go->SetName(o["name"].get<std::string>());
    else
      Error(path + "/name", "expected a text");
  }
  if (o.contains("id")) {
    // emplace keeps the first owner of an id, so after a duplicate is reported, references go to
    // the earlier object. For a template instance only the copied root can get an id here, not the
    // objects under it.
    if (!o["id"].is_string()) {
      Error(path + "/id", "expected a text");
    } else if (!ids_.emplace(o["id"].get<std::string>(), go).second) {
      Error(path + "/id", "id '" + o["id"].get<std::string>() + "' is used twice");
    }
  }
  if (o.contains("active")) {
    if (o["active"].is_boolean())
      active = o["active"].get<bool>();
    else
      Error(path + "/active", "expected true or false");
  }
  if (o.contains("tag")) {
    const json& tag = o["tag"];
    const auto& tags = assets_.project().tags;
    if (!tag.is_string()) {
      Error(path + "/tag", "expected a tag name");
    } else if (tag.get<std::string>() != "Untagged" &&
               std::find(tags.begin(), tags.end(), tag.get<std::string>()) == tags.end()) {
      Error(path + "/tag", "tag '" + tag.get<std::string>() + "' is not in project.json");
    } else {
      go->SetTag(tag.get<std::string>());
    }
  }
  if (o.contains("layer")) {
    const json& layer = o["layer"];
    // A value that is not a text becomes -1 and so shares the error for an unknown layer name.
    const int index = layer.is_string() ? LayerMask::NameToLayer(layer.get<std::string>()) : -1;
    if (index < 0)
      Error(path + "/layer", "expected a layer name from project.json");
    else
      go->SetLayer(index);
  }
  ApplyPlacement(o, path, *go);
  if (o.contains("components")) BuildComponents(o["components"], path + "/components", *go);
  // Overrides reach the components of the object itself, not those of its children. They are
  // queued like ordinary fields, so keys that are not named keep the values copied from the
  // template, and they are read after the object's own "components" entries.
  if (o.contains("overrides")) {
    const json& list = o["overrides"];
    if (!list.is_array()) Error(path + "/overrides", "expected an array of component overrides");
    // The array test is repeated in the condition so that after the error above the children are
    // still built.
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      const json& ov = list[i];
      const std::string op = path + "/overrides/" + std::to_string(i);
      if (!ov.is_object() || !ov.contains("type") || !ov["type"].is_string()) {
        Error(op, "expected {\"type\": class name, \"fields\": {...}}");
        continue;
      }
      const std::string typeName = ov["type"].get<std::string>();
      Component* target = nullptr;
      for (const auto& c : go->components()) {
        if (c->Type().name == typeName) {
          target = c.get();
          break;
        }
      }
      if (target == nullptr) {
        Error(op + "/type", "the template root has no component '" + typeName + "'");
      } else if (ov.contains("fields") && ov["fields"].is_object()) {
        pending_.push_back({target, &ov["fields"], op + "/fields"});
      }
    }
  }
  if (o.contains("children")) {
    // An empty "children" array is fine at the deepest allowed level, as it adds no objects.
    if (depth == limits::kMaxObjectDepth && o["children"].is_array() && !o["children"].empty()) {
      // Say it once here rather than once per child.
      Error(path + "/children", DepthProblem(depth + 1));
    } else {
      BuildObjects(o["children"], path + "/children", scene, &go->transform());
    }
  }
  // The scene being built is not live yet, so this runs no lifecycle call.
  go->SetActive(active);
  return go;
}

// The same visit followed by Finish as in ResolveFields, but for a single asset and at once,
// without the queue.
void ObjectLoader::ReadAssetFields(Object& asset, const json& fields, const std::string& path) {
  if (!fields.is_object()) {
    Error(path, "expected an object, found " + Describe(fields));
    return;
  }
  JsonFieldReader reader(*this, fields, path, asset.Type().name);
  asset.Type().VisitFields(asset, reader);
  reader.Finish();
}

// Call it when the whole object list has been built: only then are all ids known. The entries are
// read in the order they were queued, so where two of them set the same field the later one wins.
void ObjectLoader::ResolveFields() {
  for (const PendingFields& p : pending_) {
    JsonFieldReader reader(*this, *p.fields, p.path, p.component->Type().name);
    p.component->Type().VisitFields(*p.component, reader);
    reader.Finish();
    // Walks up the base classes, because a check is stored with the class that declares it. An
    // empty text from a check means that there is no problem.
    for (const TypeInfo* t = &p.component->Type(); t != nullptr; t = t->base) {
      for (const FieldCheck& check : t->checks) {
        const std::string problem = check.problem(*p.component);
        if (!problem.empty()) Error(p.path + "/" + check.field, problem);
      }
    }
  }
  // A second pass, so that OnValidate runs when the fields of all queued components have been read
  // and may look at other components. A component that was queued twice is validated twice.
  for (const PendingFields& p : pending_) {
    if (auto* b = ComponentAs<Behaviour>(p.component)) b->OnValidate();
  }
  // Drops the pointers into the JSON document and keeps a later call from reading the same fields
  // again.
  pending_.clear();
}

}  // namespace swell
