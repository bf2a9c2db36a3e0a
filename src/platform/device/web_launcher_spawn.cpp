/*
 * Starts the handler as a child process straight from the argv array, with this process's
 * environment, and leaves a detached thread to collect its exit status. A true result means the
 * process was started, not that it opened the address.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/web_address.h"

extern char** environ;

namespace swell {

namespace {

class SpawnLauncher final : public WebLauncher {
 public:
  bool Launch(const std::vector<std::string>& argv) override {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno, so that value goes to
    // strerror.
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
      Log::Error("web: cannot start " + argv[0] + ": " + std::strerror(error));
      return false;
    }
    // Reap the handler when it exits so it leaves no zombie, without blocking the frame.
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return true;
  }
};

}  // namespace

std::unique_ptr<WebLauncher> MakeSystemWebLauncher() {
  return std::make_unique<SpawnLauncher>();
}

}  // namespace swell
