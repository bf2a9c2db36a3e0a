#pragma once
// MS-NRBF (the .NET binary formatter's stream format): record and type codes,
// and the value types our own writer and decoder handle.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace swell {

enum class NrbfRecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class NrbfBinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The element types the game stores: Int32, Single, Boolean, String, or an
// Int32-based enumeration named by its .NET type and library.
struct NrbfElementType {
  enum class Kind : uint8_t { Int32, Single, Boolean, String, Enum };
  Kind kind = Kind::Int32;
  std::string_view enumType;
  std::string_view enumLibrary;
};

// One element value; enumeration values travel as their Int32.
using NrbfScalar = std::variant<int32_t, float, bool, std::string>;

// The system library's full name, as .NET Framework writes it into type names.
inline constexpr std::string_view kNrbfSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "System.Int32", or the enumeration's own type name.
std::string NrbfTypeName(const NrbfElementType& type);
// The assembly-qualified name used inside generic type names.
std::string NrbfQualifiedTypeName(const NrbfElementType& type);
// "System.Collections.Generic.List`1[[<qualified element type>]]"
std::string NrbfListTypeName(const NrbfElementType& type);
// "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, ...],[<qualified value
// type>]]"
std::string NrbfDictTypeName(const NrbfElementType& type);
// The primitive type code of Int32, Single and Boolean elements.
NrbfPrimitiveType NrbfPrimitiveOf(NrbfElementType::Kind kind);

}  // namespace swell
