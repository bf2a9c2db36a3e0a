/*
 * Runs addresses through WebAddressProblem and OpenWebAddress and looks at the argument list that
 * would start the browser. The fixture swaps the process-wide launcher for a recording one, so
 * accepted addresses show up in launches_ and refused ones must leave it empty. The last test goes
 * through the real launcher, with a harmless program in place of xdg-open.
 */
#include "platform/device/web_address.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/recording_launcher.h"

namespace swell {
namespace {

using testing::RecordingLauncher;

class WebAddressTest : public ::testing::Test {
 protected:
  // launches_ is declared before previous_, so it already exists when the recording launcher is
  // given a reference to it.
  WebAddressTest()
      : previous_(InstallWebLauncher(std::make_unique<RecordingLauncher>(launches_))) {}
  // Takes the recording launcher out while the list it refers to is still alive.
  ~WebAddressTest() override { InstallWebLauncher(std::move(previous_)); }
  std::vector<std::vector<std::string>> launches_;
  std::unique_ptr<WebLauncher> previous_;
};

TEST_F(WebAddressTest, OpensHttpHttpsAndMailtoAsOneArgumentOfXdgOpen) {
  const char* good[] = {"http://example.com", "https://example.com/store?id=42&ref=game#top",
                        "HTTPS://Example.com", "mailto:support@example.com?subject=Hi%20there",
                        "https://example.com/a;b|c$(d)`e`"};
  // Characters such as ; | $( and ` mean something to a shell. They must arrive unchanged within
  // the single second argument.
  for (const char* address : good) {
    EXPECT_EQ(WebAddressProblem(address), "") << address;
    EXPECT_TRUE(OpenWebAddress(address)) << address;
  }
  ASSERT_EQ(launches_.size(), std::size(good));
  for (size_t i = 0; i < launches_.size(); ++i) {
    EXPECT_EQ(launches_[i], (std::vector<std::string>{"xdg-open", good[i]}));
  }
}

struct RefusedCase {
  // A std::string and not a C string, because one case holds a zero byte in the middle, which
  // would end a C string early.
  std::string address;
  const char* reason;
};

TEST_F(WebAddressTest, RefusesEverythingElseWithALoggedError) {
  const RefusedCase refused[] = {
      {"file:///etc/passwd", "only http, https and mailto"},
      {"javascript:alert(1)", "only http, https and mailto"},
      {"http://x\ny", "control character"},
      {"http://x\ty", "control character"},
      {std::string("http://x\0y", 10), "control character"},
      {"http://x\x7fy", "control character"},
      {"http://x y", "space"},
      {"https://caf\xc3\xa9.example", "non-ASCII"},
      {"", "empty"},
      {"example.com", "only http, https and mailto"},
      {"-h", "only http, https and mailto"},
      {"http:example.com", "\"//\""},
      {"https:///path", "no host"},
      {"mailto:", "no recipient"},
      {"https://example.com/" + std::string(2100, 'a'), "longer than 2048"},
  };
  for (const RefusedCase& c : refused) {
    LogCapture log;
    EXPECT_NE(WebAddressProblem(c.address).find(c.reason), std::string::npos)
        << c.address << " -> " << WebAddressProblem(c.address);
    EXPECT_FALSE(OpenWebAddress(c.address));
    // The address is checked on its own and then again by opening it, yet one error is expected:
    // asking for the problem logs nothing, refusing to open does.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.address;
  }
  EXPECT_TRUE(launches_.empty());
}

TEST(WebAddress, DefaultLauncherStartsAProgramWithoutAShell) {
  // `true` stands in for xdg-open: it exists everywhere and ignores its arguments.
  class TrueLauncher final : public WebLauncher {
   public:
    bool Launch(const std::vector<std::string>& argv) override {
      std::vector<std::string> args = argv;
      // Only the program name is replaced; the address stays the argument it was.
      args[0] = "true";
      return inner_->Launch(args);
    }
    // Installing nullptr hands over the launcher in place until now, which then does the real work
    // for this one.
    std::unique_ptr<WebLauncher> inner_ = InstallWebLauncher(nullptr);
  };
  auto launcher = std::make_unique<TrueLauncher>();
  // Ownership moves to the installed launcher below, so this pointer is good only until the next
  // InstallWebLauncher call.
  TrueLauncher* raw = launcher.get();
  auto previous = InstallWebLauncher(std::move(launcher));
  EXPECT_TRUE(OpenWebAddress("https://example.com/;reboot;$(id)"));
  std::vector<std::string> missing = {"swell-no-such-program-xyz"};
  LogCapture log;
  // Called on the inner launcher to skip the swap to `true`; a program that cannot be found must
  // come back as false with one logged error.
  EXPECT_FALSE(raw->inner_->Launch(missing));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  InstallWebLauncher(std::move(previous));
}

}  // namespace
}  // namespace swell
