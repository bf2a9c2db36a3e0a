/*
 * Joins two GLSL bodies into a linked GL program. BuildProgram compiles the vertex stage, goes on
 * to the fragment stage only if that worked, and links only if both did, so the log the caller
 * gets belongs to the first step that failed.
 */
#include "platform/render/gl_program.h"

namespace swell::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the closing NUL, which the loop below strips together with trailing
  // newlines. A length of 0 ends as an empty string.
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// The one error path of compiling and linking: the object when its status is
// good, else 0 with the driver's log in `error` and the object deleted.
GLuint Checked(GLuint object, bool isProgram, std::string* error) {
  GLint ok = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_LINK_STATUS, &ok);
  } else {
    glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
  }
  if (ok != 0) return object;
  *error = InfoLog(object, isProgram);
  if (isProgram) {
    glDeleteProgram(object);
  } else {
    glDeleteShader(object);
  }
  return 0;
}

GLuint Compile(GLenum stage, const char* body, std::string* error) {
  const GLuint shader = glCreateShader(stage);
  // GL joins the two strings, so the version line comes first as GLSL requires. The null lengths
  // below mean that both end in a NUL.
  const char* sources[] = {kShaderPrefix, body};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  return Checked(shader, false, error);
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                    std::string* error) {
  std::string problem;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, &problem);
  const GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentBody, &problem) : 0;
  GLuint program = 0;
  if (vs != 0 && fs != 0) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    program = Checked(program, true, &problem);
  }
  // A shader still attached to a program is only marked here and goes when the program does, so a
  // linked program keeps working.
  if (vs != 0) glDeleteShader(vs);
  if (fs != 0) glDeleteShader(fs);
  if (program == 0 && error != nullptr) *error = std::string(name) + " shader: " + problem;
  return program;
}

}  // namespace swell::gl
