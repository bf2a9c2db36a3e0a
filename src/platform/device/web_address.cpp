/*
 * Checks a web address and, if it passes, gives a launcher the command that opens it. An empty
 * text from the check means accepted, and any other text is the reason for refusal. The launcher
 * is process-wide, made on first use and replaceable.
 */
#include "platform/device/web_address.h"

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace swell {

namespace {

constexpr size_t kMaxAddressLength = 2048;

std::string Lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::unique_ptr<WebLauncher>& Launcher() {
  static std::unique_ptr<WebLauncher> launcher = MakeSystemWebLauncher();
  return launcher;
}

}  // namespace

std::string WebAddressProblem(std::string_view address) {
  if (address.empty()) return "the address is empty";
  if (address.size() > kMaxAddressLength) return "the address is longer than 2048 bytes";
  // Read as unsigned so that bytes above 0x7F do not turn negative where char is signed and get
  // reported as control characters.
  for (unsigned char c : address) {
    if (c < 0x20 || c == 0x7F) return "the address contains a control character";
    if (c == ' ') return "the address contains a space";
    if (c > 0x7F) return "the address contains a non-ASCII byte (percent-encode it)";
  }
  const size_t colon = address.find(':');
  // Without a colon the scheme is empty, so "example.com" falls through to the last refusal.
  const std::string scheme =
      Lowered(address.substr(0, colon == std::string_view::npos ? 0 : colon));
  const std::string_view rest =
      colon == std::string_view::npos ? std::string_view{} : address.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (!rest.starts_with("//")) return "an http(s) address must continue with \"//\"";
    // For "//example.com/a" the search finds index 13, giving 11 characters, "example.com". With
    // no delimiter the count stays huge and substr stops at the end; "///a" gives an empty host.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (authority.empty()) return "the address has no host";
    return {};
  }
  if (scheme == "mailto") return rest.empty() ? "the mailto address has no recipient" : "";
  return "only http, https and mailto addresses are opened";
}

bool OpenWebAddress(std::string_view address) {
  const std::string problem = WebAddressProblem(address);
  bool opened = false;
  if (!problem.empty()) {
    std::string shown;
    // The log quotes at most the first 200 bytes; the trace event gets the whole address.
    AppendJsonString(shown, address.substr(0, 200));
    Log::Error("web: refused to open " + shown + ": " + problem);
  } else {
    opened = Launcher()->Launch({"xdg-open", std::string(address)});
  }
  TraceEvent("web.open").Str("address", address).Bool("opened", opened);
  return opened;
}

std::unique_ptr<WebLauncher> InstallWebLauncher(std::unique_ptr<WebLauncher> launcher) {
  // Null brings back the system launcher rather than leaving none, since OpenWebAddress calls the
  // launcher without a null test.
  if (!launcher) launcher = MakeSystemWebLauncher();
  std::swap(Launcher(), launcher);
  return launcher;
}

}  // namespace swell
