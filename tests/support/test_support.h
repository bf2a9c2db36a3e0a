#pragma once
// Helpers shared by the tests: a scratch folder removed after the test.
#include <filesystem>
#include <string>

namespace swell::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Folder of the authored game data (assets/), as the build tells the tests.
std::string AssetsDir();

}  // namespace swell::testing
