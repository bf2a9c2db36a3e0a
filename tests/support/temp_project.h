/*
 * Writes a scratch assets folder during construction; the path from Root() is good only while the
 * object lives, since its TempDir member deletes the folder.
 */
#pragma once
// An assets folder written by the test: project.json and scene files.
#include <fstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace swell::testing {

class TempProject {
 public:
  explicit TempProject(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::filesystem::create_directories(dir_.Path() / "scenes");
    std::string list;
    for (const auto& [name, json] : scenes) {
      // Names go in verbatim, so each must suit both a JSON string and a file name; a and b give
      // "a", "b".
      list += (list.empty() ? "\"" : ", \"") + name + "\"";
      std::ofstream(dir_.Path() / "scenes" / (name + ".json")) << json;
    }
    // Seven blank names put Terrain at index 8.
    std::ofstream(dir_.Path() / "project.json")
        << R"({"layers": ["Default", "", "", "", "", "", "", "", "Terrain"], "tags": [], "scenes": [)"
        << list << "]}";
  }
  std::string Root() const { return dir_.Path().string(); }

 private:
  TempDir dir_;
};

}  // namespace swell::testing
