#pragma once
// Keeps every value in the store's text slot: integers as decimal text, floats
// in the current locale's general format, booleans as the key's own text (true)
// or the empty text (false), and objects (values, lists, text-keyed
// dictionaries) as Base64 of their MS-NRBF serialisation. Never flushes.
//
// Object loads return an error for a stored text that is not Base64, not a
// valid graph or not of the requested type; the stored text is left as it is.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/store/base64.h"
#include "platform/store/current_store.h"
#include "platform/store/growable_buffer.h"
#include "platform/store/nrbf_codec.h"
#include "platform/store/result.h"

namespace swell {

// Types whose absent value is their zero rather than "no object".
template <class T>
inline constexpr bool kIsSaveValueType = std::is_arithmetic_v<T> || std::is_enum_v<T>;

class PrefsUtility {
 public:
  PrefsUtility() = delete;

  static void Save(std::string_view key, int32_t value);
  static void Save(std::string_view key, float value);
  static void Save(std::string_view key, bool value);
  static void Save(std::string_view key, std::string_view value);
  static void Save(std::string_view key, const std::string& value) {
    Save(key, std::string_view(value));
  }
  static void Save(std::string_view key, const char* value) { Save(key, std::string_view(value)); }

  // An empty or absent text gives `defaultValue`; text that is not a number is a format error.
  static Result<int32_t> Load(std::string_view key, int32_t defaultValue);
  static Result<float> Load(std::string_view key, float defaultValue);
  static std::string Load(std::string_view key, std::string_view defaultValue);
  static std::string Load(std::string_view key, const std::string& defaultValue) {
    return Load(key, std::string_view(defaultValue));
  }
  static std::string Load(std::string_view key, const char* defaultValue) {
    return Load(key, std::string_view(defaultValue));
  }

  template <NrbfSerializable T>
  static void Save(std::string_view key, const T& value) {
    Store::Current().SetString(EncryptKey(key), EncryptValue(Serialize(value)));
  }

  // Absent: the zero value for value types, no object otherwise.
  template <NrbfSerializable T>
  static Result<std::optional<T>> Load(std::string_view key) {
    if (!Store::Current().HasKey(EncryptKey(key))) {
      if constexpr (kIsSaveValueType<T>) {
        return std::optional<T>(T{});
      } else {
        return std::optional<T>();
      }
    }
    auto value = Deserialize<T>(LoadAndDecryptValue(key));
    if (!value) return Fail(value.Error());
    return std::optional<T>(std::move(value).Value());
  }

  template <NrbfSerializable T>
  static Result<T> Load(std::string_view key, const T& defaultValue) {
    if (!Store::Current().HasKey(EncryptKey(key))) return defaultValue;
    return Deserialize<T>(LoadAndDecryptValue(key));
  }

  template <NrbfElementValue T>
  static void SaveList(std::string_view key, const std::vector<T>& value) {
    Save<std::vector<T>>(key, value);
  }
  // Absent: a new empty list.
  template <NrbfElementValue T>
  static Result<std::vector<T>> LoadList(std::string_view key) {
    return Load<std::vector<T>>(key, std::vector<T>{});
  }

  template <class K, NrbfElementValue V>
  requires std::is_same_v<K, std::string>
  static void SaveDict(std::string_view key, const std::map<K, V>& value) {
    Save<std::map<K, V>>(key, value);
  }
  template <class K, NrbfElementValue V>
  requires std::is_same_v<K, std::string>
  static Result<std::map<K, V>> LoadDict(std::string_view key) {
    return Load<std::map<K, V>>(key, std::map<K, V>{});
  }

 private:
  // The points where a key or value transformation would sit; there is none.
  static std::string_view EncryptKey(std::string_view key) { return key; }
  static const std::string& EncryptValue(const std::string& value) { return value; }
  static const std::string& DecryptValue(const std::string& value) { return value; }
  // The text under `key`, or the empty text when absent.
  static std::string LoadAndDecryptValue(std::string_view key);

  template <NrbfSerializable T>
  static std::string Serialize(const T& value) {
    GrowableBuffer buffer;
    NrbfCodec<T>::Write(buffer, value);
    // The whole backing array, zeros after the end record included.
    return Base64Encode(buffer.BackingArray());
  }

  template <NrbfSerializable T>
  static Result<T> Deserialize(const std::string& text) {
    auto bytes = Base64Decode(text);
    if (!bytes) return Fail(bytes.Error());
    return NrbfDecode<T>(*bytes);
  }
};

}  // namespace swell
