/*
 * Serializes a scalar, a list or a text-keyed dictionary as a .NET binary object graph appended to
 * a caller's buffer. Each writer function makes a GraphWriter, which holds the id counter, the
 * library id and the enum metadata id for that one graph, and then writes header, optional
 * library, root object, arrays and end record in that order. Some fields go straight to the same
 * buffer, so the order of the calls is the layout of the stream. Array ids are taken before the
 * arrays are written, because the root refers forward to them.
 */
#include "platform/store/nrbf_writer.h"

#include <algorithm>
#include <vector>

namespace swell {

std::string NrbfTypeName(const NrbfElementType& type) {
  switch (type.kind) {
    case NrbfElementType::Kind::Int32:
      return "System.Int32";
    case NrbfElementType::Kind::Single:
      return "System.Single";
    case NrbfElementType::Kind::Boolean:
      return "System.Boolean";
    case NrbfElementType::Kind::String:
      return "System.String";
    case NrbfElementType::Kind::Enum:
      return std::string(type.enumType);
  }
  return {};
}

std::string NrbfQualifiedTypeName(const NrbfElementType& type) {
  const std::string_view library =
      type.kind == NrbfElementType::Kind::Enum ? type.enumLibrary : kNrbfSystemLibrary;
  return NrbfTypeName(type) + ", " + std::string(library);
}

std::string NrbfListTypeName(const NrbfElementType& type) {
  return "System.Collections.Generic.List`1[[" + NrbfQualifiedTypeName(type) + "]]";
}

std::string NrbfDictTypeName(const NrbfElementType& type) {
  return "System.Collections.Generic.Dictionary`2[[System.String, " +
         std::string(kNrbfSystemLibrary) + "],[" + NrbfQualifiedTypeName(type) + "]]";
}

// The default covers Int32 and also kinds that are not primitive, so callers test IsPrimitive
// first or, as in NrbfWriteScalar, have already branched off String and Enum.
NrbfPrimitiveType NrbfPrimitiveOf(NrbfElementType::Kind kind) {
  switch (kind) {
    case NrbfElementType::Kind::Single:
      return NrbfPrimitiveType::Single;
    case NrbfElementType::Kind::Boolean:
      return NrbfPrimitiveType::Boolean;
    default:
      return NrbfPrimitiveType::Int32;
  }
}

NrbfListShape NrbfListShape::GrownByAdd(size_t count) {
  // For a count of 5 the capacity goes 0, 4, 8 and the version is 5; a count of 0 leaves both at
  // 0.
  int32_t capacity = 0;
  while (static_cast<size_t>(capacity) < count) capacity = capacity == 0 ? 4 : capacity * 2;
  return {capacity, static_cast<int32_t>(count)};
}

NrbfListShape NrbfListShape::FromCollection(size_t count) {
  return {static_cast<int32_t>(count), 0};
}

namespace {

using Kind = NrbfElementType::Kind;

// Enum is left out although its value is an Int32, because each enum element needs a record of its
// own rather than raw bytes in the array.
bool IsPrimitive(Kind kind) {
  return kind == Kind::Int32 || kind == Kind::Single || kind == Kind::Boolean;
}

// Object ids come from one counter, as in .NET: objects and libraries take the
// next id; value types written inline take the next id negated.
class GraphWriter {
 public:
  GraphWriter(GrowableBuffer& out, const NrbfElementType& type) : out_(out), type_(type) {}

  void Header() {
    Record(NrbfRecordType::SerializedStreamHeader);
    out_.WriteInt32(1);   // root id
    out_.WriteInt32(-1);  // header id
    out_.WriteInt32(1);   // major version
    out_.WriteInt32(0);   // minor version
    // Id 1 belongs to the root, whose record is written with a literal 1, so the counter hands out
    // ids from 2 on.
    nextId_ = 2;
  }

  void End() { Record(NrbfRecordType::MessageEnd); }

  // Must run after Header, which resets the counter, and before any record that names libraryId_.
  // For an enum the library gets id 2, moving the first array to 3; other kinds use no id here.
  void LibraryIfEnum() {
    if (type_.kind != Kind::Enum) return;
    libraryId_ = nextId_++;
    Record(NrbfRecordType::BinaryLibrary);
    out_.WriteInt32(libraryId_);
    out_.WriteString(type_.enumLibrary);
  }

  int32_t TakeId() { return nextId_++; }

  void Record(NrbfRecordType type) { out_.WriteByte(static_cast<uint8_t>(type)); }

  // std::get throws std::bad_variant_access when the value does not hold the alternative that the
  // element type calls for.
  void WritePrimitiveValue(const NrbfScalar& value) {
    switch (type_.kind) {
      case Kind::Single:
        out_.WriteFloat(std::get<float>(value));
        break;
      case Kind::Boolean:
        out_.WriteByte(std::get<bool>(value) ? 1 : 0);
        break;
      default:
        out_.WriteInt32(std::get<int32_t>(value));
        break;
    }
  }

  // The member type of an array of elements: binary type, then its extra info.
  void ArrayMemberBinaryType() {
    if (IsPrimitive(type_.kind)) {
      out_.WriteByte(static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray));
    } else if (type_.kind == Kind::String) {
      out_.WriteByte(static_cast<uint8_t>(NrbfBinaryType::StringArray));
    } else {
      out_.WriteByte(static_cast<uint8_t>(NrbfBinaryType::Class));
    }
  }
  void ArrayMemberExtraInfo() {
    if (IsPrimitive(type_.kind)) {
      out_.WriteByte(static_cast<uint8_t>(NrbfPrimitiveOf(type_.kind)));
    } else if (type_.kind == Kind::Enum) {
      // The member is typed as an array of the enum, hence the brackets; a string array needs no
      // extra info and writes nothing.
      out_.WriteString(std::string(type_.enumType) + "[]");
      out_.WriteInt32(libraryId_);
    }
  }

  // The array record holding `capacity` slots; slots past the items are default values.
  void Array(int32_t arrayId, std::span<const NrbfScalar> items, int32_t capacity) {
    if (IsPrimitive(type_.kind)) {
      Record(NrbfRecordType::ArraySinglePrimitive);
      out_.WriteInt32(arrayId);
      out_.WriteInt32(capacity);
      out_.WriteByte(static_cast<uint8_t>(NrbfPrimitiveOf(type_.kind)));
      for (const auto& item : items) WritePrimitiveValue(item);
      // Spare slots must still take up their full width, since the elements have no markers of
      // their own. A zero Single has the same four zero bytes as a zero Int32, so one branch
      // serves both.
      for (auto i = static_cast<int32_t>(items.size()); i < capacity; ++i) {
        if (type_.kind == Kind::Boolean) {
          out_.WriteByte(0);
        } else {
          out_.WriteInt32(0);
        }
      }
    } else if (type_.kind == Kind::String) {
      Record(NrbfRecordType::ArraySingleString);
      out_.WriteInt32(arrayId);
      out_.WriteInt32(capacity);
      for (const auto& item : items) String(TakeId(), std::get<std::string>(item));
      // With 5 items and a capacity of 8, one null record covers the last 3 slots.
      Nulls(capacity - static_cast<int32_t>(items.size()));
    } else {
      Record(NrbfRecordType::BinaryArray);
      out_.WriteInt32(arrayId);
      out_.WriteByte(0);  // single-dimensional
      out_.WriteInt32(1);
      out_.WriteInt32(capacity);
      out_.WriteByte(static_cast<uint8_t>(NrbfBinaryType::Class));
      out_.WriteString(type_.enumType);
      out_.WriteInt32(libraryId_);
      for (const auto& item : items) InlineEnum(std::get<int32_t>(item));
      // Enum slots cannot be null, so each spare one is a full record of value 0 and uses up an
      // id.
      for (auto i = static_cast<int32_t>(items.size()); i < capacity; ++i) InlineEnum(0);
    }
  }

  void String(int32_t id, std::string_view text) {
    Record(NrbfRecordType::BinaryObjectString);
    out_.WriteInt32(id);
    out_.WriteString(text);
  }

  // An enumeration value as its own record: the first carries the class
  // metadata, later ones point at it.
  void EnumRecord(int32_t id, int32_t value) {
    // Zero means no metadata yet; it cannot clash with a real id because the counter starts above
    // it. The stored id is negative when the first value is inline.
    if (enumMetadataId_ == 0) {
      enumMetadataId_ = id;
      Record(NrbfRecordType::ClassWithMembersAndTypes);
      out_.WriteInt32(id);
      out_.WriteString(type_.enumType);
      out_.WriteInt32(1);
      out_.WriteString("value__");
      out_.WriteByte(static_cast<uint8_t>(NrbfBinaryType::Primitive));
      out_.WriteByte(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
      out_.WriteInt32(libraryId_);
    } else {
      Record(NrbfRecordType::ClassWithId);
      out_.WriteInt32(id);
      out_.WriteInt32(enumMetadataId_);
    }
    out_.WriteInt32(value);
  }

  // In an enum list the library is 2 and the array 3, so the elements get -4, -5 and so on; the
  // first is the metadata id for the rest.
  void InlineEnum(int32_t value) { EnumRecord(-TakeId(), value); }

 private:
  void Nulls(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
      Record(NrbfRecordType::ObjectNull);
    } else if (count < 256) {
      // This form stores the count in one byte, which is why it ends at 255.
      Record(NrbfRecordType::ObjectNullMultiple256);
      out_.WriteByte(static_cast<uint8_t>(count));
    } else {
      Record(NrbfRecordType::ObjectNullMultiple);
      out_.WriteInt32(count);
    }
  }

  GrowableBuffer& out_;
  const NrbfElementType& type_;
  int32_t nextId_ = 1;
  int32_t libraryId_ = 0;
  int32_t enumMetadataId_ = 0;
};

}  // namespace

void NrbfWriteScalar(GrowableBuffer& out, const NrbfElementType& type, const NrbfScalar& value) {
  GraphWriter w(out, type);
  w.Header();
  if (type.kind == Kind::String) {
    w.String(1, std::get<std::string>(value));
  } else if (type.kind == Kind::Enum) {
    w.LibraryIfEnum();
    w.EnumRecord(1, std::get<int32_t>(value));
  } else {
    // A boxed primitive: the system class of its type with the one field m_value.
    w.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
    out.WriteInt32(1);
    out.WriteString(NrbfTypeName(type));
    out.WriteInt32(1);
    out.WriteString("m_value");
    out.WriteByte(static_cast<uint8_t>(NrbfBinaryType::Primitive));
    out.WriteByte(static_cast<uint8_t>(NrbfPrimitiveOf(type.kind)));
    w.WritePrimitiveValue(value);
  }
  w.End();
}

void NrbfWriteList(GrowableBuffer& out, const NrbfElementType& type,
                   std::span<const NrbfScalar> items, NrbfListShape shape) {
  const int32_t capacity = std::max(shape.capacity, static_cast<int32_t>(items.size()));
  GraphWriter w(out, type);
  w.Header();
  w.LibraryIfEnum();
  w.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
  out.WriteInt32(1);
  out.WriteString(NrbfListTypeName(type));
  out.WriteInt32(3);
  out.WriteString("_items");
  out.WriteString("_size");
  out.WriteString("_version");
  // A class record lists the binary types of all members first and then their extra info in the
  // same order, so these calls cannot be paired up per member.
  w.ArrayMemberBinaryType();
  out.WriteByte(static_cast<uint8_t>(NrbfBinaryType::Primitive));
  out.WriteByte(static_cast<uint8_t>(NrbfBinaryType::Primitive));
  w.ArrayMemberExtraInfo();
  out.WriteByte(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
  out.WriteByte(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
  // Taken before Array runs, since string and enum items draw from the same counter.
  const int32_t arrayId = w.TakeId();
  w.Record(NrbfRecordType::MemberReference);
  out.WriteInt32(arrayId);
  out.WriteInt32(static_cast<int32_t>(items.size()));
  out.WriteInt32(shape.version);
  w.Array(arrayId, items, capacity);
  w.End();
}

void NrbfWriteList(GrowableBuffer& out, const NrbfElementType& type,
                   std::span<const NrbfScalar> items) {
  NrbfWriteList(out, type, items, NrbfListShape::GrownByAdd(items.size()));
}

void NrbfWriteDict(GrowableBuffer& out, const NrbfElementType& valueType,
                   std::span<const NrbfDictEntry> entries) {
  GraphWriter w(out, valueType);
  w.Header();
  w.LibraryIfEnum();
  w.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
  out.WriteInt32(1);
  out.WriteString(NrbfDictTypeName(valueType));
  out.WriteInt32(2);
  out.WriteString("Keys");
  out.WriteString("Values");
  out.WriteByte(static_cast<uint8_t>(NrbfBinaryType::StringArray));
  w.ArrayMemberBinaryType();
  // StringArray carries no extra info, so what is written here belongs to Values, and there is
  // none when the values are strings too.
  w.ArrayMemberExtraInfo();
  const int32_t keysId = w.TakeId();
  // Both array ids precede those of the contents: with two entries of string values, keys is 2,
  // values 3, the key texts 4 and 5, the value texts 6 and 7.
  const int32_t valuesId = w.TakeId();
  w.Record(NrbfRecordType::MemberReference);
  out.WriteInt32(keysId);
  w.Record(NrbfRecordType::MemberReference);
  out.WriteInt32(valuesId);

  const auto count = static_cast<int32_t>(entries.size());
  w.Record(NrbfRecordType::ArraySingleString);
  out.WriteInt32(keysId);
  out.WriteInt32(count);
  for (const auto& entry : entries) w.String(w.TakeId(), entry.first);

  // Array takes a contiguous span of scalars, so the values are copied out of the pairs. With
  // capacity equal to the count there is no padding.
  std::vector<NrbfScalar> values;
  values.reserve(entries.size());
  for (const auto& entry : entries) values.push_back(entry.second);
  w.Array(valuesId, values, count);
  w.End();
}

}  // namespace swell
