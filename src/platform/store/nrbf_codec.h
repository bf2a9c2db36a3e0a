#pragma once
// Typed front of the MS-NRBF writer and decoder. Supported values: int32_t,
// float, bool, std::string, Int32-based enumerations that name themselves
// through NrbfEnumName, std::vector of those, and std::map from text to those.
//
// An enumeration opts in by naming its .NET type and library:
//
//   template <> struct NrbfEnumName<SkinID> {
//     static constexpr const char* type = "SwellSprint.SkinID";
//     static constexpr const char* library = kSwellSprintLibrary;
//   };
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/store/nrbf_decode.h"
#include "platform/store/nrbf_reader.h"
#include "platform/store/nrbf_writer.h"

namespace swell {

// The library name the game's own enumerations are written under.
inline constexpr const char* kSwellSprintLibrary =
    "SwellSprint, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

template <class E>
struct NrbfEnumName;

template <class T>
concept NrbfNamedEnum =
    std::is_enum_v<T> && std::is_same_v<std::underlying_type_t<T>, int32_t> && requires {
  { NrbfEnumName<T>::type } -> std::convertible_to<const char*>;
  { NrbfEnumName<T>::library } -> std::convertible_to<const char*>;
};

// How one element type maps onto NrbfElementType and NrbfScalar.
template <class T>
struct NrbfElement;

template <>
struct NrbfElement<int32_t> {
  static NrbfElementType Type() { return {NrbfElementType::Kind::Int32, {}, {}}; }
  static NrbfScalar ToScalar(int32_t v) { return v; }
  static int32_t FromScalar(const NrbfScalar& s) { return std::get<int32_t>(s); }
};
template <>
struct NrbfElement<float> {
  static NrbfElementType Type() { return {NrbfElementType::Kind::Single, {}, {}}; }
  static NrbfScalar ToScalar(float v) { return v; }
  static float FromScalar(const NrbfScalar& s) { return std::get<float>(s); }
};
template <>
struct NrbfElement<bool> {
  static NrbfElementType Type() { return {NrbfElementType::Kind::Boolean, {}, {}}; }
  static NrbfScalar ToScalar(bool v) { return v; }
  static bool FromScalar(const NrbfScalar& s) { return std::get<bool>(s); }
};
template <>
struct NrbfElement<std::string> {
  static NrbfElementType Type() { return {NrbfElementType::Kind::String, {}, {}}; }
  static NrbfScalar ToScalar(const std::string& v) { return v; }
  static std::string FromScalar(const NrbfScalar& s) { return std::get<std::string>(s); }
};
template <NrbfNamedEnum E>
struct NrbfElement<E> {
  static NrbfElementType Type() {
    return {NrbfElementType::Kind::Enum, NrbfEnumName<E>::type, NrbfEnumName<E>::library};
  }
  static NrbfScalar ToScalar(E v) { return static_cast<int32_t>(v); }
  static E FromScalar(const NrbfScalar& s) { return static_cast<E>(std::get<int32_t>(s)); }
};

template <class T>
concept NrbfElementValue = requires(const T& v, const NrbfScalar& s) {
  { NrbfElement<T>::Type() } -> std::same_as<NrbfElementType>;
  { NrbfElement<T>::ToScalar(v) } -> std::same_as<NrbfScalar>;
  { NrbfElement<T>::FromScalar(s) } -> std::same_as<T>;
};

// Write(out, value) and Read(graph) for each supported value shape.
template <class T>
struct NrbfCodec;

template <NrbfElementValue T>
struct NrbfCodec<T> {
  static void Write(GrowableBuffer& out, const T& value) {
    NrbfWriteScalar(out, NrbfElement<T>::Type(), NrbfElement<T>::ToScalar(value));
  }
  static Result<T> Read(const NrbfGraph& graph) {
    auto scalar = NrbfDecodeScalar(graph, NrbfElement<T>::Type());
    if (!scalar) return Fail(scalar.Error());
    return NrbfElement<T>::FromScalar(*scalar);
  }
};

template <NrbfElementValue T>
struct NrbfCodec<std::vector<T>> {
  static void Write(GrowableBuffer& out, const std::vector<T>& list) {
    std::vector<NrbfScalar> items;
    items.reserve(list.size());
    for (const T& item : list) items.push_back(NrbfElement<T>::ToScalar(item));
    NrbfWriteList(out, NrbfElement<T>::Type(), items);
  }
  static Result<std::vector<T>> Read(const NrbfGraph& graph) {
    auto items = NrbfDecodeList(graph, NrbfElement<T>::Type());
    if (!items) return Fail(items.Error());
    std::vector<T> out;
    out.reserve(items->size());
    for (const auto& item : *items) out.push_back(NrbfElement<T>::FromScalar(item));
    return out;
  }
};

template <NrbfElementValue T>
struct NrbfCodec<std::map<std::string, T>> {
  static void Write(GrowableBuffer& out, const std::map<std::string, T>& dict) {
    std::vector<NrbfDictEntry> entries;
    entries.reserve(dict.size());
    for (const auto& [key, value] : dict)
      entries.emplace_back(key, NrbfElement<T>::ToScalar(value));
    NrbfWriteDict(out, NrbfElement<T>::Type(), entries);
  }
  static Result<std::map<std::string, T>> Read(const NrbfGraph& graph) {
    auto entries = NrbfDecodeDict(graph, NrbfElement<T>::Type());
    if (!entries) return Fail(entries.Error());
    std::map<std::string, T> out;
    for (const auto& [key, value] : *entries) out.emplace(key, NrbfElement<T>::FromScalar(value));
    return out;
  }
};

template <class T>
concept NrbfSerializable = requires(GrowableBuffer& out, const T& v, const NrbfGraph& g) {
  NrbfCodec<T>::Write(out, v);
  { NrbfCodec<T>::Read(g) } -> std::same_as<Result<T>>;
};

// Reads one graph from `bytes` and decodes it as T.
template <NrbfSerializable T>
Result<T> NrbfDecode(std::span<const uint8_t> bytes) {
  auto graph = ReadNrbf(bytes);
  if (!graph) return Fail(graph.Error());
  return NrbfCodec<T>::Read(*graph);
}

}  // namespace swell
