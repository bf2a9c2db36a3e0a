#pragma once
// A hidden window with a software GL context (SDL's offscreen driver, Mesa
// llvmpipe), for benchmarks of the windowed frame. No display needed.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace swell::bench {

struct OffscreenGl {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::string error;  // why there is no renderer

  OffscreenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.offscreen = true;
    window = Window::Create(options, &error);
    if (window) renderer = Renderer::Create(*window, &error);
  }
};

}  // namespace swell::bench
