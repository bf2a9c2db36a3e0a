#pragma once
// A web launcher for tests: keeps every command line it is asked to start
// instead of starting a browser.
#include <string>
#include <vector>

#include "platform/device/web_address.h"

namespace swell::testing {

class RecordingLauncher final : public WebLauncher {
 public:
  explicit RecordingLauncher(std::vector<std::vector<std::string>>& launches)
      : launches_(launches) {}
  bool Launch(const std::vector<std::string>& argv) override {
    launches_.push_back(argv);
    return true;
  }

 private:
  std::vector<std::vector<std::string>>& launches_;
};

}  // namespace swell::testing
