#include "platform/store/save_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"

namespace swell {
namespace {

// Two games on one data folder: the second is refused with the holder's process
// id while the first runs, and gets the save once the first has gone.
TEST(SaveLock, OneSaveOneGame) {
  testing::TempDir dir;
  std::string error;
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    std::string childError;
    auto lock = SaveLock::Acquire(dir.Path().string(), 0, childError);
    const char byte = lock != nullptr ? 'y' : 'n';
    char done = 0;
    if (::write(toParent[1], &byte, 1) == 1) {
      [[maybe_unused]] const ssize_t n =
          ::read(toChild[0], &done, 1);  // until the parent has tried
    }
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  EXPECT_EQ(SaveLock::Acquire(dir.Path().string(), 30, error), nullptr);
  EXPECT_NE(error.find("in use by another swellsprint (process " + std::to_string(holder) + ")"),
            std::string::npos)
      << error;
  EXPECT_NE(error.find(dir.Path().string()), std::string::npos) << error;
  EXPECT_EQ(::write(toChild[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  for (const int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
  EXPECT_NE(SaveLock::Acquire(dir.Path().string(), 0, error), nullptr) << error;
}

}  // namespace
}  // namespace swell
