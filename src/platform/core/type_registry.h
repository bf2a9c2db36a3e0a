#pragma once
// Registration of engine object classes: name, base class, factory, execution
// order, editor fields and editor-callable operations.
//
// A class describes itself once:
//   static void Describe(TypeBuilder<DelayEvent>& t) {
//     t.Field("delay", &DelayEvent::delay).Op("Play", &DelayEvent::Play);
//   }
// and each library registers its classes in one place:
//   registry.Add<DelayEvent, Behaviour>("DelayEvent");
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/enum_table.h"
#include "platform/core/fields.h"

namespace swell {

class Object;
class Behaviour;

// The argument of an editor-configured call.
enum class ArgKind { None, Bool, Int, Float, String, Vector2, Object };
struct Argument {
  ArgKind kind = ArgKind::None;
  bool b = false;
  int32_t i = 0;
  float f = 0;
  std::string s;
  Vec2 v2{0, 0};
  RefBase object;
};
const char* ArgKindName(ArgKind kind);

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Object&, const Argument&)> call;
};

struct FieldInfo {
  std::string name;
  std::function<void(Object&, FieldVisitor&)> visit;
};

// A rule on an editor field's value, checked by the loader once the fields
// are set: `problem` says what was expected, or returns an empty text.
struct FieldCheck {
  std::string field;
  std::function<std::string(const Object&)> problem;
};
// An authoring mistake a component's own check finds in its editor values:
// the field concerned and what was expected.
struct AuthoringProblem {
  std::string field;
  std::string message;
};
using AuthoringProblems = std::vector<AuthoringProblem>;

struct EnumInfo {
  std::vector<std::pair<std::string, int64_t>> members;
  const char* NameOf(int64_t value) const;
  bool ValueOf(std::string_view name, int64_t& value) const;
};

// Per-type lifecycle hooks a class actually overrides (so dispatch skips the rest).
enum LifecycleHooks : uint8_t {
  kHookStart = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Object>()> factory;  // empty for abstract classes
  int executionOrder = 0;
  uint8_t hooks = kHookStart | kHookUpdate | kHookLateUpdate;
  bool registered = false;
  std::vector<FieldInfo> fields;   // this class's own fields (bases hold theirs)
  std::vector<FieldCheck> checks;  // rules on this class's own fields
  std::vector<OperationInfo> operations;
  // Checks of the editor values that loading cannot catch (see CheckAuthoring).
  std::function<void(const Object&, AuthoringProblems&)> check;

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
      if (t == &other) return true;
    }
    return false;
  }
  // Own fields after those of every base, in declaration order.
  void VisitFields(Object& object, FieldVisitor& v) const;
  // Finds an operation in this class or a base by name and argument kind.
  const OperationInfo* FindOperation(std::string_view name, ArgKind arg) const;
  const OperationInfo* FindOperationAnyArg(std::string_view name) const;
};

template <class T>
TypeInfo& MutableTypeOf() {
  static TypeInfo info;
  return info;
}
template <class T>
const TypeInfo& TypeOf() {
  return MutableTypeOf<T>();
}

template <class E>
EnumInfo& MutableEnumInfoOf() {
  static EnumInfo info;
  return info;
}
template <class E>
const EnumInfo* EnumInfoOf() {
  const EnumInfo& info = MutableEnumInfoOf<E>();
  return info.members.empty() ? nullptr : &info;
}

namespace detail {
template <class T, class A>
ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int32_t>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgKind::String;
  else if constexpr (std::is_same_v<D, Vec2>)
    return ArgKind::Vector2;
  else if constexpr (std::is_enum_v<D>)
    return ArgKind::Int;
  else if constexpr (std::is_pointer_v<D>)
    return ArgKind::Object;
  else
    static_assert(sizeof(T) == 0, "unsupported argument type for an editor operation");
}
template <class A>
decltype(auto) ArgValue(const Argument& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return a.b;
  else if constexpr (std::is_same_v<D, int32_t>)
    return a.i;
  else if constexpr (std::is_same_v<D, float>)
    return a.f;
  else if constexpr (std::is_same_v<D, std::string>)
    return (a.s);
  else if constexpr (std::is_same_v<D, Vec2>)
    return a.v2;
  else if constexpr (std::is_enum_v<D>)
    return static_cast<D>(a.i);
  else if constexpr (std::is_pointer_v<D>)
    return dynamic_cast<D>(a.object.GetObject());
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(const char* name, F T::*member) {
    info_.fields.push_back({name, [member, name](Object& o, FieldVisitor& v) {
                              VisitField(v, name, static_cast<T&>(o).*member);
                            }});
    return *this;
  }
  // The operation's result, if any, is dropped: editor calls ignore it.
  template <class R>
  TypeBuilder& Op(const char* name, R (T::*fn)()) {
    info_.operations.push_back(
        {name, ArgKind::None, [fn](Object& o, const Argument&) { (static_cast<T&>(o).*fn)(); }});
    return *this;
  }
  template <class R, class A>
  TypeBuilder& Op(const char* name, R (T::*fn)(A)) {
    info_.operations.push_back(
        {name, detail::ArgKindOf<T, A>(),
         [fn](Object& o, const Argument& a) { (static_cast<T&>(o).*fn)(detail::ArgValue<A>(a)); }});
    return *this;
  }
  // A rule the loader checks on the field's value (see FieldCheck).
  template <class F>
  TypeBuilder& Check(const char* name, F T::*member,
                     std::type_identity_t<std::string (*)(const F&)> problem) {
    info_.checks.push_back({name, [member, problem](const Object& o) {
                              return problem(static_cast<const T&>(o).*member);
                            }});
    return *this;
  }
  // A rule on a field that needs the others too (an end beyond a start), checked like the above.
  TypeBuilder& Check(const char* name, std::string (*problem)(const T&)) {
    info_.checks.push_back(
        {name, [problem](const Object& o) { return problem(static_cast<const T&>(o)); }});
    return *this;
  }
  // A check of the component's editor values, run by `validate`.
  TypeBuilder& Check(void (*fn)(const T&, AuthoringProblems&)) {
    info_.check = [fn](const Object& o, AuthoringProblems& out) {
      fn(static_cast<const T&>(o), out);
    };
    return *this;
  }
  TypeBuilder& Order(int executionOrder) {
    info_.executionOrder = executionOrder;
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
concept DescribedType = requires(TypeBuilder<T>& t) {
  T::Describe(t);
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  template <class T, class Base = void>
  TypeInfo& Add(const char* name) {
    TypeInfo& info = MutableTypeOf<T>();
    if (info.registered) return info;
    info.name = name;
    info.registered = true;
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, T>);
      info.base = &TypeOf<Base>();
      info.executionOrder = info.base->executionOrder;
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      // The made object knows its type record from birth: no lookup on first use.
      info.factory = [&info] {
        T* made = new T();
        made->type_ = &info;
        return std::unique_ptr<Object>(made);
      };
    }
    info.hooks = HooksOf<T>();
    // A Describe inherited from the base takes the base's builder, so it does not match here.
    if constexpr (DescribedType<T>) {
      TypeBuilder<T> builder(info);
      T::Describe(builder);
    }
    Insert(typeid(T), info);
    return info;
  }

  template <class E>
  void AddEnum(std::vector<std::pair<std::string, int64_t>> members) {
    MutableEnumInfoOf<E>().members = std::move(members);
  }
  // An enumeration written with SWELL_ENUM: its members come from its own table.
  template <class E>
  void AddEnum() {
    AddEnum<E>(EnumRegistration<E>());
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo& TypeOfObject(const Object& object) const;
  std::vector<const TypeInfo*> All() const;

 private:
  template <class T>
  static uint8_t HooksOf();
  void Insert(std::type_index id, TypeInfo& info);

  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::string, TypeInfo*> byName_;
};

}  // namespace swell
