#pragma once
// The size of the game view in pixels, as game code reads it: the current
// engine's (Engine::ScreenSize, written by the shell), at least 1 x 1;
// 540 x 960 outside any engine.
#include <algorithm>

#include "platform/core/engine.h"

namespace swell {

class Screen {
 public:
  static int width() {
    return Engine::Exists() ? std::max(1, Engine::Current().ScreenSize().x) : 540;
  }
  static int height() {
    return Engine::Exists() ? std::max(1, Engine::Current().ScreenSize().y) : 960;
  }
};

}  // namespace swell
