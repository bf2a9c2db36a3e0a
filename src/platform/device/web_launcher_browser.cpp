#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/device/web_address.h"

namespace swell {

namespace {

// A new tab that cannot reach back into the game's page. 0 when the browser
// blocked it (or there is no window, as under node).
// The body is JavaScript.
// clang-format off
EM_JS(int, swell_open_tab, (const char* address), {
  if (typeof window === "undefined" || !window.open) return 0;
  const tab = window.open(UTF8ToString(address), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});
// clang-format on

class TabLauncher final : public WebLauncher {
 public:
  bool Launch(const std::vector<std::string>& argv) override {
    if (argv.empty()) return false;
    if (swell_open_tab(argv.back().c_str()) == 0) {
      Log::Error("web: the browser did not open a tab for " + argv.back());
      return false;
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<WebLauncher> MakeSystemWebLauncher() {
  return std::make_unique<TabLauncher>();
}

}  // namespace swell
