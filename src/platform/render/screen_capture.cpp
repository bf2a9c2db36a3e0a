/*
 * Holds screenshot names between game code and the frame renderer, keeping a repeated name once
 * until the list is taken.
 */
#include "platform/render/screen_capture.h"

#include <algorithm>

namespace swell {

namespace {
bool g_enabled = false;
std::vector<std::string> g_requests;
}  // namespace

void ScreenCapture::Request(const std::string& name) {
  if (!g_enabled) return;
  if (std::find(g_requests.begin(), g_requests.end(), name) == g_requests.end()) {
    g_requests.push_back(name);
  }
}

std::vector<std::string> ScreenCapture::TakeRequests() {
  std::vector<std::string> out;
  // The swap empties the shared list, so a request is handed out once.
  out.swap(g_requests);
  return out;
}

void ScreenCapture::SetEnabled(bool enabled) {
  g_enabled = enabled;
  if (!enabled) g_requests.clear();
}

}  // namespace swell
