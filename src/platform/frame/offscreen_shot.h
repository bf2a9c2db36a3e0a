#pragma once
// A picture of a headless run: an offscreen GL context of the run's screen
// size (SDL's offscreen driver, no display needed) in which the windowed
// game's frame renderer draws the scene as it stands, written as a PNG.
// The run itself stays headless: nothing is drawn until the picture is taken.
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace swell {

class Renderer;
class Window;

class OffscreenShot {
 public:
  // Nothing (and the reason in `error`) when no offscreen GL context can be made.
  static std::unique_ptr<OffscreenShot> Open(Vec2Int size, std::string* error);
  ~OffscreenShot();

  // Draws the current scene and canvas; false (with the reason) when the file cannot be written.
  bool Write(const std::string& path, std::string* error);

 private:
  OffscreenShot(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace swell
