/*
 * Opens a hidden offscreen window with a renderer on it; each Write then draws one frame through a
 * temporary FrameRenderer, reads the pixels back and saves them as a PNG. The renderer depends on
 * the window's context, so the window is made first and released last.
 */
#include "platform/frame/offscreen_shot.h"

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/frame/frame_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace swell {

OffscreenShot::OffscreenShot(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {}

OffscreenShot::~OffscreenShot() {
  renderer_.reset();  // its GL objects go before the context does
}

std::unique_ptr<OffscreenShot> OffscreenShot::Open(Vec2Int size, std::string* error) {
  WindowOptions options;
  options.width = size.x;
  options.height = size.y;
  options.hidden = true;
  options.offscreen = true;
  options.vsync = false;
  options.resizable = false;
  std::unique_ptr<Window> window = Window::Create(options, error);
  if (window == nullptr) return nullptr;
  std::unique_ptr<Renderer> renderer = Renderer::Create(*window, error);
  if (renderer == nullptr) return nullptr;
  return std::unique_ptr<OffscreenShot>(new OffscreenShot(std::move(window), std::move(renderer)));
}

bool OffscreenShot::Write(const std::string& path, std::string* error) {
  window_->MakeCurrent();
  {
    // The block ends the frame renderer before the file is written: its destructor frees the atlas
    // texture while the context is current and turns ScreenCapture off again.
    FrameRenderer frame(*renderer_, std::filesystem::temp_directory_path().string());
    frame.OnPhase(FramePhase::Render);
  }
  return WritePng(path, renderer_->ReadPixels(), FolderPolicy::MustExist, error);
}

}  // namespace swell
