// A linked OpenGL ES 3.0 shader program; compile and link errors are logged with the shader's name.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False (logged) when a stage does not compile or the program does not link.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return program_ != 0; }
  GLuint id() const { return program_; }
  // -1 for a uniform the program does not use (setting it then does nothing, as GL defines).
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  // GL takes a vertex attribute's byte offset inside the bound buffer in place of a pointer.
  static const void* AttributeOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's own convention
  }

 private:
  GLuint program_ = 0;
};

}  // namespace engine
