#pragma once
// Internal to the renderer: the OpenGL entry points and the context each
// build asks for. The desktop draws with OpenGL 3.3 core through libepoxy;
// the browser with WebGL2, which is OpenGL ES 3.0. Shader bodies are written
// once, in a form both accept; only their first line differs.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace swell::gl {

#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderPrefix = "#version 300 es\nprecision highp float;\n";
inline constexpr bool kEsContext = true;
inline constexpr const char* kVersionName = "OpenGL ES 3.0";
inline constexpr const char* kContextName = "OpenGL ES 3.0";
// A WebGL2 context is ES 3.0 by definition.
inline bool ContextIsRecentEnough() {
  return true;
}
#else
inline constexpr const char* kShaderPrefix = "#version 330 core\nprecision highp float;\n";
inline constexpr bool kEsContext = false;
inline constexpr const char* kVersionName = "OpenGL 3.3";
inline constexpr const char* kContextName = "OpenGL 3.3 core";
inline bool ContextIsRecentEnough() {
  return epoxy_gl_version() >= 33;
}
#endif
inline constexpr int kContextMajor = 3;
inline constexpr int kContextMinor = kEsContext ? 0 : 3;

}  // namespace swell::gl
