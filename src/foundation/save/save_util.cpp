#include "foundation/save/save_util.h"

#include "platform/core/world_value.h"
#include "platform/store/current_store.h"

namespace swell {

namespace {
constexpr WorldValue<struct OpenSaveBatches, int> openBatches{};
}  // namespace

void SaveUtil::Flush() {
  if (openBatches == 0) Store::Current().Flush();
}

SaveBatch::SaveBatch() {
  openBatches = openBatches + 1;
}

SaveBatch::~SaveBatch() {
  openBatches = openBatches - 1;
  SaveUtil::Flush();
}

bool SaveUtil::LoadBool(std::string_view key) {
  return Store::Current().GetInt(key, 0) == 1;
}

int32_t SaveUtil::LoadInt(std::string_view key) {
  return Store::Current().GetInt(key, 0);
}

float SaveUtil::LoadFloat(std::string_view key) {
  return Store::Current().GetFloat(key, 0.0f);
}

std::optional<std::string> SaveUtil::LoadString(std::string_view key) {
  KeyValueStore& store = Store::Current();
  if (!store.HasKey(key)) return std::nullopt;
  return store.GetString(key);
}

// The has-key test looks at the key only: a key present with another type reads
// as that type's zero, not as the default, and is not overwritten.
bool SaveUtil::LoadBool(std::string_view key, bool defaultValue) {
  if (Store::Current().HasKey(key)) return LoadBool(key);
  SaveBool(key, defaultValue);
  return defaultValue;
}

int32_t SaveUtil::LoadInt(std::string_view key, int32_t defaultValue) {
  if (Store::Current().HasKey(key)) return LoadInt(key);
  SaveInt(key, defaultValue);
  return defaultValue;
}

float SaveUtil::LoadFloat(std::string_view key, float defaultValue) {
  if (Store::Current().HasKey(key)) return LoadFloat(key);
  SaveFloat(key, defaultValue);
  return defaultValue;
}

std::string SaveUtil::LoadString(std::string_view key, std::string_view defaultValue) {
  if (Store::Current().HasKey(key)) return Store::Current().GetString(key);
  SaveString(key, defaultValue);
  return std::string(defaultValue);
}

void SaveUtil::SaveBool(std::string_view key, bool value) {
  SaveInt(key, value ? 1 : 0);
}

void SaveUtil::SaveInt(std::string_view key, int32_t value) {
  Store::Current().SetInt(key, value);
  Flush();
}

void SaveUtil::SaveFloat(std::string_view key, float value) {
  Store::Current().SetFloat(key, value);
  Flush();
}

void SaveUtil::SaveString(std::string_view key, std::string_view value) {
  Store::Current().SetString(key, value);
  Flush();
}

}  // namespace swell
