/*
 * Copies an object tree in two passes: CloneObjects builds the objects and components and maps
 * each source to its copy, then CopyFieldsVia fills in the component fields. Values travel on a
 * tape that TapeWriter fills while the source visits its fields and TapeReader plays back while
 * the copy visits its own. The tape carries no field names, so both visits must meet the same
 * kinds of field in the same order. References into the source tree are redirected to the copies,
 * while those leading outside it keep their target.
 */
#include "platform/core/object_copy.h"

#include <variant>

#include "platform/core/callback_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace {

using TapeValue = std::variant<bool, int32_t, float, std::string, Vec2, Vec3, Vec4, int64_t,
                               RefBase, const CallbackListBase*, size_t>;

// Records every field value of the source in visiting order.
class TapeWriter final : public FieldVisitor {
 public:
  explicit TapeWriter(std::vector<TapeValue>& tape) : tape_(tape) {}
  void Bool(const char*, bool& v) override { tape_.emplace_back(v); }
  void Int(const char*, int32_t& v) override { tape_.emplace_back(v); }
  void Float(const char*, float& v) override { tape_.emplace_back(v); }
  void String(const char*, std::string& v) override { tape_.emplace_back(v); }
  void Vector2(const char*, Vec2& v) override { tape_.emplace_back(v); }
  void Vector3(const char*, Vec3& v) override { tape_.emplace_back(v); }
  void Vector4(const char*, Vec4& v) override { tape_.emplace_back(v); }
  void Enum(const char*, int64_t& v, const EnumInfo*) override { tape_.emplace_back(v); }
  void Reference(const char*, RefBase& r, const TypeInfo&) override { tape_.emplace_back(r); }
  // Stores a pointer to the source's list, not its contents, so the source must stay alive and
  // unchanged until the tape has been played.
  void Callbacks(const char*, CallbackListBase& list) override { tape_.emplace_back(&list); }
  bool BeginList(const char*, size_t& size) override {
    // The element count goes ahead of the elements, so the reader can announce it before they are
    // visited.
    tape_.emplace_back(size);
    return true;
  }
  void EndList() override {}
  bool BeginRecord(const char*) override { return true; }
  void EndRecord() override {}

 private:
  std::vector<TapeValue>& tape_;
};

// Plays the tape into the copy, remapping references into the copied tree.
class TapeReader final : public FieldVisitor {
 public:
  TapeReader(const std::vector<TapeValue>& tape,
             const std::unordered_map<const Object*, Object*>& remap)
      : tape_(tape), remap_(remap) {}
  // Each read takes one entry and moves on. std::get throws std::bad_variant_access if the entry
  // holds another type, which happens when the two visits get out of step.
  void Bool(const char*, bool& v) override { v = std::get<bool>(tape_[i_++]); }
  void Int(const char*, int32_t& v) override { v = std::get<int32_t>(tape_[i_++]); }
  void Float(const char*, float& v) override { v = std::get<float>(tape_[i_++]); }
  void String(const char*, std::string& v) override { v = std::get<std::string>(tape_[i_++]); }
  void Vector2(const char*, Vec2& v) override { v = std::get<Vec2>(tape_[i_++]); }
  void Vector3(const char*, Vec3& v) override { v = std::get<Vec3>(tape_[i_++]); }
  void Vector4(const char*, Vec4& v) override { v = std::get<Vec4>(tape_[i_++]); }
  void Enum(const char*, int64_t& v, const EnumInfo*) override {
    v = std::get<int64_t>(tape_[i_++]);
  }
  void Reference(const char*, RefBase& r, const TypeInfo&) override {
    r = Remap(std::get<RefBase>(tape_[i_++]));
  }
  void Callbacks(const char*, CallbackListBase& list) override {
    const CallbackListBase* from = std::get<const CallbackListBase*>(tape_[i_++]);
    // Takes over the source's calls first, then redirects them in place; the source's own list is
    // left as it was.
    list.persistentCalls() = from->persistentCalls();
    for (auto& call : list.persistentCalls()) {
      call.target = Remap(call.target);
      if (call.argument.kind == ArgKind::Object) call.argument.object = Remap(call.argument.object);
    }
  }
  bool BeginList(const char*, size_t& size) override {
    // Handed back through the reference, so the visiting code learns how many elements the copy
    // needs.
    size = std::get<size_t>(tape_[i_++]);
    return true;
  }
  void EndList() override {}
  bool BeginRecord(const char*) override { return true; }
  void EndRecord() override {}

 private:
  RefBase Remap(RefBase r) const {
    // An unset handle, or one whose target is gone, is returned unchanged. A live target inside
    // the copied tree is swapped for its copy; one outside is not in the map and stays shared by
    // both trees.
    if (Object* target = r.GetObject()) {
      auto it = remap_.find(target);
      if (it != remap_.end()) r.SetObject(it->second);
    }
    return r;
  }
  const std::vector<TapeValue>& tape_;
  const std::unordered_map<const Object*, Object*>& remap_;
  size_t i_ = 0;
};

// A source component and its new copy, waiting for the field pass. The pointers do not own; the
// components belong to their objects.
struct Pending {
  Component* from;
  Component* to;
};

// Creates the copy of one object and its subtree; fields are copied afterwards,
// once every copy exists, so references can be remapped.
GameObject& CloneObjects(const GameObject& source, Scene& destination, Transform* parent,
                         bool isRoot, std::unordered_map<const Object*, Object*>& remap,
                         std::vector<Pending>& pending) {
  GameObject& copy = destination.CreateObject(source.name(), nullptr);
  // The root stays inactive until the caller decides, so nothing runs half-copied.
  if (isRoot || !source.activeSelf()) copy.SetActive(false);
  if (parent != nullptr) copy.transform().SetParent(parent, false);
  copy.SetTag(source.tag());
  copy.SetLayer(source.layer());
  remap[&source] = &copy;
  // The transform is entered here because the component loop below skips it, and fields may refer
  // to it.
  remap[&source.transform()] = &copy.transform();
  const Transform& st = source.transform();
  // Local values are set after parenting, so the copy ends with the source's local pose whatever
  // SetParent did to it.
  copy.transform().SetLocalPosition(st.localPosition());
  copy.transform().SetLocalRotation(st.localRotation());
  copy.transform().SetLocalScale(st.localScale());
  for (const auto& c : source.components()) {
    // The new object already has its transform, so making another from the factory would duplicate
    // it.
    if (ComponentAs<Transform>(c.get()) != nullptr) continue;
    const TypeInfo& type = c->Type();
    if (!type.factory) {
      Log::Error("Instantiate: a component of an unregistered class on '" + source.name() +
                 "' was not copied.");
      // The component gets no map entry, so references to it from other copied fields keep
      // pointing at the source's component.
      continue;
    }
    auto* component = static_cast<Component*>(type.factory().release());
    if (auto* b = ComponentAs<Behaviour>(component)) {
      // Set before attaching, so a behaviour disabled in the source is already disabled when it
      // joins the object. The cast holds because the copy was made from the source's own type.
      b->SetEnabled(static_cast<const Behaviour*>(c.get())->enabled());
    }
    copy.AttachComponent(std::unique_ptr<Component>(component));
    // Attaching moved the ownership, not the component, so the raw pointer can still serve as map
    // value and in the pending list.
    remap[c.get()] = component;
    pending.push_back({c.get(), component});
  }
  for (Transform* child : st.children()) {
    CloneObjects(child->gameObject(), destination, &copy.transform(), false, remap, pending);
  }
  return copy;
}

}  // namespace

namespace {
// Adds to the counts it is given, so the caller must start them at zero. An object with a
// transform and two behaviours counts as 1 + 3, matching its four map entries: object, transform
// and two components.
void CountTree(const GameObject& root, size_t& objects, size_t& components) {
  ++objects;
  components += root.components().size();
  for (const Transform* child : root.transform().children()) {
    CountTree(child->gameObject(), objects, components);
  }
}

// The tape is the caller's, so a tree's components share one buffer.
void CopyFieldsVia(std::vector<TapeValue>& tape, Object& from, Object& to,
                   const std::unordered_map<const Object*, Object*>& remap) {
  // Empties the tape but keeps its capacity for the next component. The reader below is new for
  // each copy and so starts at the first entry.
  tape.clear();
  TapeWriter writer(tape);
  from.Type().VisitFields(from, writer);
  TapeReader reader(tape, remap);
  to.Type().VisitFields(to, reader);
}
}  // namespace

void CopyFields(Object& from, Object& to, const std::unordered_map<const Object*, Object*>& remap) {
  // For a single pair a local tape is enough. With an empty map, references are copied unchanged.
  std::vector<TapeValue> tape;
  CopyFieldsVia(tape, from, to, remap);
}

GameObject& CopyObjectTree(const GameObject& source, Scene& destination, Transform* parent,
                           bool& rootActive) {
  // Room for every object and component at once: the map never rehashes mid-copy.
  size_t objects = 0;
  size_t components = 0;
  CountTree(source, objects, components);
  std::unordered_map<const Object*, Object*> remap;
  remap.reserve(objects + components);
  std::vector<Pending> pending;
  pending.reserve(components);
  // The copied root is left inactive, so the source's state is reported here and the caller must
  // activate the copy itself if it is true.
  rootActive = source.activeSelf();
  GameObject& root = CloneObjects(source, destination, parent, true, remap, pending);
  std::vector<TapeValue> tape;
  // Runs once the whole tree exists, so a field may refer to a component that was cloned later
  // than its owner.
  for (const Pending& p : pending) CopyFieldsVia(tape, *p.from, *p.to, remap);
  return root;
}

}  // namespace swell
