/*
 * Builds an SDL window and GL context through the function table from LoadSdlLibrary, then pumps
 * events and swaps buffers for it. Create works in a fixed order: driver hint, video subsystem, GL
 * attributes, window, context. Each step fills the Impl further, so an early return releases just
 * what exists. The other methods assume a finished Impl, which Create guarantees by constructing
 * the Window last.
 */
#include "platform/render/window.h"

#include <cstdlib>

#include "platform/input/input_system.h"
#include "platform/input/sdl_input_adapter.h"
#include "platform/render/gl_api.h"
#include "platform/sdl/sdl_library.h"

namespace swell {

struct Window::Impl {
  explicit Impl(const SdlLibrary& library) : sdl(library) {}
  const SdlLibrary& sdl;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool hidden = false;
  SdlInputAdapter input;

  // The context goes before the window it was made for, and the video subsystem last.
  // QuitSubSystem needs no check because Create makes an Impl only after InitSubSystem has
  // succeeded.
  ~Impl() {
    if (context != nullptr) sdl.GL_DeleteContext(context);
    if (window != nullptr) sdl.DestroyWindow(window);
    sdl.QuitSubSystem(SDL_INIT_VIDEO);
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
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return requested != nullptr && name == requested;
}

}  // namespace

std::future<void> Window::PreloadLibrary() {
  return PreloadSdlLibrary();
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  const SdlLibrary* sdl = LoadSdlLibrary();
  if (sdl == nullptr) {
    // The library's own error line, logged just before, says what is wrong with it.
    if (error != nullptr) *error = NoWindowMessage("SDL2 is not available");
    return nullptr;
  }
  // Reads SDL's error text while the Impl is still alive, so SDL calls made during its cleanup
  // cannot replace the message. Use it only right after an SDL call that failed.
  auto fail = [error, sdl](const std::string& what) {
    if (error != nullptr) *error = NoWindowMessage(what + ": " + sdl->GetError());
    return nullptr;
  };
  // SDL picks its driver during InitSubSystem, so the hint has to be settled first. Override
  // priority beats SDL_VIDEODRIVER; the reset clears an override left by an earlier offscreen
  // Create in this process.
  if (options.offscreen) {
    sdl->SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    sdl->ResetHint(SDL_HINT_VIDEODRIVER);  // back to the environment's choice
  }
  SdlInputAdapter::ConfigureHints();
  if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video device");
  // From here on the Impl's destructor undoes whatever was made.
  auto impl = std::make_unique<Impl>(*sdl);
  // The chosen driver is known only after initialisation. SDL itself reported no failure here, so
  // the message is given directly and not through fail.
  if (!options.offscreen && !IsDisplayDriver(sdl->GetCurrentVideoDriver())) {
    if (error != nullptr) *error = NoWindowMessage("no display found");
    return nullptr;
  }
  impl->hidden = options.hidden;

  // GL attributes are global to SDL and are read when the window and context are made, so
  // leftovers are cleared and these set before CreateWindow.
  sdl->GL_ResetAttributes();
  sdl->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                       gl::kEsContext ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  sdl->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl::kContextMajor);
  sdl->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kContextMinor);
  sdl->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl->GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = sdl->CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (impl->window == nullptr) return fail("no window");
  impl->context = sdl->GL_CreateContext(impl->window);
  if (impl->context == nullptr) return fail(std::string("no ") + gl::kContextName + " context");
  // GL_CreateContext also makes the new context current, which lets its version be checked here.
  if (!gl::ContextIsRecentEnough()) {
    if (error != nullptr) {
      *error = NoWindowMessage(std::string(gl::kVersionName) + " is not available");
    }
    return nullptr;
  }
  sdl->GL_SetSwapInterval(options.vsync ? 1 : 0);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

Vec2Int Window::DrawableSize() const {
  int w = 0, h = 0;
  impl_->sdl.GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

Vec2Int Window::Size() const {
  int w = 0, h = 0;
  impl_->sdl.GetWindowSize(impl_->window, &w, &h);
  return {w, h};
}

bool Window::IsHidden() const {
  return impl_->hidden;
}

bool Window::IsFullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain fullscreen bit, so testing for any shared bit
  // reports both kinds of fullscreen.
  return (impl_->sdl.GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
  impl_->sdl.SetWindowFullscreen(impl_->window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowEvents Window::PollEvents(InputSystem& input) {
  WindowEvents result;
  // Sizes are read once before draining the queue, so all events of one call share the same
  // metrics.
  const Vec2Int size = Size(), drawable = DrawableSize();
  const ScreenMetrics metrics{Vec2(size), Vec2(drawable)};
  SDL_Event event;
  while (impl_->sdl.PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      result.quitRequested = true;
    } else if (event.type == SDL_WINDOWEVENT &&
               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // SIZE_CHANGED also follows size changes made by the program, such as ToggleFullscreen,
      // where SDL's RESIZED event covers external ones only.
      result.resized = true;
    }
    impl_->input.Feed(event, metrics, input);
  }
  return result;
}

void Window::Present() {
  if (!impl_->hidden) impl_->sdl.GL_SwapWindow(impl_->window);
}

// A GL context can be current on only one thread at a time, so another thread must release it
// first.
void Window::MakeCurrent() {
  impl_->sdl.GL_MakeCurrent(impl_->window, impl_->context);
}

}  // namespace swell
