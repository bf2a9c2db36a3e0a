/*
 * Carries calls from C++ to the page's JavaScript and back. Each public function wraps one EM_JS
 * body, and strings cross as zero-terminated UTF-8 in the module's memory. The hooks on
 * Module.swell are looked up at each call, so a page that lacks one simply skips that step.
 */
#include "web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

namespace swell::page {

namespace {

// The bodies are JavaScript; `Module.swell` is index.html's part of the page.
// clang-format off
EM_JS(char*, swell_page_query, (), {
  const text = (typeof location === "undefined") ? "" : location.search;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, swell_page_sync, (), {
  if (Module.swell && Module.swell.syncSave) Module.swell.syncSave();
});
EM_JS(void, swell_page_first_frame, (), {
  console.log("first frame");
  if (Module.swell && Module.swell.firstFrame) Module.swell.firstFrame();
});
EM_JS(void, swell_page_stopped, (const char* why), {
  const text = UTF8ToString(why);
  console.error(text);
  if (Module.swell && Module.swell.stopped) Module.swell.stopped(text);
});
EM_JS(void, swell_page_warn, (const char* text), {
  console.warn(UTF8ToString(text));
});
// Without a current WebGL context there is nothing to wait for, so it returns at once.
EM_JS(void, swell_page_wait_for_gpu, (), {
  if (typeof GLctx === "undefined" || !GLctx) return;
  const pixel = new Uint8Array(4);
  GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
});
// clang-format on

}  // namespace

std::string Query() {
  char* raw = swell_page_query();
  std::string text = raw != nullptr ? raw : "";
  // The JavaScript side allocated this buffer with _malloc, so it is released here, after the text
  // has been copied.
  std::free(raw);
  return text;
}

void SyncSave() {
  swell_page_sync();
}

void FirstFrameDrawn() {
  swell_page_first_frame();
}

void Stopped(std::string_view why) {
  // A string_view need not end in a zero, which UTF8ToString relies on to find the end, so the
  // text is copied first.
  const std::string text(why);
  swell_page_stopped(text.c_str());
}

void WaitForGpu() {
  swell_page_wait_for_gpu();
}

void Warn(std::string_view text) {
  const std::string line(text);
  swell_page_warn(line.c_str());
}

}  // namespace swell::page
