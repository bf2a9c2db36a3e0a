// Whole stored databases: any bytes as the save file (and, from the second
// half of the input, as its backup) open without a crash, every typed load of
// the game's keys gives a value, and a change made afterwards is saved and
// read back by the next open: a damaged save never leaves the game unable to
// save.
//
// Input: the first two bytes give where the save ends and the backup starts.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/save/save_util.h"
#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/store/current_store.h"
#include "platform/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

// In memory where the system has it: every run syncs a few files.
const fs::path& Folder() {
  static const fs::path folder =
      (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
      ("swell-fuzz-store-" + std::to_string(::getpid()));
  return folder;
}

void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  if (size < 2) return 0;
  LogCapture quiet;
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  fs::create_directories(Folder(), ec);
  const std::string dir = Folder().string();
  const size_t split = std::min<size_t>(size - 2, size_t{data[0]} << 8 | data[1]);
  WriteFile(SettingsFilePath(dir), data + 2, split);
  if (split + 2 < size)
    WriteFile(SettingsFilePath(dir) + ".backup-1", data + 2 + split, size - 2 - split);
  {
    ScopedStore store(KeyValueStore::OpenFile(dir));
    FUZZ_CHECK(Store::Current().IsPersistent());
    (void)SaveUtil::LoadInt("Money", 10);
    (void)SaveUtil::LoadInt("Level", 0);
    (void)SaveUtil::LoadFloat("Score", 0);
    (void)SaveUtil::LoadString("HeadSkinFlags", "");
    SaveUtil::SaveInt("Fuzzed", 12345);
    FUZZ_CHECK(Store::Current().PendingChangeCount() == 0);
    FUZZ_CHECK(Store::Current().Checkpoint());
  }
  {
    auto reopened = KeyValueStore::OpenFile(dir);
    FUZZ_CHECK(reopened->GetInt("Fuzzed") == 12345);
  }
  // Gone after every input: libFuzzer may end the process without destructors.
  fs::remove_all(Folder(), ec);
  return 0;
}
