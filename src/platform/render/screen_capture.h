#pragma once
// Screenshot requests from game code. The windowed frame renderer captures
// the frame it has just drawn for each request, into
// <screenshot folder>/ScreenShot/<name>.png; headless runs have no frame and
// drop requests.
#include <string>
#include <vector>

namespace swell {

class ScreenCapture {
 public:
  static void Request(const std::string& name);
  // The frame renderer takes the requests of the frame it drew.
  static std::vector<std::string> TakeRequests();
  // Whether a renderer will honour requests (off until a window exists).
  static void SetEnabled(bool enabled);
};

}  // namespace swell
