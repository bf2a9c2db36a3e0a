#pragma once
// Field visitors: one walk over a class's registered editor fields serves
// loading from files, copying templates, dumping a scene and any inspector.
//
// A visitor sees each field through a typed virtual call. Lists, records
// (plain structs with their own registered fields) and enumerations are
// spelled out by the templates at the bottom of this header.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace swell {

struct TypeInfo;
struct EnumInfo;
class CallbackListBase;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Bool(const char* name, bool& v) = 0;
  virtual void Int(const char* name, int32_t& v) = 0;
  virtual void Float(const char* name, float& v) = 0;
  virtual void String(const char* name, std::string& v) = 0;
  virtual void Vector2(const char* name, Vec2& v) = 0;
  virtual void Vector3(const char* name, Vec3& v) = 0;
  virtual void Vector4(const char* name, Vec4& v) = 0;
  // Enumerations travel as their numeric value; `info` may name the members.
  virtual void Enum(const char* name, int64_t& v, const EnumInfo* info) = 0;
  // A handle to an object of (at least) type `expected`.
  virtual void Reference(const char* name, RefBase& ref, const TypeInfo& expected) = 0;
  virtual void Callbacks(const char* name, CallbackListBase& list) = 0;
  // Lists: the visitor may change `size` (a loader sets it from the file);
  // elements are then visited with a null name. Return false to skip the list.
  virtual bool BeginList(const char* name, size_t& size) = 0;
  virtual void EndList() = 0;
  // Records: return false to skip.
  virtual bool BeginRecord(const char* name) = 0;
  virtual void EndRecord() = 0;
  // A loader consumes a null value here and says so (records that allow null,
  // like a template reference, then read as empty); other visitors never do.
  virtual bool SkipNull(const char* /*name*/) { return false; }
};

// A plain struct that is edited inline (a list element, say) declares
//   static void Describe(RecordFields<T>& f) { f("weight", &T::weight); ... }
template <class T>
class RecordFields;

template <class T>
const TypeInfo& TypeOf();
template <class E>
const EnumInfo* EnumInfoOf();

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
concept ReflectedRecord = requires(RecordFields<T>& f) {
  T::Describe(f);
};

template <class T>
void VisitField(FieldVisitor& v, const char* name, T& value);

template <class T>
void VisitRecord(FieldVisitor& v, T& record);

template <class T>
void VisitField(FieldVisitor& v, const char* name, std::vector<T>& list) {
  size_t size = list.size();
  if (!v.BeginList(name, size)) return;
  if (size != list.size()) list.resize(size);
  for (auto& element : list) VisitField(v, nullptr, element);
  v.EndList();
}

template <class T>
void VisitField(FieldVisitor& v, const char* name, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    v.Bool(name, value);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    v.Int(name, value);
  } else if constexpr (std::is_same_v<T, float>) {
    v.Float(name, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    v.String(name, value);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    v.Vector2(name, value);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    v.Vector3(name, value);
  } else if constexpr (std::is_same_v<T, Vec4>) {
    v.Vector4(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    int64_t raw = static_cast<int64_t>(value);
    v.Enum(name, raw, EnumInfoOf<T>());
    value = static_cast<T>(raw);
  } else if constexpr (IsRef<T>::value) {
    v.Reference(name, value, TypeOf<typename IsRef<T>::Target>());
  } else if constexpr (std::is_base_of_v<CallbackListBase, T>) {
    v.Callbacks(name, value);
  } else if constexpr (ReflectedRecord<T>) {
    if constexpr (requires { T::kNullReadsEmpty; }) {
      if (v.SkipNull(name)) {
        value = T{};
        return;
      }
    }
    if (!v.BeginRecord(name)) return;
    VisitRecord(v, value);
    v.EndRecord();
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be edited");
  }
}

template <class T>
class RecordFields {
 public:
  explicit RecordFields(FieldVisitor& v, T& self) : v_(v), self_(self) {}
  template <class F>
  RecordFields& operator()(const char* name, F T::*member) {
    VisitField(v_, name, self_.*member);
    return *this;
  }

 private:
  FieldVisitor& v_;
  T& self_;
};

template <class T>
void VisitRecord(FieldVisitor& v, T& record) {
  RecordFields<T> fields(v, record);
  T::Describe(fields);
}

}  // namespace swell
