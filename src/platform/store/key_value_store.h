#pragma once
// The persistent key-value store: typed values (int32, float, text) under text
// keys. Writes are visible at once in memory; Flush() writes every change made
// since the last flush, deletions included, to disk in one transaction.
//
//   auto store = KeyValueStore::OpenFile(DefaultDataDir());
//   store->SetInt("Level", 3);
//   store->Flush();
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace swell {

enum class StoreValueType : uint8_t { Int, Float, String };

// "int", "float", "string": the names used on disk and by the prefs command.
const char* StoreValueTypeName(StoreValueType type);
std::optional<StoreValueType> ParseStoreValueType(std::string_view name);

using StoreValue = std::variant<int32_t, float, std::string>;
StoreValueType TypeOfValue(const StoreValue& value);

struct StoreEntry {
  std::string key;
  StoreValue value;
};

class SettingsDatabase;

class KeyValueStore {
 public:
  // Opens or creates <dataDir>/settings.sqlite3 (creating the folder). A
  // damaged file is moved aside and what can be saved of it (its backup, its
  // readable rows) is restored; Notice() then says so. When the
  // file cannot be opened at all the error is logged and the store keeps its
  // values in memory only (every Flush then fails and keeps the changes).
  // A save the player cannot write (or any save, with ReadOnly) is read as it
  // is: the values load, changes stay in memory, and the store says once that
  // progress will not be saved.
  enum class Access { ReadWrite, ReadOnly };
  static std::unique_ptr<KeyValueStore> OpenFile(const std::string& dataDir,
                                                 Access access = Access::ReadWrite);
  // No file at all: Flush always succeeds and writes nothing.
  static std::unique_ptr<KeyValueStore> InMemory();

  // Changes not flushed by then are dropped.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(std::string_view key) const;
  std::optional<StoreValueType> TypeOf(std::string_view key) const;
  std::optional<StoreValue> Find(std::string_view key) const;
  // Each getter returns `fallback` when the key is absent or holds another type.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // All entries, ordered by key.
  std::vector<StoreEntry> Entries() const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Set(std::string_view key, StoreValue value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the pending changes in one transaction. Returns false (and keeps
  // them pending for the next flush) when the database is locked, failing (a
  // full disk) or read-only. The first failure of a run of failures is logged,
  // the rest are quiet; the flush that succeeds again says so.
  bool Flush();
  // Moves the write-ahead log into the database file; call at quiet moments
  // (scene changes, exit) since automatic checkpoints are off.
  bool Checkpoint();
  // Copies the save to its backup (SQLite's online backup; two generations
  // kept) when something was written since the last copy. Call at quiet
  // moments, after a checkpoint. A failure is logged once and returns false.
  bool Backup();
  // The value `key` has in the newest readable backup, if any.
  std::optional<StoreValue> BackupValue(std::string_view key) const;

  // One line for the player about the save (damage found and what was
  // restored, values that were not what the game expects); empty when all is well.
  const std::string& Notice() const { return notice_; }
  // Adds a line once; false when it was there already (so callers say it once).
  bool AddNotice(std::string_view line);

  bool IsPersistent() const { return database_ != nullptr; }
  // A save opened for reading only: flushes fail and write nothing.
  bool IsReadOnly() const;
  // Empty for in-memory stores.
  const std::string& FilePath() const { return path_; }
  // Keys changed or deleted since the last successful flush (a DeleteAll counts once).
  size_t PendingChangeCount() const;
  // Flushes, checkpoints and backups that changed the files so far: a shell
  // that keeps them somewhere else too (the browser's storage) copies them
  // when this moves.
  uint64_t FileWriteCount() const { return fileWrites_; }

 private:
  KeyValueStore() = default;

  std::string path_;
  bool wantsFile_ = false;
  std::unique_ptr<SettingsDatabase> database_;
  std::map<std::string, StoreValue, std::less<>> values_;
  // nullopt marks a deletion.
  std::map<std::string, std::optional<StoreValue>, std::less<>> pending_;
  bool pendingDeleteAll_ = false;
  bool flushFailing_ = false;
  bool writtenSinceBackup_ = false;
  bool backupFailing_ = false;
  std::string notice_;
  uint64_t fileWrites_ = 0;
};

// The settings file inside a data folder.
std::string SettingsFilePath(const std::string& dataDir);

}  // namespace swell
