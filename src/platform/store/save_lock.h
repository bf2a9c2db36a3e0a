#pragma once
// One save, one game: an advisory lock (flock) on "<dataDir>/settings.lock",
// held for as long as the object lives. The kernel drops it when the process
// ends, a crash or SIGKILL included, so a stale lock file never blocks.
#include <memory>
#include <string>

namespace swell {

class SaveLock {
 public:
  // Takes the lock, trying again for up to `waitMs` while another process
  // holds it. nullptr when it stays taken (or the folder refuses the lock
  // file); `error` then says who holds it or why.
  static std::unique_ptr<SaveLock> Acquire(const std::string& dataDir, int waitMs,
                                           std::string& error);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace swell
