/*
 * Gives tests a randomly named scratch folder and the assets location.
 */
#include "support/test_support.h"

#include <cstdlib>
#include <random>

namespace swell::testing {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("swell-test-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Passing ec keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string AssetsDir() {
  const char* env = std::getenv("SWELL_ASSETS");
  // The fallback is relative to the working directory.
  return env != nullptr ? env : "assets";
}

}  // namespace swell::testing
