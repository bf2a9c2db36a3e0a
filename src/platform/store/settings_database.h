#pragma once
// The SQLite file behind KeyValueStore (internal to the store). One row per key
// in table `settings` (key TEXT PRIMARY KEY, type TEXT, value); WAL journal,
// synchronous=FULL, automatic checkpoints off.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace swell {

// A copy of the save kept beside it: the file, when it was made, its rows.
struct SavedCopy {
  std::string file;
  std::string time;
  std::vector<StoreEntry> rows;
};

class SettingsDatabase {
 public:
  // Opens or creates the file and loads its rows into `loaded`. A damaged file
  // (not a database, failing the integrity check, empty, or without its table)
  // is moved aside to "<path>.corrupt-<UTC time>"; the new file then gets the
  // newest readable backup, overlaid with the rows still readable in the
  // damaged file. The log says what was restored and from when; `notice`
  // gets a one-line summary for the player.
  // A file that exists but cannot be written (nor its folder) is opened
  // read-only, as is every file when `readOnly` is asked for; a read-only file
  // is never moved or changed. Returns nullptr (after logging) when the file
  // cannot be used at all.
  static std::unique_ptr<SettingsDatabase> Open(const std::string& path,
                                                std::vector<StoreEntry>& loaded,
                                                bool readOnly = false,
                                                std::string* notice = nullptr);
  // The newest readable backup of the save at `path` ("<path>.backup-1", then -2).
  static std::optional<SavedCopy> ReadBackup(const std::string& path);
  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  // One transaction: optionally clear the table, then apply each change
  // (nullopt deletes). On failure nothing is written and `error` says why.
  bool Write(bool deleteAll,
             const std::map<std::string, std::optional<StoreValue>, std::less<>>& changes,
             std::string& error);
  bool Checkpoint(std::string& error);
  // Copies the database (online backup) to "<path>.backup-1", keeping the
  // previous copy as "-2".
  bool Backup(std::string& error);
  bool ReadOnly() const { return readOnly_; }

 private:
  SettingsDatabase(sqlite3* db, std::string path, bool readOnly)
      : db_(db), path_(std::move(path)), readOnly_(readOnly) {}
  bool Prepare(std::string& error);
  void Close();
  // A write that failed on the disk (full, I/O error) may leave the connection
  // in an error state; the next write starts from a fresh connection.
  bool Reopen(std::string& error);

  sqlite3* db_ = nullptr;
  std::string path_;
  bool readOnly_ = false;
  bool reopenBeforeWrite_ = false;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace swell
