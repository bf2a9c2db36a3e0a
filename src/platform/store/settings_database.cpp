/*
 * Keeps the settings table in an SQLite file in WAL mode, with two generations of backup files
 * beside it. Opening a file checks it, loads its rows and picks one of three paths: normal use,
 * read-only use when it cannot be written, or repair when it is damaged, which merges the newest
 * readable backup with the rows still readable. Writes then run as single transactions on
 * statements prepared once, and a write that failed on I/O or a full disk makes the next one
 * reopen the file first. Checkpoints and backups happen only when the caller asks.
 */
#include "platform/store/settings_database.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/log.h"

namespace swell {

namespace {

// How long SQLite keeps retrying on a locked database before it reports SQLITE_BUSY. It is set on
// connections opened for writing.
constexpr int kBusyTimeoutMs = 200;
// Generation 1 is the newest backup and this number the oldest one kept.
constexpr int kBackupGenerations = 2;

// Must run before the connection is closed or used again, because the message belongs to its
// latest failed call. Without a connection only the general text for the code is available.
std::string ErrorText(sqlite3* db, int code) {
  const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return std::string(message) + " (SQLite code " + std::to_string(code) + ")";
}

// The low byte of an SQLite result is the primary code and the higher bits add detail: 267 & 0xff
// is 11, SQLITE_CORRUPT.
bool IsCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Outcome of one attempt to open the file.
enum class OpenOutcome { Ok, Corrupt, ReadOnly, Failed };

// Finalizes on every way out of a scope. Finalizing a null statement does nothing, so a failed
// prepare needs no special case.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Runs a statement that returns at most one text row (pragmas); `row` gets the first column.
int RunSingle(sqlite3* db, const char* sql, std::string* row = nullptr) {
  Statement s;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  // Steps to the end even after `row` is filled, so an error in a later row is still returned. A
  // query without rows succeeds and leaves `row` empty.
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    if (row != nullptr && row->empty()) {
      const auto* text = sqlite3_column_text(s.stmt, 0);
      *row = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Appends the rows `sql` (key, type, value) returns, up to the first error;
// returns the last step's code (SQLITE_DONE when every row was read).
int ReadRows(sqlite3* db, const char* sql, std::vector<StoreEntry>& loaded) {
  Statement s;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    const auto* keyText = sqlite3_column_text(s.stmt, 0);
    const auto* typeText = sqlite3_column_text(s.stmt, 1);
    std::string key = keyText != nullptr ? reinterpret_cast<const char*>(keyText) : "";
    const auto type =
        ParseStoreValueType(typeText != nullptr ? reinterpret_cast<const char*>(typeText) : "");
    // A bad row costs only itself: each `continue` here, also those inside the switch, moves on to
    // the next row of the loop.
    if (!type) {
      Log::Warning("settings: skipping key \"" + key + "\" of unknown type");
      continue;
    }
    switch (*type) {
      case StoreValueType::Int: {
        // The value column has no declared type, so SQLite may hold any kind of value there
        // whatever the type column says.
        if (sqlite3_column_type(s.stmt, 2) != SQLITE_INTEGER) {
          Log::Warning("settings: skipping key \"" + key + "\": not an integer");
          continue;
        }
        const sqlite3_int64 v = sqlite3_column_int64(s.stmt, 2);
        // SQLite integers have 64 bits; without this test 4294967297 would be cut down to 1 by the
        // cast below.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
          Log::Warning("settings: skipping key \"" + key + "\": integer out of range");
          continue;
        }
        loaded.push_back({std::move(key), static_cast<int32_t>(v)});
        break;
      }
      case StoreValueType::Float:
        loaded.push_back({std::move(key), static_cast<float>(sqlite3_column_double(s.stmt, 2))});
        break;
      case StoreValueType::String: {
        const auto* text = sqlite3_column_text(s.stmt, 2);
        // The byte count is asked for after the text, so it is the length of the UTF-8 form just
        // fetched. Using it keeps strings with a zero byte inside whole.
        const int bytes = sqlite3_column_bytes(s.stmt, 2);
        loaded.push_back(
            {std::move(key), std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                                         static_cast<size_t>(bytes))});
        break;
      }
    }
  }
  return rc;
}

// `rc` receives the code of the last step, which is SQLITE_DONE on success and not SQLITE_OK, so
// callers must convert it before testing for SQLITE_OK.
bool LoadRows(sqlite3* db, std::vector<StoreEntry>& loaded, int& rc) {
  rc = ReadRows(db, "SELECT key, type, value FROM settings ORDER BY key", loaded);
  return rc == SQLITE_DONE;
}

// A file URI for `path` ("?", "#" and "%" escaped) with the given query.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path) {
    // Left as they are, these characters would end the path or start an escape. With the query
    // mode=ro, "a?b" becomes "file:a%3Fb?mode=ro".
    if (c == '?' || c == '#' || c == '%') {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(c >> 4) & 0xf];
      uri += kHex[c & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// The rows of a file opened for reading only: no journal switch, no table made,
// nothing moved. A WAL file whose shared-memory file cannot be made (a folder
// that refuses it, a full disk) is read as immutable, without its log (the game
// checkpoints at exit, so the log is normally empty).
OpenOutcome TryOpenReadOnly(const std::string& path, sqlite3*& db, std::vector<StoreEntry>& loaded,
                            std::string& error) {
  int rc = SQLITE_OK;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    loaded.clear();
    // Closes the handle of the previous round, or the one a failed TryOpen left in `db`; closing
    // null does nothing.
    sqlite3_close_v2(db);
    db = nullptr;
    rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                         nullptr);
    std::string check;
    if (rc == SQLITE_OK) rc = RunSingle(db, "PRAGMA quick_check", &check);
    if (rc == SQLITE_OK && check != "ok") {
      error = "integrity check failed: " + check;
      return OpenOutcome::Failed;
    }
    if (rc == SQLITE_OK && LoadRows(db, loaded, rc)) return OpenOutcome::Ok;
    if (rc == SQLITE_OK || rc == SQLITE_DONE) rc = SQLITE_ERROR;
    error = ErrorText(db, rc);
    // A damaged file stays damaged however it is opened, so the immutable attempt is skipped.
    if (IsCorruption(rc)) break;
  }
  loaded.clear();
  return OpenOutcome::Failed;
}

// A save the player cannot write: the file exists, but it or its folder (where
// the journal files go) refuses writes.
bool CannotWrite(const std::string& path) {
  // A file that does not exist yet is not a read-only save; it must go on to TryOpen, which
  // creates it.
  if (::access(path.c_str(), F_OK) != 0) return false;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent path, which stands for the current folder.
  return ::access(path.c_str(), W_OK) != 0 ||
         ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0;
}

// Failures of the journal switch that leave the file readable: no write access,
// or no room for the journal files (a full disk).
bool IsReadOnlyFailure(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
         primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

// With no such table the query succeeds without a row and `name` stays empty, hence the comparison
// after the result code.
bool HasSettingsTable(sqlite3* db) {
  std::string name;
  return RunSingle(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'settings'",
                   &name) == SQLITE_OK &&
         name == "settings";
}

// `existing`: the file was there with content before, so it must hold the table.
OpenOutcome TryOpen(const std::string& path, sqlite3*& db, std::vector<StoreEntry>& loaded,
                    std::string& error, bool existing = false) {
  // On failure `db` may still hold a connection, which the caller has to close; SQLite usually
  // returns one even when the open itself fails.
  loaded.clear();
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorText(db, rc);
    return IsCorruption(rc) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
  }
  // SQLite quietly opens a write-protected file (a read-only mount) for reading.
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = "the file is read-only";
    return OpenOutcome::ReadOnly;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  std::string mode, check;
  const char* step = "journal_mode";
  rc = RunSingle(db, "PRAGMA journal_mode=WAL", &mode);
  // Answering ReadOnly instead of Failed lets Open try again without write access, so the player's
  // values still load.
  if (IsReadOnlyFailure(rc)) {
    error = "journal_mode: " + ErrorText(db, rc);
    return OpenOutcome::ReadOnly;
  }
  if (rc == SQLITE_OK && mode != "wal") {
    error = "could not switch to WAL (journal mode " + mode + ")";
    return OpenOutcome::Failed;
  }
  // FULL: a completed flush survives power loss as well as a crash, at ~0.2 ms a commit.
  if (rc == SQLITE_OK) rc = RunSingle(db, "PRAGMA synchronous=FULL");
  // Checkpoints run only when asked for (Checkpoint()), never in the middle of play.
  if (rc == SQLITE_OK) rc = RunSingle(db, "PRAGMA wal_autocheckpoint=0");
  // After a checkpoint the log is rewritten from its start and kept at most this
  // big, so commits overwrite allocated blocks instead of growing the file.
  if (rc == SQLITE_OK) rc = RunSingle(db, "PRAGMA journal_size_limit=1048576");
  if (rc == SQLITE_OK) {
    step = "quick_check";
    // A sound file gives the single row "ok"; otherwise the first problem found lands in `check`.
    rc = RunSingle(db, "PRAGMA quick_check", &check);
    if (rc == SQLITE_OK && check != "ok") {
      error = "integrity check failed: " + check;
      return OpenOutcome::Corrupt;
    }
  }
  // This has to come before the CREATE TABLE below, which would quietly add an empty table and
  // make a lost save look like a new one.
  if (rc == SQLITE_OK && existing && !HasSettingsTable(db)) {
    error = "the table settings is missing";
    return OpenOutcome::Corrupt;
  }
  if (rc == SQLITE_OK) {
    step = "create table";
    rc = RunSingle(db,
                   "CREATE TABLE IF NOT EXISTS settings ("
                   "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
  }
  if (rc == SQLITE_OK) {
    step = "load";
    if (!LoadRows(db, loaded, rc)) {
      if (rc == SQLITE_DONE || rc == SQLITE_OK) rc = SQLITE_ERROR;
    } else {
      // LoadRows ends with SQLITE_DONE, which the test below would take for a failure.
      rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK) {
    error = std::string(step) + ": " + ErrorText(db, rc);
    // Our statements are fixed, so a plain SQL error means SQLite cannot use
    // what is in the file (an unsupported file format, a table of another
    // shape under our name): as unusable as a damaged file.
    const bool unusable = (rc & 0xff) == SQLITE_ERROR;
    return IsCorruption(rc) || unusable ? OpenOutcome::Corrupt : OpenOutcome::Failed;
  }
  return OpenOutcome::Ok;
}

// Has no spaces or colons, so it can be part of a file name.
std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

// Moves the damaged file (and its WAL side files) out of the way; returns the new name.
std::string MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string base = path + ".corrupt-" + UtcStamp();
  std::string target = base;
  std::error_code ec;
  // Two damaged files within one second would get the same name, and rename replaces an existing
  // target. The second therefore gets "-1", the next "-2", and so on.
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  // The empty result tells Open that the damaged file is still in place, so no new one may be
  // started there.
  if (ec) return {};
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    // SQLite finds a log by the name of its database. Left behind, the old log would sit next to
    // the new file; renamed to match, it stays with the damaged one.
    if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
  }
  return target;
}

// The rows SQLite can still read from a damaged file: a scan from each end, so
// rows on both sides of a damaged page come back.
std::vector<StoreEntry> Salvage(const std::string& path) {
  std::vector<StoreEntry> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(FileUri(path, "mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                      nullptr) == SQLITE_OK) {
    // Each scan stops at its first error, and that code is ignored on purpose. If rows 4 to 6 of
    // 10 are unreadable, the forward scan gives 1 to 3 and the backward one 10 to 7.
    std::vector<StoreEntry> forward, backward;
    ReadRows(db, "SELECT key, type, value FROM settings ORDER BY rowid", forward);
    ReadRows(db, "SELECT key, type, value FROM settings ORDER BY rowid DESC", backward);
    std::map<std::string, StoreValue, std::less<>> unique;
    for (auto* list : {&forward, &backward}) {
      // emplace keeps the first value seen for a key, so a row found by both scans appears once.
      for (auto& row : *list) unique.emplace(std::move(row.key), std::move(row.value));
    }
    for (auto& [key, value] : unique) rows.push_back({key, std::move(value)});
  }
  sqlite3_close_v2(db);
  return rows;
}

std::string BackupPath(const std::string& path, int generation) {
  return path + ".backup-" + std::to_string(generation);
}

// Renaming keeps a file's modification time, so a backup still shows when it was written after it
// moves to an older generation.
std::string UtcTimeOf(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return "an unknown time";
  std::tm utc{};
  gmtime_r(&st.st_mtime, &utc);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return buf;
}

}  // namespace

// Tries the newest generation first and falls back to the older one when it is absent or fails its
// check. The rows come with the file name and time that Open needs for its messages.
std::optional<SavedCopy> SettingsDatabase::ReadBackup(const std::string& path) {
  for (int generation = 1; generation <= kBackupGenerations; ++generation) {
    const std::string file = BackupPath(path, generation);
    if (::access(file.c_str(), R_OK) != 0) continue;
    sqlite3* db = nullptr;
    std::vector<StoreEntry> rows;
    std::string error;
    if (TryOpenReadOnly(file, db, rows, error) == OpenOutcome::Ok) {
      sqlite3_close_v2(db);
      return SavedCopy{file, UtcTimeOf(file), std::move(rows)};
    }
    sqlite3_close_v2(db);
    Log::Warning("settings: the backup " + file + " cannot be read (" + error + ")");
  }
  return std::nullopt;
}

// Copies the live database through SQLite's backup interface, which also takes in commits that are
// still only in the log. With a read-only or closed database there is nothing to copy and the call
// counts as a success.
bool SettingsDatabase::Backup(std::string& error) {
  if (readOnly_ || db_ == nullptr) return true;
  // The copy grows under a temporary name, so an unfinished one never replaces a good backup.
  const std::string next = path_ + ".backup-new";
  sqlite3* copy = nullptr;
  int rc =
      sqlite3_open_v2(next.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    if (backup == nullptr) {
      // When the backup cannot start, SQLite leaves the error on the destination connection.
      rc = sqlite3_errcode(copy);
    } else {
      // The argument -1 copies all pages in a single step, and success is SQLITE_DONE. Any other
      // code from the step is kept; after SQLITE_DONE the result of finish decides.
      rc = sqlite3_backup_step(backup, -1);
      const int finish = sqlite3_backup_finish(backup);
      rc = rc == SQLITE_DONE ? finish : rc;
    }
  }
  if (rc != SQLITE_OK) error = ErrorText(copy, rc);
  sqlite3_close_v2(copy);
  if (rc != SQLITE_OK) {
    std::remove(next.c_str());
    return false;
  }
  // Oldest out, newest in: a crash between the renames leaves one good copy.
  for (int generation = kBackupGenerations; generation > 1; --generation) {
    // With two generations this runs once: backup-1 replaces backup-2, then the new copy becomes
    // backup-1. The result is ignored because the first backup ever made finds no older file to
    // move.
    std::rename(BackupPath(path_, generation - 1).c_str(), BackupPath(path_, generation).c_str());
  }
  if (std::rename(next.c_str(), BackupPath(path_, 1).c_str()) != 0) {
    error = "cannot rename " + next + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// Returns null when the file can be neither opened nor repaired, and `loaded` then holds no usable
// rows. Damage goes through fixed steps: salvage the rows, move the file aside, read a backup,
// merge both, open a new file and write the merged rows into it. `notice` is set only on that
// path, with a short text for the player, while the log gets the details.
std::unique_ptr<SettingsDatabase> SettingsDatabase::Open(const std::string& path,
                                                         std::vector<StoreEntry>& loaded,
                                                         bool readOnly, std::string* notice) {
  std::string error;
  sqlite3* db = nullptr;
  struct stat st {};
  // Taken before any open, since TryOpen creates a missing file and the difference between a new
  // save and a lost one would be gone.
  const bool existed = ::stat(path.c_str(), &st) == 0;
  OpenOutcome outcome = OpenOutcome::Ok;
  if (readOnly || CannotWrite(path)) {
    outcome = OpenOutcome::ReadOnly;
  } else if (existed && st.st_size == 0) {
    // SQLite takes an empty file for a new database; a save that was there is lost.
    error = "the file is empty (0 bytes)";
    outcome = OpenOutcome::Corrupt;
  } else {
    outcome = TryOpen(path, db, loaded, error, existed);
  }
  if (outcome == OpenOutcome::ReadOnly) {
    // A read-only database gets no prepared statements; Write refuses it before it would need one.
    if (TryOpenReadOnly(path, db, loaded, error) == OpenOutcome::Ok) {
      return std::unique_ptr<SettingsDatabase>(new SettingsDatabase(db, path, true));
    }
    Log::Error("settings: cannot read " + path + ": " + error);
    sqlite3_close_v2(db);
    return nullptr;
  }
  std::vector<StoreEntry> restored;
  if (outcome == OpenOutcome::Corrupt) {
    sqlite3_close_v2(db);
    db = nullptr;
    // Reads the file while it is still under its own name with its log beside it, before MoveAside
    // renames them.
    std::vector<StoreEntry> salvaged = Salvage(path);
    const std::string moved = MoveAside(path);
    if (moved.empty()) {
      Log::Error("settings: " + path + " is damaged (" + error + ") and could not be moved aside");
      if (notice != nullptr) *notice = "Save damaged and cannot be repaired: progress is not saved";
      loaded.clear();
      return nullptr;
    }
    const std::optional<SavedCopy> backup = ReadBackup(path);
    std::map<std::string, StoreValue, std::less<>> merged;
    if (backup) {
      for (const auto& row : backup->rows) merged.insert_or_assign(row.key, row.value);
    }
    // What the damaged file still gives is newer than any backup.
    size_t fromDamaged = 0;
    // With a backup of a=1, b=2 and salvaged rows b=3, c=4, the result is a=1, b=3, c=4 and
    // `fromDamaged` is 2. A salvaged value equal to the backup's is not counted.
    for (auto& row : salvaged) {
      const auto it = merged.find(row.key);
      if (it == merged.end() || it->second != row.value) ++fromDamaged;
      merged.insert_or_assign(std::move(row.key), std::move(row.value));
    }
    for (auto& [key, value] : merged) restored.push_back({key, std::move(value)});
    std::string what;
    if (backup) {
      what = "restored " + std::to_string(restored.size()) + " value(s): the backup of " +
             backup->time + " (" + backup->file + ")";
      what += fromDamaged > 0 ? ", with " + std::to_string(fromDamaged) +
                                    " newer value(s) still readable in the damaged file"
                              : "";
    } else if (!salvaged.empty()) {
      what = "no backup; restored the " + std::to_string(restored.size()) +
             " value(s) still readable in the damaged file";
    } else {
      what = "no backup and nothing readable in it; started a new save";
    }
    Log::Error("settings: " + path + " is damaged (" + error + "); moved it to " + moved + "; " +
               what);
    if (notice != nullptr) {
      *notice = backup              ? "Save damaged: restored from the backup of " + backup->time
                : !salvaged.empty() ? "Save damaged: " + std::to_string(restored.size()) +
                                          " value(s) recovered, the rest is lost"
                                    : "Save damaged: nothing could be recovered, new save started";
    }
    // The path is free now, so this creates a new file. `existing` stays false, as a missing table
    // is expected here.
    outcome = TryOpen(path, db, loaded, error);
  }
  if (outcome != OpenOutcome::Ok) {
    Log::Error("settings: cannot open " + path + ": " + error);
    sqlite3_close_v2(db);
    loaded.clear();
    return nullptr;
  }
  // From here the object owns the connection, and its destructor closes it if Prepare fails.
  std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(db, path, false));
  if (!database->Prepare(error)) {
    Log::Error("settings: cannot prepare statements on " + path + ": " + error);
    loaded.clear();
    return nullptr;
  }
  if (!restored.empty()) {
    std::map<std::string, std::optional<StoreValue>, std::less<>> changes;
    for (const auto& row : restored) changes.emplace(row.key, row.value);
    if (!database->Write(false, changes, error)) {
      Log::Error("settings: the restored values could not be written to " + path + " (" + error +
                 "); they are kept for the next flush");
    }
    // TryOpen loaded the rows of the new, empty file, so the restored ones take their place. This
    // also happens when the write above failed, and the caller still gets the values.
    loaded = std::move(restored);
  }
  return database;
}

// Compiles the statements once for the life of the connection. If one fails, those already made
// stay in their members until Close finalizes them.
bool SettingsDatabase::Prepare(std::string& error) {
  const struct {
    const char* sql;
    sqlite3_stmt** stmt;
  } statements[] = {
      {"INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", &upsert_},
      {"DELETE FROM settings WHERE key = ?1", &remove_},
      {"DELETE FROM settings", &clear_},
      {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},
      {"ROLLBACK", &rollback_},
  };
  for (const auto& s : statements) {
    const int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) {
      error = ErrorText(db_, rc);
      return false;
    }
  }
  return true;
}

SettingsDatabase::~SettingsDatabase() {
  Close();
}

// Statements go before the connection, because sqlite3_close_v2 keeps a connection alive while any
// statement on it remains. Clearing the pointers makes a second call harmless, as after a failed
// Reopen followed by the destructor.
void SettingsDatabase::Close() {
  for (sqlite3_stmt** stmt : {&upsert_, &remove_, &clear_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Replaces the connection and its statements after an I/O error or a full disk. If any step fails,
// `reopenBeforeWrite_` stays set and the next Write tries again. Damage found here is reported as
// a failure and not repaired; that is done only in Open.
bool SettingsDatabase::Reopen(std::string& error) {
  Close();
  std::vector<StoreEntry> ignored;  // the store's memory is newer than the file
  sqlite3* db = nullptr;
  if (TryOpen(path_, db, ignored, error) != OpenOutcome::Ok) {
    sqlite3_close_v2(db);
    return false;
  }
  db_ = db;
  if (!Prepare(error)) return false;
  reopenBeforeWrite_ = false;
  return true;
}

namespace {
int StepOnce(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  // Resets after a failure too, so the statement can run again. Clearing the bindings drops the
  // pointers to the caller's key and text, which may not outlive the write.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Fills parameters 2 and 3 of the upsert; Write binds the key as 1. SQLITE_STATIC makes SQLite
// keep the pointer without copying, so the value must stay unchanged until StepOnce has run.
int BindValue(sqlite3_stmt* stmt, const StoreValue& value) {
  const char* typeName = StoreValueTypeName(TypeOfValue(value));
  int rc = sqlite3_bind_text(stmt, 2, typeName, -1, SQLITE_STATIC);
  if (rc != SQLITE_OK) return rc;
  if (const auto* i = std::get_if<int32_t>(&value)) return sqlite3_bind_int(stmt, 3, *i);
  if (const auto* f = std::get_if<float>(&value)) return sqlite3_bind_double(stmt, 3, *f);
  const auto& text = std::get<std::string>(value);
  return sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
}  // namespace

// Applies all changes in one transaction, so a failure leaves the file as it was. An entry without
// a value deletes its key. With `deleteAll` the table is emptied first: deleteAll and a=5 leave
// only a.
bool SettingsDatabase::Write(
    bool deleteAll, const std::map<std::string, std::optional<StoreValue>, std::less<>>& changes,
    std::string& error) {
  if (readOnly_) {
    error = "the save is read-only";
    return false;
  }
  if (reopenBeforeWrite_ && !Reopen(error)) return false;
  // BEGIN IMMEDIATE takes the write lock at once, so another writer shows up here as an error
  // before any change was made.
  int rc = StepOnce(begin_);
  if (rc != SQLITE_OK) {
    error = "begin: " + ErrorText(db_, rc);
    reopenBeforeWrite_ = (rc & 0xff) == SQLITE_IOERR;
    return false;
  }
  if (deleteAll) rc = StepOnce(clear_);
  // The first error ends the loop, and the commit below is then skipped.
  for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* stmt = value ? upsert_ : remove_;
    rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK && value) rc = BindValue(stmt, *value);
    if (rc == SQLITE_OK) {
      rc = StepOnce(stmt);
    } else {
      sqlite3_clear_bindings(stmt);
    }
  }
  if (rc == SQLITE_OK) rc = StepOnce(commit_);
  if (rc != SQLITE_OK) {
    // Read before the rollback, which would replace the connection's error message with its own.
    error = ErrorText(db_, rc);
    // After some errors, a full disk among them, SQLite has already rolled back by itself.
    // Autocommit is then on again, and a second ROLLBACK would only fail.
    if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
    const int primary = rc & 0xff;
    reopenBeforeWrite_ = primary == SQLITE_FULL || primary == SQLITE_IOERR;
    return false;
  }
  return true;
}

// Moves the commits from the log into the main file. Automatic checkpoints are off, so while the
// connection stays open the log shrinks back only through this call.
bool SettingsDatabase::Checkpoint(std::string& error) {
  if (readOnly_) return true;  // nothing of ours in the log
  // The connection is null after a Reopen that could not open the file.
  if (db_ == nullptr) {
    error = "the file is not open";
    return false;
  }
  // RESTART also waits for readers to leave the log, so the next commit can write from its start
  // again instead of making it longer.
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorText(db_, rc);
    return false;
  }
  return true;
}

}  // namespace swell
