#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/input/input_system.h"
#include "platform/input/sdl_input_adapter.h"

namespace swell {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool hidden = false;
  SdlInputAdapter input;

  ~Impl() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

std::string NoWindowMessage(const std::string& what) {
  return "Cannot open the game window (" + what +
         "); run with --headless to play without a display.";
}

// With no display SDL falls back to drivers that show nothing; a windowed
// run refuses them unless the environment asked for one explicitly.
bool IsDisplayDriver(const char* driver) {
  const std::string name = driver != nullptr ? driver : "";
  if (name != "offscreen" && name != "dummy") return true;
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  return requested != nullptr && name == requested;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  auto fail = [error](const std::string& what) {
    if (error != nullptr) *error = NoWindowMessage(what + ": " + SDL_GetError());
    return nullptr;
  };
  if (options.offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to the environment's choice
  }
  SdlInputAdapter::ConfigureHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video device");
  // From here on the Impl's destructor undoes whatever was made.
  auto impl = std::make_unique<Impl>();
  if (!options.offscreen && !IsDisplayDriver(SDL_GetCurrentVideoDriver())) {
    if (error != nullptr) *error = NoWindowMessage("no display found");
    return nullptr;
  }
  impl->hidden = options.hidden;

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (impl->window == nullptr) return fail("no window");
  impl->context = SDL_GL_CreateContext(impl->window);
  if (impl->context == nullptr) return fail("no OpenGL 3.3 core context");
  if (epoxy_gl_version() < 33) {
    if (error != nullptr) *error = NoWindowMessage("OpenGL 3.3 is not available");
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

Vec2Int Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

Vec2Int Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {w, h};
}

bool Window::IsHidden() const {
  return impl_->hidden;
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(impl_->window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowEvents Window::PollEvents(InputSystem& input) {
  WindowEvents result;
  const Vec2Int size = Size(), drawable = DrawableSize();
  const ScreenMetrics metrics{Vec2(size), Vec2(drawable)};
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      result.quitRequested = true;
    } else if (event.type == SDL_WINDOWEVENT &&
               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      result.resized = true;
    }
    impl_->input.Feed(event, metrics, input);
  }
  return result;
}

void Window::Present() {
  if (!impl_->hidden) SDL_GL_SwapWindow(impl_->window);
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

}  // namespace swell
