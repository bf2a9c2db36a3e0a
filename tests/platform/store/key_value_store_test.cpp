/*
 * Exercises the settings store from its in-memory behaviour to its SQLite file, including locks,
 * corruption, missing permissions and a killed process. Changes apply in memory at once and stay
 * pending until Flush writes them; a failed flush keeps them for the next one. Most file tests
 * therefore end by dropping the store and opening the same folder again, as only that shows what
 * reached the disk. The last tests cover the replaceable current store and the choice of the
 * default data folder.
 */
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/store/current_store.h"
#include "platform/store/data_dir.h"
#include "support/test_support.h"

namespace swell {
namespace {

namespace fs = std::filesystem;

TEST(KeyValueStore, KeepsTypesAndFallsBackForAbsentOrOtherTypes) {
  auto store = KeyValueStore::InMemory();
  store->SetInt("i", -7);
  store->SetFloat("f", 0.25f);
  store->SetString("s", "text");
  store->SetString("", "empty key");
  EXPECT_EQ(store->GetInt("i"), -7);
  EXPECT_EQ(store->GetFloat("f"), 0.25f);
  EXPECT_EQ(store->GetString("s"), "text");
  EXPECT_EQ(store->GetString(""), "empty key");
  EXPECT_EQ(store->TypeOf("f"), StoreValueType::Float);
  EXPECT_EQ(store->TypeOf("missing"), std::nullopt);
  // A value of another type counts as absent and is not converted: asking for the int -7 as a
  // float gives the fallback 1.5, not -7.0.
  EXPECT_EQ(store->GetInt("s", 5), 5);
  EXPECT_EQ(store->GetFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("i", "fb"), "fb");
  EXPECT_EQ(store->GetInt("missing", 9), 9);
  // Writing a key again with another type replaces both its value and its type.
  store->SetString("i", "now text");
  EXPECT_EQ(store->TypeOf("i"), StoreValueType::String);
  store->DeleteKey("i");
  EXPECT_FALSE(store->HasKey("i"));
  // A memory store has no file, yet its flush succeeds and clears the pending changes.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->PendingChangeCount(), 0u);
}

TEST(KeyValueStore, ReopenedFileHoldsExactlyTheFlushedState) {
  testing::TempDir dir;
  // Neither folder exists yet, so opening has to create both levels.
  const std::string data = dir.File("nested/data");
  {
    auto store = KeyValueStore::OpenFile(data);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Level", 3);
    store->SetFloat("Score", 0.75f);
    store->SetString("Flags", "AAEAAAD/////");
    store->SetString("gone", "x");
    // Quotes and SQL in a key must be stored as plain text; the key is read back unchanged below.
    store->SetInt("quote'key\"; DROP TABLE settings;--", 1);
    EXPECT_TRUE(store->Flush());
    store->DeleteKey("gone");
    store->SetInt("Level", 4);
    // The deletion and the new Level are the two changes since the last flush.
    EXPECT_EQ(store->PendingChangeCount(), 2u);
    EXPECT_TRUE(store->Flush());
    // Destroying the store does not flush, so the reopened file must still say 4.
    store->SetInt("Level", 99);  // never flushed
  }
  EXPECT_TRUE(fs::exists(SettingsFilePath(data)));
  auto reopened = KeyValueStore::OpenFile(data);
  EXPECT_EQ(reopened->GetInt("Level"), 4);
  EXPECT_EQ(reopened->GetFloat("Score"), 0.75f);
  EXPECT_EQ(reopened->GetString("Flags"), "AAEAAAD/////");
  EXPECT_FALSE(reopened->HasKey("gone"));
  EXPECT_EQ(reopened->GetInt("quote'key\"; DROP TABLE settings;--"), 1);
  // Level, Score, Flags and the quoted key remain; "gone" was deleted.
  EXPECT_EQ(reopened->Entries().size(), 4u);

  reopened->DeleteAll();
  reopened->SetInt("after", 1);
  EXPECT_TRUE(reopened->Flush());
  EXPECT_TRUE(reopened->Checkpoint());
  // Closes the first store before the same file is opened again.
  reopened.reset();
  auto cleared = KeyValueStore::OpenFile(data);
  ASSERT_EQ(cleared->Entries().size(), 1u);
  EXPECT_EQ(cleared->Entries()[0].key, "after");
}

TEST(KeyValueStore, TracesWritesAndFlushes) {
  // The trace is shared by the whole process, so the lines are taken and the trace closed before
  // the checks, where a failed assertion would leave the test early.
  Trace::OpenMemory();
  auto store = KeyValueStore::InMemory();
  store->SetInt("Money", 12);
  store->SetString("Name", "x");
  store->Flush();
  const auto lines = Trace::TakeLines();
  Trace::Close();
  // One line per write and one for the flush, which reports both changes together.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"ev\":\"store.write\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"key\":\"Money\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"value\":12"), std::string::npos) << lines[0];
  EXPECT_NE(lines[2].find("\"ev\":\"store.flush\""), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("\"changes\":2"), std::string::npos) << lines[2];
}

TEST(KeyValueStore, MovesACorruptFileAsideAndStartsEmpty) {
  testing::TempDir dir;
  const std::string path = SettingsFilePath(dir.Path().string());
  {
    // The inner scope closes the stream, so all the bytes are in the file before the store opens
    // it.
    std::ofstream garbage(path, std::ios::binary);
    for (int i = 0; i < 200; ++i) garbage << "this is not a database ";
  }
  LogCapture log;
  auto store = KeyValueStore::OpenFile(dir.Path().string());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->Entries().empty());

  std::vector<fs::path> moved;
  for (const auto& e : fs::directory_iterator(dir.Path())) {
    if (e.path().filename().string().starts_with("settings.sqlite3.corrupt-"))
      moved.push_back(e.path());
  }
  ASSERT_EQ(moved.size(), 1u);
  // settings.sqlite3.corrupt-YYYYmmddTHHMMSSZ
  const std::string stamp =
      moved[0].filename().string().substr(std::string("settings.sqlite3.corrupt-").size());
  // Eight date digits, T, six time digits and Z make 16 characters, with T at index 8 and Z at
  // index 15.
  ASSERT_EQ(stamp.size(), 16u) << stamp;
  EXPECT_EQ(stamp[8], 'T');
  EXPECT_EQ(stamp[15], 'Z');
  // The text is 23 bytes long and written 200 times. Finding all 4600 bytes shows the file was
  // moved whole, not cut short or rewritten.
  EXPECT_EQ(fs::file_size(moved[0]), 200u * 23u);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string& message = log.Lines()[0].text;
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find(moved[0].string()), std::string::npos) << message;

  // The replacement must be a working database too, not just an empty set of values.
  store->SetInt("fresh", 1);
  EXPECT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(KeyValueStore::OpenFile(dir.Path().string())->GetInt("fresh"), 1);
}

TEST(KeyValueStore, LockedDatabaseKeepsChangesPendingUntilTheNextFlush) {
  testing::TempDir dir;
  auto store = KeyValueStore::OpenFile(dir.Path().string());
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(SettingsFilePath(dir.Path().string()).c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store cannot write until this second
  // connection ends its transaction.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("a", 2);
  // Deleting a key that does not exist still counts as a change, which makes two pending with the
  // write above.
  store->DeleteKey("missing");
  {
    LogCapture log;
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  // The failed flush neither rolls back the value in memory nor drops the pending changes.
  EXPECT_EQ(store->GetInt("a"), 2);
  EXPECT_EQ(store->PendingChangeCount(), 2u);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->PendingChangeCount(), 0u);
  store.reset();
  EXPECT_EQ(KeyValueStore::OpenFile(dir.Path().string())->GetInt("a"), 2);
}

// A shell that mirrors the files elsewhere (the browser's storage) copies
// them when the count moves: every flush, checkpoint and backup that changed
// them, no other.
TEST(KeyValueStore, CountsTheFlushesCheckpointsAndBackupsThatWroteTheFiles) {
  testing::TempDir dir;
  auto store = KeyValueStore::OpenFile(dir.Path().string());
  // Opening the store does not count as a write, even though the file is new.
  EXPECT_EQ(store->FileWriteCount(), 0u);
  EXPECT_TRUE(store->Flush());  // nothing pending
  EXPECT_EQ(store->FileWriteCount(), 0u);
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(store->FileWriteCount(), 1u);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(SettingsFilePath(dir.Path().string()).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("a", 2);
  {
    LogCapture log;
    EXPECT_FALSE(store->Flush());
  }
  // A flush stopped by the lock changed nothing on disk, so the count stays.
  EXPECT_EQ(store->FileWriteCount(), 1u);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(store->FileWriteCount(), 2u);
  ASSERT_TRUE(store->Checkpoint());
  EXPECT_EQ(store->FileWriteCount(), 3u);
  ASSERT_TRUE(store->Backup());
  EXPECT_EQ(store->FileWriteCount(), 4u);
  // Backup still reports success when there is nothing new to copy, but the count must not move.
  ASSERT_TRUE(store->Backup());  // nothing written since the last copy
  EXPECT_EQ(store->FileWriteCount(), 4u);
  EXPECT_EQ(KeyValueStore::InMemory()->FileWriteCount(), 0u);
}

// True if a captured line of exactly this level contains the words; a match at another level does
// not count.
bool Mentions(const LogCapture& log, LogLevel level, std::string_view words) {
  for (const LogLine& line : log.Lines()) {
    if (line.level == level && line.text.find(words) != std::string::npos) return true;
  }
  return false;
}

// A run of failing flushes (a full disk, a lock) says so once, and says when saving works again.
TEST(KeyValueStore, FailingFlushesSayItOnceAndRecover) {
  testing::TempDir dir;
  auto store = KeyValueStore::OpenFile(dir.Path().string());
  store->SetInt("Money", 1);
  ASSERT_TRUE(store->Flush());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(SettingsFilePath(dir.Path().string()).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  // Three flushes fail in a row with values 2, 3 and 4, but only the first may log an error.
  for (int32_t money = 2; money <= 4; ++money) {
    store->SetInt("Money", money);
    EXPECT_FALSE(store->Flush());
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(Mentions(log, LogLevel::Error, "the last good save is kept"));
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store->Flush());
  EXPECT_TRUE(Mentions(log, LogLevel::Info, "works again"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  store.reset();
  // The flush that got through wrote the newest value, 4; the earlier failed ones are not replayed
  // one by one.
  EXPECT_EQ(KeyValueStore::OpenFile(dir.Path().string())->GetInt("Money"), 4);
}

// A save that cannot be opened at all (here a folder in the file's place) is
// reported by the open; the flushes that then fail say nothing more.
TEST(KeyValueStore, AnUnopenableSaveIsReportedOnce) {
  testing::TempDir dir;
  // SQLite cannot open a folder as a database, so this makes the open fail for any user, root
  // included.
  fs::create_directories(SettingsFilePath(dir.Path().string()));
  LogCapture log;
  auto store = KeyValueStore::OpenFile(dir.Path().string());
  EXPECT_FALSE(store->IsPersistent());
  store->SetInt("Money", 3);
  EXPECT_FALSE(store->Flush());
  EXPECT_FALSE(store->Flush());
  // Errors and warnings are added up because the test does not fix the level, only that there is
  // one message.
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(store->GetInt("Money"), 3);
}

// A save opened read-only loads every value, plays with changes in memory and
// leaves the file exactly as it was.
TEST(KeyValueStore, AReadOnlySaveLoadsAndNeverChanges) {
  testing::TempDir dir;
  const std::string data = dir.Path().string();
  {
    auto store = KeyValueStore::OpenFile(data);
    store->SetInt("Money", 7);
    store->SetString("Name", "x");
    ASSERT_TRUE(store->Flush());
  }
  {
    LogCapture log;
    auto store = KeyValueStore::OpenFile(data, KeyValueStore::Access::ReadOnly);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("Money"), 7);
    EXPECT_EQ(store->GetString("Name"), "x");
    // Changes are accepted in memory even though they can never reach the file; the reads below
    // must see them.
    store->SetInt("Money", 9);
    store->DeleteKey("Name");
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("Money"), 9);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // the first failed flush, not every one
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // With nothing it may write, a checkpoint on a read-only store still counts as a success.
    EXPECT_TRUE(store->Checkpoint());
  }
  // Opened for writing again, the file must show the values from before the read-only session, not
  // 9 and a missing name.
  auto reopened = KeyValueStore::OpenFile(data);
  EXPECT_FALSE(reopened->IsReadOnly());
  EXPECT_EQ(reopened->GetInt("Money"), 7);
  EXPECT_EQ(reopened->GetString("Name"), "x");
}

// The player cannot write the folder: the store notices by itself, says once
// that progress will not be saved, and keeps the values. (Root writes anything.)
TEST(KeyValueStore, AFolderThePlayerCannotWriteOpensReadOnly) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can write any folder";
  testing::TempDir dir;
  const std::string data = dir.Path().string();
  {
    auto store = KeyValueStore::OpenFile(data);
    store->SetInt("Money", 7);
    ASSERT_TRUE(store->Flush());
    ASSERT_TRUE(store->Checkpoint());
  }
  fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::remove);
  // The file and its folder both lose write permission: SQLite needs to write the file and also to
  // create its journal files beside it.
  fs::permissions(SettingsFilePath(data), fs::perms::owner_write, fs::perm_options::remove);
  {
    LogCapture log;
    auto store = KeyValueStore::OpenFile(data);
    // Read-only access was not asked for here; the store worked it out from the permissions.
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("Money"), 7);
    EXPECT_TRUE(Mentions(log, LogLevel::Warning, "progress will not be saved"));
    store->SetInt("Money", 8);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
  }
  // Removing files needs write permission on their folder, so it is given back before the
  // temporary folder is cleaned up.
  fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::add);
}

// Ties the text to the counter, so a payload from another flush is noticed: 1 gives 3000 times 'b'
// and then "1", while 27 gives the same letters but ends in "27".
std::string Payload(int32_t i) {
  return std::string(3000, static_cast<char>('a' + i % 26)) + std::to_string(i);
}

// A child process flushes a counter and a payload in one transaction, over and
// over, and is killed with SIGKILL; the file must hold one complete flush.
TEST(KeyValueStore, KillDuringFlushesNeverLosesOrTearsACompletedFlush) {
  // Killing after 1, 7 and 40 reported flushes hits the file at different stages of its growth.
  for (const int killAfter : {1, 7, 40}) {
    testing::TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      auto store = KeyValueStore::OpenFile(dir.Path().string());
      for (int32_t i = 1;; ++i) {
        store->SetInt("counter", i);
        store->SetString("payload", Payload(i));
        // _exit ends the child without running the test program's exit handlers, which belong to
        // the parent. The codes 3 and 4 tell a failed flush from a failed report.
        if (!store->Flush()) _exit(3);
        // The number is sent only after Flush has succeeded, so whatever the parent reads must
        // already be in the file.
        if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    // The parent has to close its own write end, or the draining read further down would wait
    // forever instead of seeing the end of the pipe.
    close(pipeFds[1]);
    int32_t reported = 0;
    int32_t value = 0;
    while (reported < killAfter && read(pipeFds[0], &value, sizeof value) == sizeof value)
      reported = value;
    kill(child, SIGKILL);
    int status = 0;
    // Once the child has been waited for, nothing more can enter the pipe. The loop that follows
    // collects reports sent between the last read and the kill.
    waitpid(child, &status, 0);
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) reported = value;
    close(pipeFds[0]);
    // An exit code of 3 or 4 would mean the child stopped by itself and the kill was never put to
    // the test.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own: " << status;

    auto store = KeyValueStore::OpenFile(dir.Path().string());
    const int32_t counter = store->GetInt("counter");
    EXPECT_GE(counter, reported);
    // If 7 was the last report, the file may hold 7 or 8, as flush 8 may have finished just before
    // the kill.
    EXPECT_LE(counter, reported + 1);  // flushed, killed before it could report
    // Counter and payload were flushed together, so a payload that does not fit the counter would
    // mean half a flush was kept.
    EXPECT_EQ(store->GetString("payload"), Payload(counter));
  }
}

TEST(CurrentStore, DefaultsToMemoryAndRestoresThePreviousStore) {
  KeyValueStore& outer = Store::Current();
  {
    // The scoped store is current only inside these braces; leaving them must bring back the same
    // object, which is why addresses are compared.
    ScopedStore scoped;
    EXPECT_NE(&Store::Current(), &outer);
    Store::Current().SetInt("scoped", 1);
    EXPECT_FALSE(outer.HasKey("scoped"));
  }
  EXPECT_EQ(&Store::Current(), &outer);
}

TEST(DataDir, FollowsXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate the pointers from getenv; afterwards those
  // are only tested for null.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DefaultDataDir(), "/xdg/data/swellsprint");
  // A relative XDG_DATA_HOME is ignored, and the folder under HOME is used as if the variable were
  // unset.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/swellsprint");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/swellsprint");
  // The variable is unset at this point, so there is nothing to undo if it was absent before the
  // test.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace swell
