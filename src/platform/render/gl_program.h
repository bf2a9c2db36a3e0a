#pragma once
// Internal to the renderer: compiling and linking GLSL programs.
// Shader bodies are written once in GLSL ES 3.00-compatible form; the
// build's prefix (gl_api.h) puts the version line before them.
#include <string>

#include "platform/render/gl_api.h"

namespace swell::gl {

// Links a program from vertex and fragment bodies (without a #version line).
// Returns 0 and sets `error` on failure.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                    std::string* error);

}  // namespace swell::gl
