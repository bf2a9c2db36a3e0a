/*
 * Finds type records by C++ type or by name, and looks up enum members, fields and operations
 * within them. The registry's maps point to records held in per-type statics, so a pointer handed
 * out stays valid as the maps grow. Field and operation lookups follow the chain of bases.
 */
#include "platform/core/type_registry.h"

#include "platform/core/object.h"

namespace swell {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "none";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Vector2:
      return "vector2";
    case ArgKind::Object:
      return "object";
  }
  return "none";
}

const char* EnumInfo::NameOf(int64_t value) const {
  for (const auto& [name, v] : members) {
    // When two members share a value, the first listed gives the name.
    if (v == value) return name.c_str();
  }
  return nullptr;
}

bool EnumInfo::ValueOf(std::string_view name, int64_t& value) const {
  for (const auto& [n, v] : members) {
    if (n == name) {
      value = v;
      return true;
    }
  }
  // `value` keeps what the caller had in it when the name is unknown.
  return false;
}

void TypeInfo::VisitFields(Object& object, FieldVisitor& v) const {
  if (base != nullptr) base->VisitFields(object, v);
  for (const auto& f : fields) f.visit(object, v);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view opName, ArgKind arg) const {
  // Own operations come before those of the bases, so one with the same name and argument kind
  // hides the base's.
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& op : t->operations) {
      if (op.name == opName && op.arg == arg) return &op;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperationAnyArg(std::string_view opName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& op : t->operations) {
      // With both Play() and Play(float) in one class, the one registered first is returned.
      if (op.name == opName) return &op;
    }
  }
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Insert(std::type_index id, TypeInfo& info) {
  byType_[id] = &info;
  byName_[info.name] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  // The map is keyed by std::string and has no lookup by view, hence the copy.
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::TypeOfObject(const Object& object) const {
  // Matches the exact runtime class: an unregistered subclass of a registered class does not fall
  // back to its base's record.
  auto it = byType_.find(typeid(object));
  if (it != byType_.end()) return *it->second;
  // Unregistered classes (test doubles, say) still dispatch every hook at order 0.
  static const TypeInfo unregistered = [] {
    TypeInfo t;
    t.name = "<unregistered>";
    return t;
  }();
  return unregistered;
}

// The order is that of an unordered map, so callers needing a stable order must sort.
std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info);
  return out;
}

}  // namespace swell
