/*
 * Runs one prefs subcommand against the settings file of a data folder and turns the result into
 * an exit code. Arguments are checked in full, including the typed value of a set, before the disk
 * is touched. Reading an existing file takes no lock and opens it read-only; any other case first
 * takes the save lock and opens the store for writing. Edits change the store in memory and then
 * go through one shared save step, which flushes them and refreshes the backup.
 */
#include "platform/store/prefs_command.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/core/number_text.h"
#include "platform/core/trace.h"
#include "platform/store/key_value_store.h"
#include "platform/store/save_lock.h"

namespace swell {

namespace {

constexpr int kLockWaitMs = 2000;

constexpr const char* kUsage =
    "usage: swellsprint prefs dump\n"
    "       swellsprint prefs get KEY\n"
    "       swellsprint prefs set KEY int|float|string VALUE\n"
    "       swellsprint prefs delete KEY\n"
    "       swellsprint prefs reset\n";

// The exit code 2 keeps bad usage apart from a command that was well formed but failed, which
// gives 1.
int Usage(std::ostream& err, const std::string& problem = {}) {
  if (!problem.empty()) err << "prefs: " << problem << "\n";
  err << kUsage;
  return 2;
}

// With `json` false a string comes out raw, as get prints it; with `json` true it is quoted and
// escaped for dump. Numbers are written the same way in both cases.
std::string ValueText(const StoreValue& value, bool json) {
  std::string out;
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    AppendJsonNumber(out, *f);
    return out;
  }
  const auto& text = std::get<std::string>(value);
  if (!json) return text;
  AppendJsonString(out, text);
  return out;
}

std::optional<StoreValue> ParseValue(StoreValueType type, const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  switch (type) {
    case StoreValueType::Int: {
      int32_t v = 0;
      const auto r = std::from_chars(begin, end, v);
      // from_chars stops at the first character it cannot use, so the end pointer has to be
      // compared too: "12x" parses 12 but leaves "x" and is refused. "2147483648" fails with an
      // out of range error, and a leading space or "+" is refused as well.
      if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
      return v;
    }
    case StoreValueType::Float: {
      float v = 0;
      // Infinity and NaN are turned away because JSON, the format of dump, has no number for them.
      if (ParseNumber(text, v) != std::errc() || !std::isfinite(v)) {
        return std::nullopt;
      }
      return v;
    }
    case StoreValueType::String:
      return text;
  }
  return std::nullopt;
}

bool Save(KeyValueStore& store, std::ostream& err) {
  if (!store.Flush()) {
    err << "prefs: could not write " << store.FilePath()
        << (store.IsReadOnly() ? " (the save cannot be written)" : "") << "\n";
    return false;
  }
  // The backup follows a deliberate change, so a deleted key is not brought back from it.
  if (store.Checkpoint()) store.Backup();
  return true;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err);
  const std::string& verb = args[0];
  // The counts include the verb itself, so set needs 4: verb, key, type and value. Zero marks an
  // unknown verb.
  const size_t expected = verb == "dump" || verb == "reset"   ? 1
                          : verb == "get" || verb == "delete" ? 2
                          : verb == "set"                     ? 4
                                                              : 0;
  if (expected == 0) return Usage(err, "unknown command \"" + verb + "\"");
  if (args.size() != expected) return Usage(err, "wrong number of arguments for " + verb);

  std::optional<StoreValue> newValue;
  if (verb == "set") {
    if (args[1].find_first_not_of(" \t\n\r\f\v") == std::string::npos) {
      return Usage(err, "the key cannot be empty or only spaces");
    }
    const auto type = ParseStoreValueType(args[2]);
    if (!type) return Usage(err, "unknown type \"" + args[2] + "\"");
    newValue = ParseValue(*type, args[3]);
    if (!newValue) return Usage(err, "\"" + args[3] + "\" is not a valid " + args[2]);
  }

  // Reading needs no write access, so a save the player cannot write still dumps.
  std::error_code ec;
  const bool reads =
      (verb == "dump" || verb == "get") && std::filesystem::exists(SettingsFilePath(dataDir), ec);
  // A change waits a moment for a running game to let go of the save, then gives up.
  std::unique_ptr<SaveLock> lock;
  if (!reads) {
    std::error_code made;
    // A failure here needs no message of its own: without the folder the lock file cannot be
    // opened, and Acquire reports that.
    std::filesystem::create_directories(dataDir, made);
    std::string error;
    lock = SaveLock::Acquire(dataDir, kLockWaitMs, error);
    if (lock == nullptr) {
      err << "prefs: " << error << "\n";
      return 1;
    }
  }
  // `lock` is declared before `store`, so on return the store is destroyed first and the lock is
  // released only after it.
  auto store = KeyValueStore::OpenFile(
      dataDir, reads ? KeyValueStore::Access::ReadOnly : KeyValueStore::Access::ReadWrite);
  if (!store->IsPersistent()) {
    err << "prefs: cannot open " << store->FilePath() << "\n";
    return 1;
  }
  if (verb == "dump") {
    const auto entries = store->Entries();
    out << "[";
    for (size_t i = 0; i < entries.size(); ++i) {
      std::string key;
      AppendJsonString(key, entries[i].key);
      out << (i == 0 ? "\n" : ",\n") << "  {\"key\": " << key << ", \"type\": \""
          << StoreValueTypeName(TypeOfValue(entries[i].value))
          << "\", \"value\": " << ValueText(entries[i].value, true) << "}";
    }
    // An empty store prints "[]", since no line break was written after the opening bracket.
    out << (entries.empty() ? "]\n" : "\n]\n");
    return 0;
  }
  if (verb == "get") {
    const auto value = store->Find(args[1]);
    if (!value) {
      err << "prefs: no key \"" << args[1] << "\"\n";
      return 1;
    }
    out << ValueText(*value, false) << "\n";
    return 0;
  }
  if (verb == "set") {
    store->Set(args[1], std::move(*newValue));
  } else if (verb == "delete") {
    if (!store->HasKey(args[1])) {
      err << "prefs: no key \"" << args[1] << "\"\n";
      return 1;
    }
    store->DeleteKey(args[1]);
  } else {
    store->DeleteAll();
  }
  // A failed checkpoint or backup does not change the exit code; only the flush decides it.
  return Save(*store, err) ? 0 : 1;
}

}  // namespace swell
