#pragma once
// Typed loads and saves of booleans, integers, floats and texts in the current
// store. Every save flushes at once (or, inside a SaveBatch, when the batch
// ends); the first defaulted load of an absent key writes the default and flushes. Booleans are
// stored as the integer 1 or 0 and read back as true only for exactly 1.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/save/save_id.h"

namespace swell {

class SaveUtil {
 public:
  SaveUtil() = delete;

  // Absent keys (or keys holding another type) read as false, 0, 0.0 or no text.
  static bool LoadBool(std::string_view key);
  static int32_t LoadInt(std::string_view key);
  static float LoadFloat(std::string_view key);
  static std::optional<std::string> LoadString(std::string_view key);

  static bool LoadBool(std::string_view key, bool defaultValue);
  static int32_t LoadInt(std::string_view key, int32_t defaultValue);
  static float LoadFloat(std::string_view key, float defaultValue);
  static std::string LoadString(std::string_view key, std::string_view defaultValue);

  static void SaveBool(std::string_view key, bool value);
  static void SaveInt(std::string_view key, int32_t value);
  static void SaveFloat(std::string_view key, float value);
  static void SaveString(std::string_view key, std::string_view value);

  static bool LoadBool(SaveID id) { return LoadBool(SaveIdKey(id)); }
  static int32_t LoadInt(SaveID id) { return LoadInt(SaveIdKey(id)); }
  static float LoadFloat(SaveID id) { return LoadFloat(SaveIdKey(id)); }
  static std::optional<std::string> LoadString(SaveID id) { return LoadString(SaveIdKey(id)); }
  static bool LoadBool(SaveID id, bool defaultValue) {
    return LoadBool(SaveIdKey(id), defaultValue);
  }
  static int32_t LoadInt(SaveID id, int32_t defaultValue) {
    return LoadInt(SaveIdKey(id), defaultValue);
  }
  static float LoadFloat(SaveID id, float defaultValue) {
    return LoadFloat(SaveIdKey(id), defaultValue);
  }
  static std::string LoadString(SaveID id, std::string_view defaultValue) {
    return LoadString(SaveIdKey(id), defaultValue);
  }
  static void SaveBool(SaveID id, bool value) { SaveBool(SaveIdKey(id), value); }
  static void SaveInt(SaveID id, int32_t value) { SaveInt(SaveIdKey(id), value); }
  static void SaveFloat(SaveID id, float value) { SaveFloat(SaveIdKey(id), value); }
  static void SaveString(SaveID id, std::string_view value) { SaveString(SaveIdKey(id), value); }

  // Flushes the current store unless a SaveBatch is open.
  static void Flush();
  // True when `key` is in the store, or was missing and is now restored (and
  // reported) from the save's last backup.
  static bool RestoreMissing(std::string_view key);
};

// Saves made while a batch is alive go to the store in one transaction, when
// the outermost batch ends: values that only make sense together (a won
// level and its money) are kept all or not at all.
class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;
};

}  // namespace swell
