#pragma once
// Opening a web address in the desktop's default handler.
//
// Only http, https and mailto addresses are opened, written in printable ASCII
// (no control characters, no spaces: those must be percent-encoded), at most
// 2048 bytes, http(s) with a host. Anything else is refused with a logged
// error. The address goes to `xdg-open` as one argument of an argv array,
// started without a shell, so nothing in it is ever interpreted as a command.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swell {

// Why the address may not be opened; empty when it may.
std::string WebAddressProblem(std::string_view address);

// Starts a program from an argv array (argv[0] is looked up in PATH).
class WebLauncher {
 public:
  virtual ~WebLauncher() = default;
  virtual bool Launch(const std::vector<std::string>& argv) = 0;
};

// True when the address was valid and the handler was started. Writes a
// `web.open` trace event either way.
bool OpenWebAddress(std::string_view address);
// The build's own launcher: `xdg-open` on the desktop; in the browser, a new
// tab for the address (the last argument).
std::unique_ptr<WebLauncher> MakeSystemWebLauncher();
// Installs a launcher (nullptr: the build's own) and returns the previous one.
std::unique_ptr<WebLauncher> InstallWebLauncher(std::unique_ptr<WebLauncher> launcher);

}  // namespace swell
