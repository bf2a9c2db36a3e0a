/*
 * Guards a data folder with a non-blocking flock that is retried until a deadline. The winner
 * writes its process id into the lock file, and a process that gives up reads that id to name the
 * holder in its error. The open descriptor carries the lock, so the object owns it until
 * destruction.
 */
#include "platform/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace swell {

namespace {

// The process id the holder wrote into the lock file, or empty.
std::string HolderOf(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  std::string text = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string SaveLockPath(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / "settings.lock").string();
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::Acquire(const std::string& dataDir, int waitMs,
                                            std::string& error) {
  const std::string path = SaveLockPath(dataDir);
  // Close-on-exec keeps a program started from here from inheriting the descriptor, which would
  // hold the lock after this object is gone.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      error = "cannot lock " + path + ": " + std::strerror(errno);
      ::close(fd);
      return nullptr;
    }
    // The deadline is tested after a failed try, so a `waitMs` of 0 still makes one attempt.
    if (std::chrono::steady_clock::now() >= deadline) {
      const std::string holder = HolderOf(fd);
      error = "the save in " + dataDir + " is in use by another swellsprint" +
              (holder.empty() ? std::string() : " (process " + holder + ")") +
              "; one save, one game: close the other one first";
      ::close(fd);
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Who holds it, for the message the next one gets; the lock does not depend on it.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptying the file first matters when the new id is shorter: "99" written over "12345" would
  // leave "45" behind it.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

// Closing releases the lock but leaves the file in place.
SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace swell
