/*
 * Keeps the live values in one map and the unsaved changes in another, with an optional
 * SettingsDatabase behind them. Setters and deletes update both maps at once, while reads look
 * only at the live values. Flush hands the pending changes to the database and forgets them only
 * on success, so a failed save is carried into the next one. Checkpoint and Backup then work on
 * what was flushed.
 */
#include "platform/store/key_value_store.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/store/settings_database.h"

namespace swell {

const char* StoreValueTypeName(StoreValueType type) {
  switch (type) {
    case StoreValueType::Int:
      return "int";
    case StoreValueType::Float:
      return "float";
    case StoreValueType::String:
      return "string";
  }
  return "string";
}

std::optional<StoreValueType> ParseStoreValueType(std::string_view name) {
  if (name == "int") return StoreValueType::Int;
  if (name == "float") return StoreValueType::Float;
  if (name == "string") return StoreValueType::String;
  return std::nullopt;
}

StoreValueType TypeOfValue(const StoreValue& value) {
  // Relies on StoreValueType listing its members in the order of StoreValue's alternatives: index
  // 0 is Int, 1 Float, 2 String. Change both together.
  return static_cast<StoreValueType>(value.index());
}

std::string SettingsFilePath(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / "settings.sqlite3").string();
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::string& dataDir, Access access) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  store->path_ = SettingsFilePath(dataDir);
  // Set before anything can fail, so a store that lost its file fails its flushes instead of
  // passing for an in-memory one.
  store->wantsFile_ = true;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("settings: cannot create folder " + dataDir + ": " + ec.message());
    return store;
  }
  std::vector<StoreEntry> loaded;
  std::string notice;
  store->database_ =
      SettingsDatabase::Open(store->path_, loaded, access == Access::ReadOnly, &notice);
  store->AddNotice(notice);
  // A save that cannot be opened at all was reported by the open; flushes stay quiet.
  store->flushFailing_ = store->database_ == nullptr;
  // Loaded rows bypass Set, so they do not count as pending changes.
  for (auto& entry : loaded) store->values_.emplace(std::move(entry.key), std::move(entry.value));
  // Only a caller that asked for write access is warned; with Access::ReadOnly the state is
  // expected.
  if (access == Access::ReadWrite && store->IsReadOnly()) {
    Log::Warning("settings: " + store->path_ +
                 " cannot be written; playing with the saved values, progress will not be saved");
    store->AddNotice("Save cannot be written: progress will not be saved");
    // The warning above is the one message; flushes stay quiet.
    store->flushFailing_ = true;
  }
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::optional<StoreValueType> KeyValueStore::TypeOf(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return TypeOfValue(it->second);
}

std::optional<StoreValue> KeyValueStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t fallback) const {
  const auto it = values_.find(key);
  // get_if does not convert, so GetInt on a key stored as the float 3.0 returns the fallback.
  const auto* v = it != values_.end() ? std::get_if<int32_t>(&it->second) : nullptr;
  return v != nullptr ? *v : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  const auto* v = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
  return v != nullptr ? *v : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  const auto* v = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  return v != nullptr ? *v : std::string(fallback);
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
  std::vector<StoreEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
  Set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

// Replaces any earlier value, even one of another type. The pending map keeps just the latest
// state of a key, so setting one key three times counts as one change.
void KeyValueStore::Set(std::string_view key, StoreValue value) {
  // Traced first, because value is moved into the map below.
  if (Trace::Enabled()) {
    TraceEvent event("store.write");
    event.Str("key", key).Str("type", StoreValueTypeName(TypeOfValue(value)));
    if (const auto* i = std::get_if<int32_t>(&value)) {
      event.Int("value", *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      event.Num("value", *f);
    } else {
      event.Str("value", std::get<std::string>(value));
    }
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  auto pending = pending_.find(key);
  if (pending == pending_.end()) {
    // Copied from the live map, since value has already been moved from.
    pending_.emplace(std::string(key), it->second);
  } else {
    pending->second = it->second;
  }
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // The deletion is recorded even when the key has no live value, and it overrides a pending set
  // of the same key.
  auto pending = pending_.find(key);
  if (pending == pending_.end()) {
    pending_.emplace(std::string(key), std::nullopt);
  } else {
    pending->second = std::nullopt;
  }
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  // Earlier changes no longer matter once everything is deleted. Later sets fill the map again
  // beside the flag: DeleteAll followed by one SetInt counts as two changes.
  pending_.clear();
  pendingDeleteAll_ = true;
}

size_t KeyValueStore::PendingChangeCount() const {
  return pending_.size() + (pendingDeleteAll_ ? 1 : 0);
}

bool KeyValueStore::Flush() {
  const size_t changes = PendingChangeCount();
  bool ok = true;
  // With nothing pending, or with no file wanted, ok stays true and the database is not touched.
  if (changes > 0 && wantsFile_) {
    std::string error;
    if (database_ == nullptr) {
      ok = false;
      error = "the file is not open";
    } else {
      ok = database_->Write(pendingDeleteAll_, pending_, error);
    }
    // flushFailing_ still holds the previous outcome here, so only a change from working to
    // failing, or back, is logged. It must be updated after these tests.
    if (!ok && !flushFailing_) {
      Log::Error("settings: saving to " + path_ + " failed (" + error +
                 "); the last good save is kept, changes stay in memory and go out with the "
                 "next flush that works");
    } else if (ok && flushFailing_ && !IsReadOnly()) {
      Log::Info("settings: saving to " + path_ + " works again (" + std::to_string(changes) +
                " change(s) written)");
    }
    flushFailing_ = !ok;
    if (ok) ++fileWrites_;
  }
  // On failure everything stays pending, and later changes to the same keys merge into it.
  if (ok) {
    if (changes > 0) writtenSinceBackup_ = true;
    pending_.clear();
    pendingDeleteAll_ = false;
  }
  TraceEvent("store.flush").Int("changes", ok ? static_cast<int64_t>(changes) : 0).Bool("ok", ok);
  return ok;
}

bool KeyValueStore::IsReadOnly() const {
  return database_ != nullptr && database_->ReadOnly();
}

bool KeyValueStore::Checkpoint() {
  // An in-memory store has nothing to move and succeeds; a store whose file did not open reports
  // failure.
  if (database_ == nullptr) return !wantsFile_;
  std::string error;
  if (!database_->Checkpoint(error)) {
    Log::Warning("settings: checkpoint of " + path_ + " failed: " + error);
    return false;
  }
  ++fileWrites_;
  return true;
}

bool KeyValueStore::Backup() {
  // Having nothing to copy counts as success, and so does a store that cannot write.
  if (database_ == nullptr || IsReadOnly() || !writtenSinceBackup_) return true;
  std::string error;
  if (!database_->Backup(error)) {
    if (!backupFailing_) {
      Log::Warning("settings: the backup of " + path_ + " failed (" + error +
                   "); the previous backup is kept");
    }
    backupFailing_ = true;
    return false;
  }
  backupFailing_ = false;
  // Cleared only after a successful copy, so a failed backup is tried again on the next call even
  // without new writes.
  writtenSinceBackup_ = false;
  ++fileWrites_;
  return true;
}

std::optional<StoreValue> KeyValueStore::BackupValue(std::string_view key) const {
  if (path_.empty()) return std::nullopt;
  // Reads the backup from disk on each call and leaves the live values alone, so avoid calling it
  // often.
  const std::optional<SavedCopy> backup = SettingsDatabase::ReadBackup(path_);
  if (!backup) return std::nullopt;
  for (const auto& row : backup->rows) {
    if (row.key == key) return row.value;
  }
  return std::nullopt;
}

bool KeyValueStore::AddNotice(std::string_view line) {
  // Looks for the line anywhere in the joined text. Empty lines are refused, which lets OpenFile
  // pass its notice without checking it.
  if (line.empty() || notice_.find(line) != std::string::npos) return false;
  if (!notice_.empty()) notice_ += "; ";
  notice_ += line;
  return true;
}

}  // namespace swell
