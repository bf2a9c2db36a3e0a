/*
 * Checks that the opener passes web and mail addresses to the launcher unchanged, and answers
 * other text with a single log line and no launch. A recording launcher stands in for the real
 * one, so nothing is opened and each command shows up as a list of its arguments.
 */
#include "feedback/options/url_opener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feedback/feedback_types.h"
#include "platform/core/log.h"
#include "platform/device/web_address.h"
#include "support/engine_fixture.h"
#include "support/recording_launcher.h"

namespace swell {
namespace {

using testing::RecordingLauncher;

class URLOpenerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterFeedbackTypes();
    previous_ = InstallWebLauncher(std::make_unique<RecordingLauncher>(launches_));
  }
  void TearDown() override {
    // Putting the old launcher back also destroys the recorder while the list it writes to still
    // exists.
    InstallWebLauncher(std::move(previous_));
    EngineTest::TearDown();
  }
  std::vector<std::vector<std::string>> launches_;
  std::unique_ptr<WebLauncher> previous_;
};

struct AddressCase {
  const char* url;
  bool opens;
};

TEST_F(URLOpenerTest, OpensWebAddressesAndOnlyLogsOneLineForAnythingElse) {
  const AddressCase cases[] = {
      {"https://example.com/privacy", true},
      {"mailto:privacy@example.com", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"/etc/passwd", false},
      {"https://example.com/a b; rm -rf ~", false},
      {"javascript:alert(1)", false},
  };
  for (const AddressCase& c : cases) {
    launches_.clear();
    LoadScene(R"({"objects": [{"name": "Privacy", "components": [{"type": "URLOpener"}]}]})");
    auto* opener = FindObjectOfType<URLOpener>();
    ASSERT_NE(opener, nullptr);
    opener->URL = c.url;
    LogCapture log;
    opener->Open();
    if (c.opens) {
      // The address must arrive as one argument of its own, next to the program name, and not as
      // part of a command string.
      EXPECT_EQ(launches_, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}})) << c.url;
      EXPECT_TRUE(log.Lines().empty()) << c.url;
    } else {
      EXPECT_TRUE(launches_.empty()) << c.url;
      EXPECT_EQ(log.Lines().size(), 1u) << c.url;
    }
    engine().scenes().UnloadAllNow();
  }
}

}  // namespace
}  // namespace swell
