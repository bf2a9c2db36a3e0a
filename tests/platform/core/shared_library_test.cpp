/*
 * Calls strlen through a pointer that SharedLibrary fills, then checks the state left by a file
 * that does not open and by a symbol that does not exist. Bind writes into the caller's pointer,
 * so Ok() and Problem() are read after it and cover both loading and binding.
 */
#include "platform/core/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace swell {
namespace {

using StrlenFn = size_t (*)(const char*);

TEST(SharedLibrary, BindsFunctionsOfTheFirstFileThatOpens) {
  // A name that fails to open leaves no error behind once a later one in the list opens.
  SharedLibrary lib("libc", {"libnot-there-at-all.so.9", "libc.so.6"});
  StrlenFn length = nullptr;
  lib.Bind("strlen", length);
  ASSERT_TRUE(lib.Ok()) << lib.Problem();
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("swell"), 5u);
}

// A run without the library says once what is missing and carries on without it.
TEST(SharedLibrary, NamesWhatCannotBeLoadedOrBound) {
  struct Case {
    std::initializer_list<const char*> files;
    const char* symbol;
    const char* problem;
  };
  const Case cases[] = {
      {{"libnot-there-at-all.so.9"}, "strlen", "Lib cannot be loaded (libnot-there-at-all.so.9"},
      {{"libc.so.6"}, "no_such_function_in_libc", "Lib lacks no_such_function_in_libc"},
  };
  for (const Case& c : cases) {
    SharedLibrary lib("Lib", c.files);
    StrlenFn fn = nullptr;
    lib.Bind(c.symbol, fn);
    EXPECT_FALSE(lib.Ok());
    EXPECT_EQ(fn, nullptr);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lib.Problem().rfind(c.problem, 0), 0u) << lib.Problem();
  }
}

}  // namespace
}  // namespace swell
