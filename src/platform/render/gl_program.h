#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/engine/color.h"
#include "platform/engine/matrix4x4.h"
#include "platform/engine/vector3.h"

namespace dogsim {

/// A linked vertex + fragment shader pair. Sources are written in the
/// common subset of GLSL 3.30 and GLSL ES 3.00; the version line and
/// precision are prepended for the context in use.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; false (and a log line naming `name`) on failure.
  bool build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, bool gles);
  bool valid() const { return program_ != 0; }
  void use() const { glUseProgram(program_); }

  GLint uniform(const char* uniformName);
  void set(const char* uniformName, int value);
  void set(const char* uniformName, float value);
  void set(const char* uniformName, Vector3 value);
  void set(const char* uniformName, Color value);
  void set(const char* uniformName, float x, float y);
  void set(const char* uniformName, const Matrix4x4& value);
  void setMatrix3(const char* uniformName, const float* columnMajor9);

 private:
  /// Looks names up without making a string of each (a draw sets many).
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  GLuint program_ = 0;
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace dogsim
