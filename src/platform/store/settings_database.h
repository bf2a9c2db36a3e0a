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

class SettingsDatabase {
 public:
  // Opens or creates the file and loads its rows into `loaded`. A file that is
  // not a valid database is moved aside to "<path>.corrupt-<UTC time>" first.
  // A file that exists but cannot be written (nor its folder) is opened
  // read-only, as is every file when `readOnly` is asked for; a read-only file
  // is never moved or changed. Returns nullptr (after logging) when the file
  // cannot be used at all.
  static std::unique_ptr<SettingsDatabase> Open(const std::string& path,
                                                std::vector<StoreEntry>& loaded,
                                                bool readOnly = false);
  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  // One transaction: optionally clear the table, then apply each change
  // (nullopt deletes). On failure nothing is written and `error` says why.
  bool Write(bool deleteAll,
             const std::map<std::string, std::optional<StoreValue>, std::less<>>& changes,
             std::string& error);
  bool Checkpoint(std::string& error);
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
