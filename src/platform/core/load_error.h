#pragma once
// A problem found in authored data: which file, where in it (a JSON pointer
// such as /objects/3/components/0/fields/delay) and what was expected.
#include <string>
#include <vector>

namespace swell {

struct LoadError {
  std::string file;
  std::string jsonPath;
  std::string message;

  bool operator==(const LoadError&) const = default;

  std::string ToString() const {
    return file + (jsonPath.empty() ? "" : ":" + jsonPath) + ": " + message;
  }
};

using LoadErrors = std::vector<LoadError>;

}  // namespace swell
