// What survives a damaged save: one row per damage, the values a new run
// reads back through the save layer, and whether the player is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "foundation/save/save_util.h"
#include "platform/core/log.h"
#include "platform/store/current_store.h"
#include "platform/store/key_value_store.h"
#include "support/test_support.h"

namespace swell {
namespace {

namespace fs = std::filesystem;

// Writes a settings file through the store, closes it, damages it from outside and opens it again,
// once per table row. Money is 500 when the backup is made and 600 afterwards, while Level stays
// 7, so the Money read back tells its source: 600 is the live file, 500 the backup and 10 the
// caller's default. The damage helpers know only the file path, so the store that wrote the file
// has to be gone before they run. Sql also needs the sqlite3 command to be installed.
void Sql(const std::string& file, const std::string& sql) {
  // The shell sees the SQL inside double quotes, so statements must keep to single quotes for
  // their own strings.
  const std::string command = "sqlite3 '" + file + "' \"" + sql + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void Overwrite(const std::string& file, std::streamoff at, const std::string& bytes) {
  // Opening with in and out together keeps the contents; out alone would empty the file first.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(SaveDamage, EachDamageLosesOnlyWhatIsDamaged) {
  struct Case {
    const char* what;
    bool backup;                                     // a backup was made before the last change
    std::function<void(const std::string&)> damage;  // applied to the closed file
    int32_t money, level;                            // read back by a new run
    const char* notice;                              // part of what the player is told ("" none)
  };
  // The row that garbles a page writes 1000 of these bytes from 2 * 4096 - 1000 = 7192 to 8191,
  // the end of the second 4096-byte block. SQLite fills a table page with rows from its end
  // backwards, so the tail is where they lie.
  const std::string garbage(4096, '\x5a');
  const Case cases[] = {
      {"untouched", true, [](const std::string&) {}, 600, 7, ""},
      // The last page (the key index) is gone; the level comes back from the backup.
      {"one byte cut from the end", true,
       [](const std::string& f) { fs::resize_file(f, fs::file_size(f) - 1); }, 600, 7,
       "\"Level\" was missing: restored"},
      {"0 bytes", true, [](const std::string& f) { fs::resize_file(f, 0); }, 500, 7,
       "restored from the backup"},
      {"1 byte", true, [](const std::string& f) { fs::resize_file(f, 1); }, 500, 7,
       "restored from the backup"},
      {"the table dropped", true, [](const std::string& f) { Sql(f, "DROP TABLE settings"); }, 500,
       7, "restored from the backup"},
      {"the rows' page garbled", true,
       [&](const std::string& f) { Overwrite(f, 2 * 4096 - 1000, garbage.substr(0, 1000)); }, 500,
       7, "restored from the backup"},
      {"key names garbled", true,
       [](const std::string& f) { Sql(f, "UPDATE settings SET key = key || '~'"); }, 500, 7,
       "was missing: restored"},
      {"Money of the wrong type", true,
       [](const std::string& f) {
         Sql(f, "UPDATE settings SET type = 'string', value = 'abc' WHERE key = 'Money'");
       },
       500, 7, "\"Money\" was damaged"},
      {"0 bytes and no backup", false, [](const std::string& f) { fs::resize_file(f, 0); }, 10, 0,
       "nothing could be recovered"},
      {"Money of the wrong type and no backup", false,
       [](const std::string& f) {
         // The key is still there, only unreadable as a number, so 0 is expected and not the
         // default 10 that an emptied file gives.
         Sql(f, "UPDATE settings SET type = 'string', value = 'abc' WHERE key = 'Money'");
       },
       0, 7, "it reads as 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    const std::string data = dir.Path().string();
    {
      auto store = KeyValueStore::OpenFile(data);
      store->SetInt("Money", 500);
      store->SetInt("Level", 7);
      ASSERT_TRUE(store->Flush());
      ASSERT_TRUE(store->Checkpoint());
      if (c.backup) {
        ASSERT_TRUE(store->Backup());
      }
      store->SetInt("Money", 600);
      ASSERT_TRUE(store->Flush());
      ASSERT_TRUE(store->Checkpoint());
    }
    c.damage(SettingsFilePath(data));
    // Has to exist before the store is reopened, or messages logged while opening would be missed.
    LogCapture log;
    ScopedStore reopened(KeyValueStore::OpenFile(data));
    EXPECT_EQ(SaveUtil::LoadInt("Money", 10), c.money);
    EXPECT_EQ(SaveUtil::LoadInt("Level", 0), c.level);
    const std::string notice = Store::Current().Notice();
    // No notice needs its own branch: find("") succeeds on any string, so an unwanted notice would
    // pass.
    if (*c.notice == '\0') {
      EXPECT_EQ(notice, "");
      EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    } else {
      EXPECT_NE(notice.find(c.notice), std::string::npos) << notice;
      EXPECT_GE(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1);
    }
  }
}

}  // namespace
}  // namespace swell
