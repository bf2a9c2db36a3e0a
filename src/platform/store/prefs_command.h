#pragma once
// `swellsprint prefs ...`: inspect and edit the settings file of a data folder.
//
//   prefs dump                          all entries as a JSON array of {key, type, value}
//   prefs get KEY                       the value (exit 1 when the key is absent)
//   prefs set KEY int|float|string VALUE
//   prefs delete KEY
//   prefs reset                         delete every key
//
// Returns the exit code: 0 success, 1 failure (absent key, file not writable), 2 bad usage.
#include <ostream>
#include <string>
#include <vector>

namespace swell {

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err);

}  // namespace swell
