/*
 * Turns an already parsed object graph into plain scalars, failing with a message at the first
 * thing that does not match the requested type. Scalar, list and dictionary decoding each start
 * from the graph's root, compare its class name with the expected one, and look members up by
 * name. List and dictionary contents then pass through Elements, which sends each slot to the
 * primitive, string or enumeration check. Nothing is converted between types, and no state
 * outlives a call, so the functions can be called in any order on one graph.
 */
#include "platform/store/nrbf_decode.h"

#include <unordered_set>

namespace swell {

namespace {

using Kind = NrbfElementType::Kind;

bool IsPrimitive(Kind kind) {
  return kind == Kind::Int32 || kind == Kind::Single || kind == Kind::Boolean;
}

// The stored primitive code must equal the requested one, so an Int64 is refused where Int32 is
// wanted even if its value would fit. A default-constructed NrbfElementType asks for Int32, which
// is how EnumScalar uses it.
Result<NrbfScalar> PrimitiveScalar(const NrbfValue& value, const NrbfElementType& type) {
  if (value.kind != NrbfValue::Kind::Primitive || value.primitive != NrbfPrimitiveOf(type.kind)) {
    return Fail("expected a " + NrbfTypeName(type) + " value");
  }
  switch (type.kind) {
    case Kind::Single:
      return NrbfScalar{static_cast<float>(value.real)};
    case Kind::Boolean:
      return NrbfScalar{value.integer != 0};
    default:
      return NrbfScalar{static_cast<int32_t>(value.integer)};
  }
}

// The class metadata last found to be the expected enumeration: the items of
// one array share it, so each is checked by one pointer comparison.
struct EnumCheck {
  // Stays null until one item has passed the full name and library check.
  const NrbfClassInfo* info = nullptr;
  size_t valueIndex = 0;
};

Result<NrbfScalar> EnumScalar(const NrbfGraph& graph, const NrbfObject* object,
                              const NrbfElementType& type, EnumCheck* check = nullptr) {
  if (object == nullptr || object->kind != NrbfObject::Kind::Class) {
    return Fail("expected a " + std::string(type.enumType) + " value");
  }
  // Sharing the metadata pointer means sharing the class name and member order, so the string
  // comparisons can be skipped. The bound keeps the remembered index inside this object's own
  // slots.
  if (check != nullptr && check->info == object->classInfo &&
      check->valueIndex < object->valueCount) {
    return PrimitiveScalar(graph.Values(*object)[check->valueIndex], NrbfElementType{});
  }
  if (object->classInfo->name != type.enumType || object->classInfo->library != type.enumLibrary) {
    return Fail("expected a " + std::string(type.enumType) + " value");
  }
  // An enumeration is stored as a class whose number sits in the member value__. It is searched
  // for by name, so its position among the members does not matter.
  const NrbfValue* value = graph.Member(*object, "value__");
  if (value == nullptr) return Fail("enumeration value without value__");
  if (check != nullptr) {
    check->info = object->classInfo;
    // The position is kept rather than the pointer, because the next item has the same layout but
    // its own slots.
    check->valueIndex = static_cast<size_t>(value - graph.Values(*object).data());
  }
  return PrimitiveScalar(*value, NrbfElementType{});
}

Result<NrbfScalar> StringScalar(const NrbfObject* object) {
  if (object == nullptr || object->kind != NrbfObject::Kind::String) {
    return Fail("expected a string");
  }
  return NrbfScalar{object->text};
}

// An array element or member holding one value of `type`.
Result<NrbfScalar> ElementScalar(const NrbfGraph& graph, const NrbfValue& value,
                                 const NrbfElementType& type, EnumCheck* check) {
  // Primitives sit in the slot itself and go first, so a null among them is reported by
  // PrimitiveScalar's kind check. Strings and enumerations are separate objects reached through a
  // reference.
  if (IsPrimitive(type.kind)) return PrimitiveScalar(value, type);
  if (value.kind == NrbfValue::Kind::Null)
    return Fail("null element in a " + NrbfTypeName(type) + " collection");
  if (type.kind == Kind::String) return StringScalar(graph.Resolve(value));
  return EnumScalar(graph, graph.Resolve(value), type, check);
}

const NrbfObject* ClassRoot(const NrbfGraph& graph, const std::string& name) {
  const NrbfObject* root = graph.Root();
  // A non-empty library means the class came from outside the system library, so a class that
  // merely shares the expected name is refused.
  if (root == nullptr || root->kind != NrbfObject::Kind::Class || root->classInfo->name != name ||
      !root->classInfo->library.empty()) {
    return nullptr;
  }
  return root;
}

const NrbfObject* ArrayMember(const NrbfGraph& graph, const NrbfObject& owner,
                              std::string_view name) {
  const NrbfValue* value = graph.Member(owner, name);
  if (value == nullptr) return nullptr;
  const NrbfObject* array = graph.Resolve(*value);
  // Resolve gives null for anything but a reference, so a null or primitive member ends up here as
  // a missing array.
  return array != nullptr && array->kind == NrbfObject::Kind::Array ? array : nullptr;
}

// The caller must ensure that count is at most array.valueCount, since the slots are indexed
// without a further check. One bad element discards the whole result.
Result<std::vector<NrbfScalar>> Elements(const NrbfGraph& graph, const NrbfObject& array,
                                         size_t count, const NrbfElementType& type) {
  std::vector<NrbfScalar> out;
  out.reserve(count);
  EnumCheck check;
  const auto values = graph.Values(array);
  for (size_t i = 0; i < count; ++i) {
    auto item = ElementScalar(graph, values[i], type, &check);
    if (!item) return Fail(item.Error());
    out.push_back(std::move(item).Value());
  }
  return out;
}

}  // namespace

Result<NrbfScalar> NrbfDecodeScalar(const NrbfGraph& graph, const NrbfElementType& type) {
  const NrbfObject* root = graph.Root();
  switch (type.kind) {
    case Kind::String:
      return StringScalar(root);
    case Kind::Enum:
      return EnumScalar(graph, root, type);
    default: {
      // A lone primitive is stored boxed: the root is a class such as System.Int32 whose value is
      // the member m_value. Strings and enumerations are taken from the root directly.
      root = ClassRoot(graph, NrbfTypeName(type));
      const NrbfValue* value = root != nullptr ? graph.Member(*root, "m_value") : nullptr;
      if (value == nullptr) return Fail("root is not a " + NrbfTypeName(type));
      return PrimitiveScalar(*value, type);
    }
  }
}

Result<std::vector<NrbfScalar>> NrbfDecodeList(const NrbfGraph& graph,
                                               const NrbfElementType& type) {
  const std::string listName = NrbfListTypeName(type);
  const NrbfObject* root = ClassRoot(graph, listName);
  if (root == nullptr) return Fail("root is not a " + listName);
  const NrbfObject* items = ArrayMember(graph, *root, "_items");
  const NrbfValue* size = graph.Member(*root, "_size");
  if (items == nullptr || size == nullptr || size->kind != NrbfValue::Kind::Primitive ||
      size->primitive != NrbfPrimitiveType::Int32) {
    return Fail("list without _items array or Int32 _size");
  }
  // The array may be longer than the list: with _size 3 and 4 slots, the first three are returned
  // and the fourth is not looked at. The sign is tested first, because a negative size cast to
  // unsigned would become huge.
  if (size->integer < 0 || static_cast<uint64_t>(size->integer) > items->valueCount) {
    return Fail("list _size " + std::to_string(size->integer) + " outside its array of " +
                std::to_string(items->valueCount));
  }
  return Elements(graph, *items, static_cast<size_t>(size->integer), type);
}

Result<std::vector<NrbfDictEntry>> NrbfDecodeDict(const NrbfGraph& graph,
                                                  const NrbfElementType& valueType) {
  const std::string dictName = NrbfDictTypeName(valueType);
  const NrbfObject* root = ClassRoot(graph, dictName);
  if (root == nullptr) return Fail("root is not a " + dictName);
  const NrbfObject* keys = ArrayMember(graph, *root, "Keys");
  const NrbfObject* values = ArrayMember(graph, *root, "Values");
  // Entries are paired by position, so the lengths must agree before either array is read.
  if (keys == nullptr || values == nullptr || keys->valueCount != values->valueCount) {
    return Fail("dictionary without Keys and Values arrays of one length");
  }
  const NrbfElementType keyType{Kind::String, {}, {}};
  auto keyScalars = Elements(graph, *keys, keys->valueCount, keyType);
  if (!keyScalars) return Fail(keyScalars.Error());
  auto valueScalars = Elements(graph, *values, values->valueCount, valueType);
  if (!valueScalars) return Fail(valueScalars.Error());
  std::vector<NrbfDictEntry> out;
  out.reserve(keyScalars->size());
  std::unordered_set<std::string> seen;
  for (size_t i = 0; i < keyScalars->size(); ++i) {
    auto& key = std::get<std::string>((*keyScalars)[i]);
    // The set takes its own copy of the key, which leaves the original free to be moved into the
    // result below.
    if (!seen.insert(key).second) return Fail("duplicate dictionary key \"" + key + "\"");
    out.emplace_back(std::move(key), std::move((*valueScalars)[i]));
  }
  return out;
}

}  // namespace swell
