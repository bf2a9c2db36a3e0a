#pragma once
// The game window with its OpenGL 3.3 core context, and the event pump.
//
// Window::Create never crashes: with no display it returns nothing and a
// one-line error that suggests --headless. With `offscreen` set it uses
// SDL's offscreen video driver (EGL, no X server needed) for tests and CI.
//
// Events: PollEvents() drains SDL's queue, handles window events itself and
// hands input events to an SdlInputAdapter, which pushes them into the given
// InputSystem in screen pixels (bottom-left origin). Call it once per frame,
// then InputSystem::BeginFrame().
#include <future>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace swell {

class InputSystem;

struct WindowOptions {
  std::string title = "Swell Sprint";
  int width = 540;  // in points; the drawable may hold more pixels on HiDPI screens
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  // Not shown on screen; the renderer then draws into its own framebuffer.
  bool hidden = false;
  // SDL's offscreen video driver: a GL context without any display.
  bool offscreen = false;
};

struct WindowEvents {
  bool quitRequested = false;
  bool resized = false;
};

class Window {
 public:
  // Starts loading the windowing library on another thread (a few
  // milliseconds), so work that needs no window can go on meanwhile; Create
  // then finds it loaded. Wait for the result before the process exits.
  static std::future<void> PreloadLibrary();
  // Returns nothing and sets `error` when no window or GL context can be made.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the GL drawable in pixels: the viewport.
  Vec2Int DrawableSize() const;
  // Size in SDL's window points (mouse coordinates).
  Vec2Int Size() const;
  bool IsHidden() const;
  bool IsFullscreen() const;
  void ToggleFullscreen();

  WindowEvents PollEvents(InputSystem& input);
  // Shows the frame the renderer finished.
  void Present();
  // Makes this window's GL context current on the calling thread.
  void MakeCurrent();

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace swell
