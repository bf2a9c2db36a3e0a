#include "foundation/save/save_util.h"

#include "platform/core/log.h"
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
  // The presence test keeps a stored empty text distinct from an absent key.
  if (!store.HasKey(key)) return std::nullopt;
  return store.GetString(key);
}

namespace {

std::string Article(StoreValueType type) {
  return std::string(type == StoreValueType::Int ? "an " : "a ") + StoreValueTypeName(type);
}

// A key present with another type than the load asks for: the newest backup's
// value of the right type is restored when there is one; otherwise the key
// reads as that type's zero and is left as it is. Either way it is said.
void CheckType(std::string_view key, StoreValueType wanted) {
  KeyValueStore& store = Store::Current();
  const std::optional<StoreValueType> type = store.TypeOf(key);
  if (!type || *type == wanted) return;
  const std::optional<StoreValue> found = store.Find(key);
  std::string shown;
  if (const auto* text = found ? std::get_if<std::string>(&*found) : nullptr) {
    shown = " (\"" + text->substr(0, 40) + "\")";
  }
  std::string message = "settings: \"" + std::string(key) + "\" holds " + Article(*type) + shown +
                        ", not " + Article(wanted) + "; ";
  const std::optional<StoreValue> backup = store.BackupValue(key);
  if (backup && TypeOfValue(*backup) == wanted) {
    store.Set(key, *backup);
    SaveUtil::Flush();
    Log::Warning(message + "restored the value of the last backup");
    store.AddNotice("Save value \"" + std::string(key) +
                    "\" was damaged: restored from the backup");
  } else if (store.AddNotice("Save value \"" + std::string(key) + "\" is damaged: it reads as 0")) {
    Log::Warning(message + "it reads as 0 and is kept as it is");
  }
}

}  // namespace

bool SaveUtil::RestoreMissing(std::string_view key) {
  KeyValueStore& store = Store::Current();
  if (store.HasKey(key)) return true;
  std::optional<StoreValue> backup = store.BackupValue(key);
  if (!backup) return false;
  store.Set(key, std::move(*backup));
  Flush();
  Log::Warning("settings: \"" + std::string(key) +
               "\" was missing from the save; restored the value of the last backup");
  store.AddNotice("Save value \"" + std::string(key) + "\" was missing: restored from the backup");
  return true;
}

// The has-key test looks at the key only: a key present with another type reads
// as that type's zero, not as the default, and is not overwritten (after a
// report, and a repair from the backup when it has the value). An absent key
// the backup holds was lost from the save: it is restored, not defaulted.
bool SaveUtil::LoadBool(std::string_view key, bool defaultValue) {
  if (RestoreMissing(key)) {
    CheckType(key, StoreValueType::Int);
    return LoadBool(key);
  }
  SaveBool(key, defaultValue);
  return defaultValue;
}

int32_t SaveUtil::LoadInt(std::string_view key, int32_t defaultValue) {
  if (RestoreMissing(key)) {
    CheckType(key, StoreValueType::Int);
    return LoadInt(key);
  }
  SaveInt(key, defaultValue);
  return defaultValue;
}

float SaveUtil::LoadFloat(std::string_view key, float defaultValue) {
  if (RestoreMissing(key)) {
    CheckType(key, StoreValueType::Float);
    return LoadFloat(key);
  }
  SaveFloat(key, defaultValue);
  return defaultValue;
}

std::string SaveUtil::LoadString(std::string_view key, std::string_view defaultValue) {
  if (RestoreMissing(key)) {
    CheckType(key, StoreValueType::String);
    return Store::Current().GetString(key);
  }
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
